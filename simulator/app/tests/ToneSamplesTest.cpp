#include "ToneSamples.h"

#include "RisingCrossings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(ToneSamples, OneTenthOfASecondOfTheBuzzersFrequency)
{
    const struct {
        int rate;
        unsigned frequency;
        unsigned milliseconds;
        size_t count;
        int periods; // rising crossings: one at the end of each period (the faded end is 0)
    } cases[] = {
        {48000, 1000, 100, 4800, 100},
        {44100, 1000, 100, 4410, 100},
        {8000, 1000, 100, 800, 100},
        {48000, 500, 100, 4800, 50},
        {48000, 1000, 1, 48, 1},
    };
    for (const auto& c : cases) {
        ToneShape shape;
        shape.sampleRate = c.rate;
        shape.frequencyHz = c.frequency;
        shape.milliseconds = c.milliseconds;
        const std::vector<float> samples = MakeToneSamples(shape);
        ASSERT_EQ(samples.size(), c.count) << c.rate << " " << c.milliseconds;
        EXPECT_EQ(RisingCrossings(samples), c.periods) << c.rate << " " << c.frequency;
        const float peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, shape.amplitude + 1e-6f);
        if (c.milliseconds >= 100) {
            EXPECT_GT(peak, shape.amplitude * 0.99f);
        }
    }
}

TEST(ToneSamples, FadesAtBothEndsAgainstClicks)
{
    ToneShape shape; // 48 kHz, 1000 Hz, 100 ms, 3 ms fades
    const std::vector<float> samples = MakeToneSamples(shape);
    ASSERT_EQ(samples.size(), 4800u);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_EQ(samples.back(), 0.0f);
    // Within the first period the tone is still far below its full swing.
    for (size_t i = 0; i < 48; ++i)
        EXPECT_LE(std::abs(samples[i]), shape.amplitude * 48.0f / 144.0f + 1e-6f) << i;
    // Past the fade it swings fully: the peak of period 10 (sample 492).
    EXPECT_NEAR(samples[492], shape.amplitude, 1e-3f);
}

TEST(ToneSamples, NothingForImpossibleShapes)
{
    for (const auto& [rate, milliseconds] : {std::pair{0, 100u}, std::pair{-8000, 100u}, std::pair{48000, 0u},
                                             std::pair{400000, 100u}, std::pair{48000, 10001u}}) {
        ToneShape shape;
        shape.sampleRate = rate;
        shape.milliseconds = milliseconds;
        EXPECT_TRUE(MakeToneSamples(shape).empty()) << rate << " " << milliseconds;
    }
}

TEST(ToneStream, BeepsThatFollowCloselySoundAsOneSteadyTone)
{
    // An alarm beeps on every 25 ms pass: the tone goes on in phase at full
    // swing and ends one beep after the last, fading only at the two ends.
    ToneShape shape; // 48 kHz, 1000 Hz, 100 ms, 3 ms fades
    CToneStream stream(shape);
    const size_t pass = 1200; // 25 ms
    const size_t fade = 144;
    std::vector<float> played;
    std::vector<float> chunk(pass);
    EXPECT_TRUE(stream.Beep());
    for (int beep = 1; beep < 8; ++beep) {
        ASSERT_EQ(stream.Read(chunk.data(), pass), pass);
        played.insert(played.end(), chunk.begin(), chunk.end());
        EXPECT_FALSE(stream.Beep()) << beep; // lengthened, not restarted
    }
    for (size_t n; (n = stream.Read(chunk.data(), pass)) > 0;)
        played.insert(played.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(stream.IsSounding());
    ASSERT_EQ(played.size(), 7 * pass + 4800);
    EXPECT_EQ(RisingCrossings(played), 275);
    const double step = 2.0 * 3.14159265358979323846 * 1000.0 / 48000.0;
    for (size_t i = fade; i + fade < played.size(); ++i)
        ASSERT_NEAR(played[i], shape.amplitude * std::sin(step * static_cast<double>(i)), 1e-6) << i;
    EXPECT_EQ(played.front(), 0.0f);
    EXPECT_EQ(played.back(), 0.0f);

    // After the tone ended a beep starts a new one, fading in again.
    EXPECT_TRUE(stream.Beep());
    ASSERT_EQ(stream.Read(chunk.data(), 1), 1u);
    EXPECT_EQ(chunk[0], 0.0f);
    EXPECT_EQ(stream.GetRemaining(), 4799u);
}

TEST(ToneStream, NoToneForAnImpossibleShape)
{
    ToneShape shape;
    shape.sampleRate = 0;
    CToneStream stream(shape);
    EXPECT_FALSE(stream.Beep());
    EXPECT_FALSE(stream.IsSounding());
    float sample = 1.0f;
    EXPECT_EQ(stream.Read(&sample, 1), 0u);
}

TEST(ToneStream, ABeepDuringTheFadeOutRaisesTheGainStepByStep)
{
    // The gain of every sample where the sine is far enough from 0 to read
    // it never moves by more than one fade step per sample; after the beep
    // the tone swings fully again and fades out one beep later.
    ToneShape shape; // 48 kHz, 1000 Hz, 100 ms, 3 ms fades
    const size_t beep = 4800;
    const size_t fade = 144;
    const double step = 2.0 * 3.14159265358979323846 * 1000.0 / 48000.0;
    // Samples of the fade-out read when the beep comes: the first, about
    // 42 % of the swing left, the last but one, and all (the tone ended).
    for (size_t into : {size_t{1}, size_t{84}, size_t{143}, fade}) {
        SCOPED_TRACE(into);
        CToneStream stream(shape);
        ASSERT_TRUE(stream.Beep());
        const size_t beepAt = beep - fade + into;
        std::vector<float> played(beepAt);
        ASSERT_EQ(stream.Read(played.data(), played.size()), played.size());
        const bool ended = into == fade;
        EXPECT_EQ(stream.Beep(), ended);
        std::vector<float> chunk(480);
        for (size_t n; (n = stream.Read(chunk.data(), chunk.size())) > 0;)
            played.insert(played.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(played.size(), beepAt + beep);
        EXPECT_EQ(played.back(), 0.0f);

        double lastGain = 0.0;
        size_t lastAt = 0;
        double peakAfterBeep = 0.0;
        for (size_t i = 1; i < played.size(); ++i) {
            const size_t phase = ended && i >= beepAt ? i - beepAt : i; // a new tone starts its own phase
            const double sine = shape.amplitude * std::sin(step * static_cast<double>(phase));
            if (std::abs(sine) < 0.25 * shape.amplitude)
                continue;
            const double gain = played[i] / sine;
            ASSERT_LE(std::abs(gain - lastGain), static_cast<double>(i - lastAt) / fade + 1e-4)
                << "sample " << i << ": " << lastGain << " -> " << gain;
            lastGain = gain;
            lastAt = i;
            if (i > beepAt)
                peakAfterBeep = std::max(peakAfterBeep, gain);
        }
        EXPECT_NEAR(peakAfterBeep, 1.0, 1e-4);
    }
}
