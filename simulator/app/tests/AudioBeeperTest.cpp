// The desktop beeper over an output that behaves as the audio sink does:
// what it plays of the tone, sample by sample, across beeps.
#include "AudioBeeper.h"

#include "RisingCrossings.h"
#include "ToneSamples.h"

#include <QIODevice>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr size_t kPeriod = 480;  // the output pulls and plays every 10 ms
constexpr size_t kBuffer = 1920; // and keeps 40 ms read ahead

// Pulls the tone into a buffer of its own before each period and plays the
// period from it, silence where it holds nothing. When the tone has nothing
// to give it waits until the tone's readyRead; stopping drops the buffer.
class BufferedOutput : public IToneOutput {
public:
    QAudioFormat Format() const override
    {
        QAudioFormat format;
        format.setSampleRate(kRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    }
    bool IsStarted() const override { return m_tone != nullptr; }
    bool Start(QIODevice* tone) override
    {
        Stop();
        ++starts;
        m_tone = tone;
        m_waiting = false;
        m_woken = QObject::connect(tone, &QIODevice::readyRead, [this] { m_waiting = false; });
        return true;
    }
    void Stop() override
    {
        if (m_tone)
            QObject::disconnect(m_woken);
        m_tone = nullptr;
        m_buffer.clear();
    }

    void PlayPeriod()
    {
        if (m_tone && !m_waiting) {
            std::vector<int16_t> read(kBuffer - m_buffer.size());
            const qint64 bytes = m_tone->read(reinterpret_cast<char*>(read.data()),
                                              static_cast<qint64>(read.size() * sizeof(int16_t)));
            read.resize(static_cast<size_t>(std::max<qint64>(bytes, 0)) / sizeof(int16_t));
            m_waiting = read.empty();
            for (int16_t sample : read)
                m_buffer.push_back(sample / 32767.0f);
        }
        for (size_t i = 0; i < kPeriod; ++i) {
            played.push_back(m_buffer.empty() ? 0.0f : m_buffer.front());
            if (!m_buffer.empty())
                m_buffer.pop_front();
        }
    }
    bool ToneReadOut() const { return m_tone && m_tone->bytesAvailable() == 0; }
    bool Waiting() const { return m_waiting; }
    size_t Buffered() const { return m_buffer.size(); }

    std::vector<float> played;
    int starts = 0;

private:
    QIODevice* m_tone = nullptr;
    bool m_waiting = false;
    std::deque<float> m_buffer;
    QMetaObject::Connection m_woken;
};

} // namespace

class AudioBeeperTest : public QObject {
    Q_OBJECT
private slots:
    void aBeepAfterTheToneWasReadOutFollowsWhatStillPlays_data();
    void aBeepAfterTheToneWasReadOutFollowsWhatStillPlays();
};

void AudioBeeperTest::aBeepAfterTheToneWasReadOutFollowsWhatStillPlays_data()
{
    QTest::addColumn<bool>("outputRanDry");
    // The output still plays the tone's last 40 ms from its buffer.
    QTest::newRow("tail still playing") << false;
    // The output played everything and waits for more.
    QTest::newRow("output waiting") << true;
}

void AudioBeeperTest::aBeepAfterTheToneWasReadOutFollowsWhatStillPlays()
{
    QFETCH(bool, outputRanDry);
    auto owned = std::make_unique<BufferedOutput>();
    BufferedOutput& output = *owned;
    CAudioBeeper beeper(std::move(owned));
    QVERIFY(beeper.HasOutput());

    beeper.Beep(1000, 100);
    QCOMPARE(output.starts, 1);
    while (!output.ToneReadOut())
        output.PlayPeriod();
    QVERIFY(output.Buffered() > 0);
    if (outputRanDry) {
        while (!output.Waiting() || output.Buffered() > 0)
            output.PlayPeriod();
    }
    beeper.Beep(1000, 100);
    for (int i = 0; i < 30; ++i)
        output.PlayPeriod();

    // Both tones whole, one after the other: 100 periods of 1000 Hz each,
    // and no step between two samples larger than the full swing's steepest
    // (plus one fade step).
    QCOMPARE(RisingCrossings(output.played), 200);
    const ToneShape shape; // the beeper's: 0.3 of the full swing, 3 ms fades
    const double fadeStep = 1000.0 / (kRate * shape.fadeMilliseconds);
    const double steepest = shape.amplitude * (2.0 * 3.14159265358979323846 * 1000.0 / kRate + fadeStep) + 1e-3;
    for (size_t i = 1; i < output.played.size(); ++i)
        QVERIFY2(std::abs(output.played[i] - output.played[i - 1]) <= steepest,
                 qPrintable(QStringLiteral("sample %1: %2 -> %3")
                                .arg(i)
                                .arg(output.played[i - 1])
                                .arg(output.played[i])));
    // The output was never stopped and started again.
    QCOMPARE(output.starts, 1);
}

QTEST_GUILESS_MAIN(AudioBeeperTest)
#include "AudioBeeperTest.moc"
