#include "AudioBeeper.h"

#include "ToneSamples.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr qint64 kSinkBufferMicroseconds = 40000;

QtMessageHandler g_previousHandler = nullptr;

// The sound server's own complaints while the output is looked up: where
// there is none, the beeper's one line says it.
void DropSoundServerMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("PulseAudio")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QAudioDevice FindOutput()
{
    g_previousHandler = qInstallMessageHandler(DropSoundServerMessages);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return device;
}

// The desktop's audio sink, made when the first tone starts.
class CSinkToneOutput : public IToneOutput {
public:
    explicit CSinkToneOutput(const QAudioDevice& device) : m_device(device)
    {
        // 16-bit mono where the device takes it, else what it prefers.
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        m_format = m_device.isFormatSupported(format) ? format : m_device.preferredFormat();
    }

    QAudioFormat Format() const override { return m_format; }
    bool IsStarted() const override
    {
        return m_sink && (m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState);
    }
    bool Start(QIODevice* tone) override
    {
        if (!m_sink) {
            m_sink = std::make_unique<QAudioSink>(m_device, m_format);
            // A short buffer: the tone ends soon after the last beep.
            m_sink->setBufferSize(static_cast<qsizetype>(m_format.bytesForDuration(kSinkBufferMicroseconds)));
        }
        m_sink->start(tone);
        return m_sink->error() == QAudio::NoError;
    }
    void Stop() override
    {
        if (m_sink)
            m_sink->stop();
    }

private:
    QAudioDevice m_device;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
};

std::unique_ptr<IToneOutput> DesktopOutput()
{
    const QAudioDevice device = FindOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<CSinkToneOutput>(device);
}

} // namespace

// The tone stream as the sink pulls it, in the sink's sample format. The
// sink may read from a thread of its own, so the stream is locked.
class CToneDevice : public QIODevice {
public:
    CToneDevice(const QAudioFormat& format, const ToneShape& shape) : m_format(format), m_stream(shape)
    {
        open(QIODevice::ReadOnly);
    }

    // Whether the format is one the device can write.
    bool CanEncode() const
    {
        switch (m_format.sampleFormat()) {
        case QAudioFormat::UInt8:
        case QAudioFormat::Int16:
        case QAudioFormat::Int32:
        case QAudioFormat::Float:
            return m_format.bytesPerSample() > 0 && m_stream.GetBeepSamples() > 0;
        default:
            return false;
        }
    }
    bool Fits(unsigned frequencyHz, unsigned milliseconds) const
    {
        return m_stream.GetShape().frequencyHz == frequencyHz && m_stream.GetShape().milliseconds == milliseconds;
    }
    // See CToneStream::Beep. A new tone tells an output that ran dry and
    // waits that there is more to read.
    bool Beep()
    {
        bool fresh = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            fresh = m_stream.Beep();
        }
        if (fresh)
            emit readyRead();
        return fresh;
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<qint64>(m_stream.GetRemaining()) * FrameBytes() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 frameBytes = FrameBytes();
        std::vector<float> samples(static_cast<size_t>(maxSize / frameBytes));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            samples.resize(m_stream.Read(samples.data(), samples.size()));
        }
        char* out = data;
        const int bytes = m_format.bytesPerSample();
        for (float sample : samples)
            for (int c = 0; c < Channels(); ++c, out += bytes)
                Encode(sample, out);
        return out - data;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int Channels() const { return std::max(1, m_format.channelCount()); }
    qint64 FrameBytes() const { return qint64{Channels()} * m_format.bytesPerSample(); }
    void Encode(float sample, char* out) const
    {
        switch (m_format.sampleFormat()) {
        case QAudioFormat::UInt8: {
            const auto value = static_cast<uint8_t>(128 + static_cast<int>(sample * 127.0f));
            std::memcpy(out, &value, 1);
            break;
        }
        case QAudioFormat::Int16: {
            const auto value = static_cast<int16_t>(sample * 32767.0f);
            std::memcpy(out, &value, 2);
            break;
        }
        case QAudioFormat::Int32: {
            const auto value = static_cast<int32_t>(static_cast<double>(sample) * 2147483647.0);
            std::memcpy(out, &value, 4);
            break;
        }
        default:
            std::memcpy(out, &sample, 4);
            break;
        }
    }

    QAudioFormat m_format;
    mutable std::mutex m_mutex;
    CToneStream m_stream;
};

CAudioBeeper::CAudioBeeper() : CAudioBeeper(DesktopOutput()) {}

CAudioBeeper::CAudioBeeper(std::unique_ptr<IToneOutput> output) : m_output(std::move(output)) {}

CAudioBeeper::~CAudioBeeper()
{
    // The output stops before the tone it reads goes.
    if (m_output)
        m_output->Stop();
    m_output.reset();
}

void CAudioBeeper::WarnOnce(const char* reason)
{
    if (m_bWarned)
        return;
    m_bWarned = true;
    std::fprintf(stderr, "QWGui: the buzzer is silent: %s\n", reason);
}

void CAudioBeeper::Beep(unsigned frequencyHz, unsigned milliseconds)
{
    if (!m_output) {
        WarnOnce("no audio output");
        return;
    }
    if (!m_pTone || !m_pTone->Fits(frequencyHz, milliseconds)) {
        m_output->Stop();
        ToneShape shape;
        shape.sampleRate = m_output->Format().sampleRate();
        shape.frequencyHz = frequencyHz;
        shape.milliseconds = milliseconds;
        m_pTone = std::make_unique<CToneDevice>(m_output->Format(), shape);
    }
    if (!m_pTone->CanEncode()) {
        WarnOnce("the audio output's sample format is not supported");
        return;
    }
    // A tone still sounding is lengthened; a new one follows what the
    // output still plays of the last (stopping the output would cut that
    // off with a click) and wakes it when it ran dry.
    m_pTone->Beep();
    if (m_output->IsStarted())
        return;
    if (!m_output->Start(m_pTone.get()))
        WarnOnce("the audio output cannot be opened");
}
