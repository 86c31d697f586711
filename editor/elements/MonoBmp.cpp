/*
 * Turns the bytes of a 1-bit bitmap file into packed top-down rows. Loading reads the whole file
 * into memory and hands it to the decoder, which checks the headers and the extent of the pixel
 * data before it sizes the rows, then reads the palette. Decoding leaves the palette's meaning in
 * m_ValueLit without applying it; applying it to the rows is a separate, later step for callers
 * that want the painted look.
 */
#include "MonoBmp.h"

#include "Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;


// A palette entry (blue, green, red, reserved) that shows dark.
bool IsDarkEntry(const uint8_t* entry)
{
    // The weights add up to 1000, so the limit is grey level 128: grey 127 gives 127000 and is
    // dark, grey 128 gives 128000 and is not.
    return 299u * entry[2] + 587u * entry[1] + 114u * entry[0] < 128000u;
}

// The palette lies between the information header and the pixels; 0
// colours used means the full two.
void ReadPalette(const CByteArray& file, uint64_t pixelOffset, CMonoBmp& bitmap)
{
    // Widened to 64 bits because the header size comes from the file and could wrap a 32-bit sum.
    const uint64_t paletteOffset = kFileHeaderSize + uint64_t{LoadU32(&file[14])};
    const uint32_t used = LoadU32(&file[46]);
    const uint64_t entries = used == 0 || used > 2 ? 2 : used;
    // A palette that would run into the pixels or past the file leaves the default m_ValueLit in
    // place.
    if (paletteOffset + 4 * entries > pixelOffset || paletteOffset + 4 * entries > file.size())
        return;
    bitmap.m_ValueLit[0] = IsDarkEntry(file.data() + paletteOffset);
    bitmap.m_ValueLit[1] = entries == 2 ? IsDarkEntry(file.data() + paletteOffset + 4) : !bitmap.m_ValueLit[0];
}

} // namespace

MonoBmpStatus DecodeMonoBmp(const CByteArray& file, CMonoBmp& bitmap)
{
    bitmap = CMonoBmp();
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return MonoBmpStatus::NotBmp;
    // The older 12-byte core header has another layout: not read.
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || LoadU32(&file[14]) < kInfoHeaderSize)
        return MonoBmpStatus::NotBmp;
    if (LoadU16(&file[28]) != 1)
        return MonoBmpStatus::NotSingleColor;

    // Offsets and sizes are held in 64 bits, so negating the lowest 32-bit height or multiplying
    // stride by height cannot overflow.
    const uint64_t pixelOffset = LoadU32(&file[10]);
    const int64_t width = static_cast<int32_t>(LoadU32(&file[18]));
    const int64_t storedHeight = static_cast<int32_t>(LoadU32(&file[22]));
    const uint32_t compression = LoadU32(&file[30]);
    const int64_t height = std::llabs(storedHeight);
    if (width < 1 || width > kMaxMonoBmpSide || height < 1 || height > kMaxMonoBmpSide || compression != 0)
        return MonoBmpStatus::NotBmp;

    const uint64_t stride = static_cast<uint64_t>((width + 31) / 32) * 4;
    // The first test must come first: it keeps the unsigned subtraction in the second from
    // wrapping.
    if (pixelOffset > file.size() || stride * static_cast<uint64_t>(height) > file.size() - pixelOffset)
        return MonoBmpStatus::NotBmp;

    // Target rows are packed to bytes, source rows to 4 bytes: width 33 takes 5 bytes here but a
    // stride of 8.
    const size_t rowBytes = static_cast<size_t>((width + 7) / 8);
    const bool bottomUp = storedHeight > 0;
    bitmap.m_Width = static_cast<int>(width);
    bitmap.m_Height = static_cast<int>(height);
    bitmap.m_Rows.resize(rowBytes * static_cast<size_t>(height));
    for (int64_t r = 0; r < height; ++r) {
        const int64_t sourceRow = bottomUp ? height - 1 - r : r;
        const uint8_t* source = file.data() + pixelOffset + static_cast<uint64_t>(sourceRow) * stride;
        uint8_t* target = bitmap.m_Rows.data() + static_cast<size_t>(r) * rowBytes;
        // The file has its leftmost pixel in the top bit: 0x80 mirrors to 0x01 and inverts to
        // 0xFE, so only the leftmost pixel is unlit.
        for (size_t i = 0; i < rowBytes; ++i)
            target[i] = InvertByte(ReverseBits(source[i]));
    }
    ReadPalette(file, pixelOffset, bitmap);
    return MonoBmpStatus::Ok;
}

void ShowMonoBmpAsPainted(CMonoBmp& bitmap)
{
    if (bitmap.m_Width <= 0 || bitmap.m_Height <= 0)
        return;
    // A set bit in the rows is a pixel of value 0.
    const uint8_t litWhere0 = bitmap.m_ValueLit[0] ? 0xFF : 0x00;
    const uint8_t litWhere1 = bitmap.m_ValueLit[1] ? 0xFF : 0x00;
    const size_t rowBytes = static_cast<size_t>((bitmap.m_Width + 7) / 8);
    const int tailBits = bitmap.m_Width % 8;
    // Keeps the low bits that hold real pixels: width 10 leaves 2 in the last byte, mask 0x03.
    const uint8_t tailMask = tailBits == 0 ? 0xFF : static_cast<uint8_t>((1u << tailBits) - 1);
    for (size_t row = 0; row < static_cast<size_t>(bitmap.m_Height); ++row) {
        uint8_t* bytes = bitmap.m_Rows.data() + row * rowBytes;
        // Each mask passes or blocks one pixel value; with white at index 0 and black at 1 the
        // byte comes out inverted, with two dark entries it becomes 0xFF.
        for (size_t i = 0; i < rowBytes; ++i)
            bytes[i] = static_cast<uint8_t>((bytes[i] & litWhere0) | (~bytes[i] & litWhere1));
        bytes[rowBytes - 1] &= tailMask;
    }
    // The rows now follow the usual order, so a second call changes nothing.
    bitmap.m_ValueLit[0] = true;
    bitmap.m_ValueLit[1] = false;
}

MonoBmpStatus LoadMonoBmpFile(const CString& path, CMonoBmp& bitmap)
{
    bitmap = CMonoBmp();
    if (path.IsEmpty())
        return MonoBmpStatus::CannotOpen;
    const std::filesystem::path native = NativePath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec))
        return MonoBmpStatus::CannotOpen;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return MonoBmpStatus::CannotOpen;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0)
        return MonoBmpStatus::CannotOpen;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<uint64_t>(length) > kMaxMonoBmpFileBytes)
        return MonoBmpStatus::NotBmp;
    CByteArray bytes(static_cast<size_t>(length));
    in.seekg(0, std::ios::beg);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return MonoBmpStatus::CannotOpen;
    return DecodeMonoBmp(bytes, bitmap);
}
