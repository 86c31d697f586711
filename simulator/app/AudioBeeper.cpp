#include "AudioBeeper.h"

#include "ToneSamples.h"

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
    // See CToneStream::Beep.
    bool Beep()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stream.Beep();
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

CAudioBeeper::CAudioBeeper() : m_device(FindOutput())
{
    if (m_device.isNull())
        return;
    // 16-bit mono where the device takes it, else what it prefers.
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_format = m_device.isFormatSupported(format) ? format : m_device.preferredFormat();
}

CAudioBeeper::~CAudioBeeper()
{
    // The sink goes before the buffer it reads.
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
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
    if (m_device.isNull()) {
        WarnOnce("no audio output");
        return;
    }
    if (!m_pTone || !m_pTone->Fits(frequencyHz, milliseconds)) {
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        ToneShape shape;
        shape.sampleRate = m_format.sampleRate();
        shape.frequencyHz = frequencyHz;
        shape.milliseconds = milliseconds;
        m_pTone = std::make_unique<CToneDevice>(m_format, shape);
    }
    if (!m_pTone->CanEncode()) {
        WarnOnce("the audio output's sample format is not supported");
        return;
    }
    if (!m_sink) {
        m_sink = std::make_unique<QAudioSink>(m_device, m_format);
        // A short buffer: the tone ends soon after the last beep.
        m_sink->setBufferSize(static_cast<qsizetype>(m_format.bytesForDuration(kSinkBufferMicroseconds)));
    }
    // A tone still sounding is lengthened; otherwise (also when the output
    // stopped on its own) it starts again.
    const bool fresh = m_pTone->Beep();
    if (!fresh && m_sink->state() == QAudio::ActiveState)
        return;
    m_sink->stop();
    m_sink->start(m_pTone.get());
    if (m_sink->error() != QAudio::NoError)
        WarnOnce("the audio output cannot be opened");
}
