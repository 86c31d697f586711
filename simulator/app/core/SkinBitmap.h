// The skin: the picture of the panel the window shows, read from a 24-bit
// Windows bitmap file. The pixel data is kept as the file stores it (blue,
// green, red bytes; rows bottom-up, each padded to 4 bytes), because the
// LCD's rendered picture is copied into it in that form.
//
// The file comes from outside: only an uncompressed 24-bit bottom-up
// bitmap of a sane size whose pixel data lies wholly inside the file is
// taken; anything else is refused with a reason.
#pragma once

#include "SkinModels.h"

#include <cstdint>
#include <string>
#include <vector>

class CSkinBitmap {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // Reads the file; false with `error` set (and the skin left empty) when
    // it cannot be used.
    bool Load(const std::string& path, std::string& error);
    bool LoadBytes(const std::vector<uint8_t>& bytes, std::string& error);

    bool IsEmpty() const { return m_nWidth == 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Bytes per stored row: (width x 24 + 31) / 32 x 4.
    int GetStride() const { return m_nStride; }
    static int StrideOf(int width) { return (width * 24 + 31) / 32 * 4; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    std::vector<uint8_t>& GetPixels() { return m_pixels; }

    // Stored row `row` (0 = the first row in the file, the picture's
    // bottom), pixel `x`: its three bytes, blue first. Null outside.
    const uint8_t* PixelAt(int x, int row) const;

    // Whether the LCD's doubled picture (2 x width by 2 x height pixels)
    // fits at the LCD rectangle's place.
    bool HoldsLcd(const SkinRect& lcd) const;
    // Copies the LCD's doubled picture (rows bottom-up, `stride` bytes
    // each) into the pixel data: picture row r goes to stored row lcd.y + r
    // from byte lcd.x x 3. False, changing nothing, when the picture is not
    // exactly the LCD rectangle's doubled size or does not fit.
    bool CopyLcd(const SkinRect& lcd, const uint8_t* picture, int width, int height, int stride);

private:
    void Clear();

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    std::vector<uint8_t> m_pixels;
};

// The skin file of `skinName` in the skins' folder, lib/ in the program
// folder (names are matched without regard to case). The name comes from
// the command line, so it must be a plain file name: empty, with a folder
// part or not found gives "" and `error` says why.
std::string FindSkinFile(const std::string& skinName, std::string& error);

// The window's outline: for each stored row i the first dark pixel (all
// three bytes below 128) of the row's left half at x gives the points
// (x, y) and (width - 1 - x, y), where y = height - 1 - i is the row's
// client y (top-down). Points 0..height-1 run down the left edge from the
// picture's bottom, points height..2 x height - 1 back along the right one;
// a row without a dark pixel leaves both of its points at (0, 0).
struct SkinPoint {
    int x = 0;
    int y = 0;
    bool operator==(const SkinPoint&) const = default;
};
std::vector<SkinPoint> ComputeSkinOutline(const CSkinBitmap& skin);
