// The panel's LCD: its pixel format and size, the frame buffer the display
// surface draws into, the backlight, and the picture the window shows.
//
// Render turns the frame buffer into 24-bit pixels (blue, green, red bytes)
// at twice the LCD's width and height, rows bottom-up as the window's
// bitmap stores them: output row r shows LCD row height - 1 - r / 2 and
// output column c LCD column c / 2. Lit pixels are (32, 32, 32); unlit ones
// the backlight's green (84, 188, 13 as red, green, blue) when it is on and
// grey (64, 64, 64) when it is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CLcdDevice {
public:
    static constexpr int kMaxSide = 1024;

    // Takes 1 bit per pixel and the LCD's size from the model; the frame
    // buffer is made for that size and cleared. A size outside 1..kMaxSide
    // leaves the device without a format (bit count 0): nothing can be
    // drawn or shown. Returns whether the device is usable.
    bool Init(int width, int height);

    int GetBitCount() const { return m_nBitCount; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // The frame buffer in the surface layout (stride (width + 7) / 8, rows
    // top-down); the display surface is made over it.
    uint8_t* GetFrameBuffer() { return m_frame.data(); }
    size_t GetFrameBufferSize() const { return m_frame.size(); }

    // The backlight is the same for the whole run; it starts on.
    void SetBacklight(bool on) { m_bBacklight = on; }
    bool IsBacklightOn() const { return m_bBacklight; }

    // Builds the doubled picture from the frame buffer and returns it (null
    // before Init): GetRenderedHeight() rows of GetRenderedStride() bytes.
    const uint8_t* Render();
    int GetRenderedWidth() const { return 2 * m_nWidth; }
    int GetRenderedHeight() const { return 2 * m_nHeight; }
    int GetRenderedStride() const { return 6 * m_nWidth; }
    const std::vector<uint8_t>& GetRendered() const { return m_doubled; }

private:
    int m_nBitCount = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bBacklight = true;
    std::vector<uint8_t> m_frame;
    std::vector<uint8_t> m_picture; // LCD size, bottom-up
    std::vector<uint8_t> m_doubled; // twice the size, bottom-up
};

// The LCD device of the current runtime.
CLcdDevice& GetLcdDevice();
