// Counting a tone's periods in its samples, for the tests of the buzzer.
#pragma once

#include <cstddef>
#include <vector>

// Sign changes from negative to positive: one per period of the tone.
inline int RisingCrossings(const std::vector<float>& samples)
{
    int n = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        n += samples[i - 1] < 0 && samples[i] >= 0;
    return n;
}
