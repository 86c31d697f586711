// The samples of the panel buzzer's tone for a sound card: a sine of the
// buzzer's frequency, mono, as floats in [-amplitude, amplitude], with a
// short fade at both ends so the tone starts and stops without a click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ToneShape {
    int sampleRate = 48000;     // samples per second
    unsigned frequencyHz = 1000;
    unsigned milliseconds = 100;
    float amplitude = 0.3f;
    unsigned fadeMilliseconds = 3; // at each end; cut to half the tone when longer
};

// The buzzer's tone as a stream, for an output that pulls its samples. A
// beep starts the tone, or, while it still sounds, moves its end to one
// beep's length past the samples already read: beeps that follow each
// other closely (an alarm beeps on every pass) sound as one steady tone,
// in phase and without a fade between them, and it stops one beep's
// length after the last. The gain never changes by more than one fade step
// between two samples, also when a beep comes during the fade-out.
class CToneStream {
public:
    explicit CToneStream(const ToneShape& shape);

    const ToneShape& GetShape() const { return m_shape; }
    // Samples of one beep: sampleRate x milliseconds / 1000 (none for a
    // rate or a length of 0, a rate above 384 kHz or a beep over 10 s).
    size_t GetBeepSamples() const { return m_nBeep; }
    // True when a new tone starts (fading in from its first sample); false
    // when the tone sounding was lengthened, or there is no tone to play.
    bool Beep();
    // Whether samples remain to be read.
    bool IsSounding() const { return m_nPosition < m_nEnd; }
    size_t GetRemaining() const { return static_cast<size_t>(m_nEnd - m_nPosition); }
    // Writes at most `count` samples; returns how many (0 once the tone has
    // ended).
    size_t Read(float* out, size_t count);

private:
    ToneShape m_shape;
    size_t m_nBeep = 0;
    size_t m_nFade = 0;
    uint64_t m_nPosition = 0; // samples read since the tone started
    uint64_t m_nEnd = 0;
    uint64_t m_nRise = 0;     // the highest fade level the next sample may have
};

// One beep's samples, fading in and out.
std::vector<float> MakeToneSamples(const ToneShape& shape);
