#include "ToneSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kMaxSampleRate = 384000;
constexpr unsigned kMaxMilliseconds = 10000;

} // namespace

std::vector<float> MakeToneSamples(const ToneShape& shape)
{
    if (shape.sampleRate <= 0 || shape.sampleRate > kMaxSampleRate || shape.milliseconds == 0 ||
        shape.milliseconds > kMaxMilliseconds)
        return {};
    const size_t count = static_cast<size_t>(uint64_t{static_cast<unsigned>(shape.sampleRate)} * shape.milliseconds / 1000);
    const size_t fade = std::min(static_cast<size_t>(uint64_t{static_cast<unsigned>(shape.sampleRate)} *
                                                     shape.fadeMilliseconds / 1000),
                                 count / 2);
    std::vector<float> samples(count);
    const double step = 2.0 * std::numbers::pi * shape.frequencyHz / shape.sampleRate;
    for (size_t i = 0; i < count; ++i) {
        double gain = shape.amplitude;
        const size_t fromEnd = count - 1 - i;
        if (fade > 0 && std::min(i, fromEnd) < fade)
            gain *= static_cast<double>(std::min(i, fromEnd)) / static_cast<double>(fade);
        samples[i] = static_cast<float>(gain * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}
