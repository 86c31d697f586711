/*
 * Keeps a one-bit frame buffer and turns it into window pixels in two passes: a bottom-up picture
 * at LCD size, then a copy with each pixel doubled both ways. Init must succeed before Render
 * gives a picture. The pointer Render returns belongs to the device and holds only until a later
 * Init or Render rebuilds the vector behind it.
 */
#include "LcdDevice.h"

#include "Runtime.h"

#include <cstring>

namespace {

// Blue, green, red.
constexpr uint8_t kLit[3] = {32, 32, 32};
constexpr uint8_t kBacklightOn[3] = {13, 188, 84};
constexpr uint8_t kBacklightOff[3] = {64, 64, 64};

} // namespace

CLcdDevice& GetLcdDevice()
{
    return CRuntime::Current().Manager<CLcdDevice>();
}

bool CLcdDevice::Init(int width, int height)
{
    // Cleared before the size check, so a refused size leaves no old picture behind. A surface
    // made over the earlier frame buffer must be made again after this.
    m_frame.clear();
    m_picture.clear();
    m_doubled.clear();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        m_nBitCount = m_nWidth = m_nHeight = 0;
        return false;
    }
    m_nBitCount = 1;
    m_nWidth = width;
    m_nHeight = height;
    // Rows are padded to whole bytes: width 130 gives (130 + 7) / 8 = 17.
    m_frame.assign(static_cast<size_t>((width + 7) / 8) * height, 0);
    return true;
}

const uint8_t* CLcdDevice::Render()
{
    if (m_nBitCount != 1)
        return nullptr;
    const size_t stride = static_cast<size_t>(m_nWidth) * 3;
    m_picture.resize(stride * m_nHeight);
    const uint8_t* unlit = m_bBacklight ? kBacklightOn : kBacklightOff;
    const int frameStride = (m_nWidth + 7) / 8;
    for (int y = 0; y < m_nHeight; ++y) {
        const uint8_t* source = m_frame.data() + static_cast<size_t>(y) * frameStride;
        uint8_t* out = m_picture.data() + static_cast<size_t>(m_nHeight - 1 - y) * stride;
        for (int x = 0; x < m_nWidth; ++x, out += 3)
            std::memcpy(out, (source[x >> 3] >> (x & 7) & 1) ? kLit : unlit, 3);
    }
    const size_t doubledStride = static_cast<size_t>(GetRenderedStride());
    m_doubled.resize(doubledStride * GetRenderedHeight());
    for (int r = 0; r < GetRenderedHeight(); ++r) {
        const uint8_t* source = m_picture.data() + static_cast<size_t>(r / 2) * stride;
        uint8_t* out = m_doubled.data() + static_cast<size_t>(r) * doubledStride;
        for (int c = 0; c < GetRenderedWidth(); ++c, out += 3)
            std::memcpy(out, source + static_cast<size_t>(c / 2) * 3, 3);
    }
    return m_doubled.data();
}
