#include "AudioBeeper.h"

#include "ToneSamples.h"

#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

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

QByteArray CAudioBeeper::Encode(unsigned frequencyHz, unsigned milliseconds) const
{
    ToneShape shape;
    shape.sampleRate = m_format.sampleRate();
    shape.frequencyHz = frequencyHz;
    shape.milliseconds = milliseconds;
    const std::vector<float> samples = MakeToneSamples(shape);
    const int channels = std::max(1, m_format.channelCount());
    const int bytes = m_format.bytesPerSample();
    if (samples.empty() || bytes <= 0)
        return {};
    QByteArray data(static_cast<qsizetype>(samples.size() * channels * bytes), '\0');
    char* out = data.data();
    for (float sample : samples) {
        for (int c = 0; c < channels; ++c, out += bytes) {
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
            case QAudioFormat::Float:
                std::memcpy(out, &sample, 4);
                break;
            default:
                return {};
            }
        }
    }
    return data;
}

void CAudioBeeper::Beep(unsigned frequencyHz, unsigned milliseconds)
{
    if (m_device.isNull()) {
        WarnOnce("no audio output");
        return;
    }
    if (m_tone.isEmpty() || frequencyHz != m_nToneFrequency || milliseconds != m_nToneMilliseconds) {
        m_tone = Encode(frequencyHz, milliseconds);
        m_nToneFrequency = frequencyHz;
        m_nToneMilliseconds = milliseconds;
    }
    if (m_tone.isEmpty()) {
        WarnOnce("the audio output's sample format is not supported");
        return;
    }
    if (!m_sink)
        m_sink = std::make_unique<QAudioSink>(m_device, m_format);
    // A beep still playing is cut: the newest one sounds whole.
    m_sink->stop();
    m_buffer.close();
    m_buffer.setData(m_tone);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink->start(&m_buffer);
    if (m_sink->error() != QAudio::NoError)
        WarnOnce("the audio output cannot be opened");
}
