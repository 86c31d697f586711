#include "ToneSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kMaxSampleRate = 384000;
constexpr unsigned kMaxMilliseconds = 10000;

} // namespace

CToneStream::CToneStream(const ToneShape& shape) : m_shape(shape)
{
    if (shape.sampleRate <= 0 || shape.sampleRate > kMaxSampleRate || shape.milliseconds == 0 ||
        shape.milliseconds > kMaxMilliseconds)
        return;
    const uint64_t rate = static_cast<unsigned>(shape.sampleRate);
    m_nBeep = static_cast<size_t>(rate * shape.milliseconds / 1000);
    m_nFade = std::min(static_cast<size_t>(rate * shape.fadeMilliseconds / 1000), m_nBeep / 2);
}

bool CToneStream::Beep()
{
    if (m_nBeep == 0)
        return false;
    if (IsSounding()) {
        m_nEnd = std::max<uint64_t>(m_nEnd, m_nPosition + m_nBeep);
        return false;
    }
    m_nPosition = 0;
    m_nEnd = m_nBeep;
    m_nRise = 0;
    return true;
}

size_t CToneStream::Read(float* out, size_t count)
{
    const size_t n = std::min(count, GetRemaining());
    const double step = 2.0 * std::numbers::pi * m_shape.frequencyHz / m_shape.sampleRate;
    for (size_t k = 0; k < n; ++k, ++m_nPosition) {
        double gain = m_shape.amplitude;
        if (m_nFade > 0) {
            // One step up from the sample before, at most, and low enough to
            // reach 0 at the end: a beep that comes during the fade-out
            // turns it back into a fade-in from where it was.
            const uint64_t level = std::min<uint64_t>({m_nRise, m_nEnd - 1 - m_nPosition, m_nFade});
            m_nRise = level + 1;
            if (level < m_nFade)
                gain *= static_cast<double>(level) / static_cast<double>(m_nFade);
        }
        // The phase runs on from the tone's start, so a lengthened tone
        // goes on without a jump.
        out[k] = static_cast<float>(gain * std::sin(step * static_cast<double>(m_nPosition)));
    }
    return n;
}

std::vector<float> MakeToneSamples(const ToneShape& shape)
{
    CToneStream stream(shape);
    stream.Beep();
    std::vector<float> samples(stream.GetRemaining());
    stream.Read(samples.data(), samples.size());
    return samples;
}
