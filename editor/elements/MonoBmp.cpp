#include "MonoBmp.h"

#include "Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;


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

    const uint64_t pixelOffset = LoadU32(&file[10]);
    const int64_t width = static_cast<int32_t>(LoadU32(&file[18]));
    const int64_t storedHeight = static_cast<int32_t>(LoadU32(&file[22]));
    const uint32_t compression = LoadU32(&file[30]);
    const int64_t height = std::llabs(storedHeight);
    if (width < 1 || width > kMaxMonoBmpSide || height < 1 || height > kMaxMonoBmpSide || compression != 0)
        return MonoBmpStatus::NotBmp;

    const uint64_t stride = static_cast<uint64_t>((width + 31) / 32) * 4;
    if (pixelOffset > file.size() || stride * static_cast<uint64_t>(height) > file.size() - pixelOffset)
        return MonoBmpStatus::NotBmp;

    const size_t rowBytes = static_cast<size_t>((width + 7) / 8);
    const bool bottomUp = storedHeight > 0;
    bitmap.m_Width = static_cast<int>(width);
    bitmap.m_Height = static_cast<int>(height);
    bitmap.m_Rows.resize(rowBytes * static_cast<size_t>(height));
    for (int64_t r = 0; r < height; ++r) {
        const int64_t sourceRow = bottomUp ? height - 1 - r : r;
        const uint8_t* source = file.data() + pixelOffset + static_cast<uint64_t>(sourceRow) * stride;
        uint8_t* target = bitmap.m_Rows.data() + static_cast<size_t>(r) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
            target[i] = InvertByte(ReverseBits(source[i]));
    }
    return MonoBmpStatus::Ok;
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
    if (static_cast<uint64_t>(length) > kMaxMonoBmpFileBytes)
        return MonoBmpStatus::NotBmp;
    CByteArray bytes(static_cast<size_t>(length));
    in.seekg(0, std::ios::beg);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return MonoBmpStatus::CannotOpen;
    return DecodeMonoBmp(bytes, bitmap);
}
