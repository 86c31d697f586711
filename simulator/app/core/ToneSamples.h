// The samples of the panel buzzer's tone for a sound card: a sine of the
// buzzer's frequency, mono, as floats in [-amplitude, amplitude], with a
// short fade at both ends so the tone starts and stops without a click.
#pragma once

#include <vector>

struct ToneShape {
    int sampleRate = 48000;     // samples per second
    unsigned frequencyHz = 1000;
    unsigned milliseconds = 100;
    float amplitude = 0.3f;
    unsigned fadeMilliseconds = 3; // at each end; cut to half the tone when longer
};

// sampleRate x milliseconds / 1000 samples (none for a rate or a length of
// 0 and for a rate above 384 kHz or a tone longer than 10 s).
std::vector<float> MakeToneSamples(const ToneShape& shape);
