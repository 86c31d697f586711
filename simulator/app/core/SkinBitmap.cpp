/*
 * Finds, checks and holds the skin's pixels, and lets the LCD be drawn into them. FindSkinFile
 * turns a name into a path, Load reads that file, and LoadBytes sets the members only after its
 * checks pass, so a refused file leaves the skin empty. HoldsLcd keeps CopyLcd's row copies inside
 * the buffer. ComputeSkinOutline reads the same buffer but gives its points in client coordinates.
 */
#include "SkinBitmap.h"

#include "ByteArray.h"
#include "CString.h"
#include "Paths.h"

#include <cstring>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

} // namespace

void CSkinBitmap::Clear()
{
    m_nWidth = m_nHeight = m_nStride = 0;
    m_pixels.clear();
}

bool CSkinBitmap::Load(const std::string& path, std::string& error)
{
    Clear();
    CByteArray bytes;
    CString readError;
    if (!ReadFileBytes(CString::FromFileName(path), bytes, readError, kMaxFileBytes)) {
        error = readError.ToUtf8();
        return false;
    }
    return LoadBytes(bytes, error);
}

bool CSkinBitmap::LoadBytes(const std::vector<uint8_t>& bytes, std::string& error)
{
    Clear();
    // With 54 bytes present, the fixed header reads below, up to byte 33, stay inside the buffer.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a bitmap file";
        return false;
    }
    const uint32_t dataOffset = LoadU32(&bytes[10]);
    const uint32_t headerSize = LoadU32(&bytes[14]);
    const auto width = static_cast<int32_t>(LoadU32(&bytes[18]));
    const auto height = static_cast<int32_t>(LoadU32(&bytes[22]));
    const uint16_t planes = LoadU16(&bytes[26]);
    const uint16_t bitCount = LoadU16(&bytes[28]);
    const uint32_t compression = LoadU32(&bytes[30]);
    if (headerSize < kInfoHeaderSize || planes != 1 || bitCount != 24 || compression != 0) {
        error = "not an uncompressed 24-bit bitmap";
        return false;
    }
    // A negative height would be a top-down bitmap: not the skin's form.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = "bitmap size out of range";
        return false;
    }
    // Rows are padded to 4 bytes: width 5 has 15 bytes of pixels and a stride of (120 + 31) / 32 x
    // 4 = 16.
    const int stride = StrideOf(width);
    const uint64_t dataSize = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    // dataSize is 64-bit, so a huge offset cannot wrap the sum past the check. A gap between the
    // headers and the pixel data is allowed.
    if (dataOffset < kFileHeaderSize + headerSize || dataOffset + dataSize > bytes.size()) {
        error = "bitmap pixel data missing or cut short";
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nStride = stride;
    m_pixels.assign(bytes.begin() + dataOffset, bytes.begin() + static_cast<std::ptrdiff_t>(dataOffset + dataSize));
    return true;
}

std::string FindSkinFile(const std::string& skinName, std::string& error)
{
    const CString name = CString::FromFileName(skinName);
    // The backslash is refused on every platform, and "." would name the folder itself.
    if (!IsSafeRelativeName(name) || skinName.find_first_of("/\\") != std::string::npos || skinName == ".") {
        error = "the skin name \"" + skinName + "\" is not a plain file name";
        return std::string();
    }
    CString folder;
    GetModulePath(folder, true);
    folder += u"lib";
    const CString found = ResolveCaseInsensitive(folder, name);
    if (found.IsEmpty()) {
        error = "no skin \"" + skinName + "\" in " + folder.ToUtf8();
        return std::string();
    }
    return found.ToFileName();
}

const uint8_t* CSkinBitmap::PixelAt(int x, int row) const
{
    if (x < 0 || row < 0 || x >= m_nWidth || row >= m_nHeight)
        return nullptr;
    return m_pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(m_nStride) + static_cast<size_t>(x) * 3;
}

// The built-in LCD rectangle (93, 138, 192, 64) needs a skin of at least 93 + 384 = 477 by 138 +
// 128 = 266 pixels.
bool CSkinBitmap::HoldsLcd(const SkinRect& lcd) const
{
    return lcd.x >= 0 && lcd.y >= 0 && lcd.cx > 0 && lcd.cy > 0 && lcd.x + 2 * lcd.cx <= m_nWidth &&
           lcd.y + 2 * lcd.cy <= m_nHeight;
}

bool CSkinBitmap::CopyLcd(const SkinRect& lcd, const uint8_t* picture, int width, int height, int stride)
{
    if (!picture || !HoldsLcd(lcd) || width != 2 * lcd.cx || height != 2 * lcd.cy || stride < width * 3)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Both sides are stored bottom-up, so rows copy without a flip; only width x 3 bytes go over,
    // which leaves the skin beside the LCD alone.
    for (int r = 0; r < height; ++r) {
        uint8_t* target = m_pixels.data() + static_cast<size_t>(lcd.y + r) * static_cast<size_t>(m_nStride) +
                          static_cast<size_t>(lcd.x) * 3;
        std::memcpy(target, picture + static_cast<size_t>(r) * static_cast<size_t>(stride), rowBytes);
    }
    return true;
}

// The right edge is mirrored from the left, not looked for, so the skin is taken as symmetrical.
// The two edges fill the array from opposite ends, which makes one closed path: in a 10 x 4 skin,
// a first dark pixel at x = 2 of stored row 0 gives points[0] = (2, 3) and points[7] = (7, 3).
std::vector<SkinPoint> ComputeSkinOutline(const CSkinBitmap& skin)
{
    const int width = skin.GetWidth();
    const int height = skin.GetHeight();
    std::vector<SkinPoint> points(static_cast<size_t>(2 * height));
    for (int i = 0; i < height; ++i) {
        for (int x = 0; x < width / 2; ++x) {
            const uint8_t* pixel = skin.PixelAt(x, i);
            if (pixel[0] < 128 && pixel[1] < 128 && pixel[2] < 128) {
                const int y = height - 1 - i;
                points[static_cast<size_t>(i)] = {x, y};
                points[static_cast<size_t>(2 * height - 1 - i)] = {width - 1 - x, y};
                break;
            }
        }
    }
    return points;
}
