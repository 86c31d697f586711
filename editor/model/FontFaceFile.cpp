/*
 * Opens a font file as a FreeType face over a read-only memory mapping, and tells whether a face
 * carries a given family name. OpenFontFace hands the mapping to FreeType through a custom stream,
 * so the mapping lives as long as the face and CloseMappedStream releases it together with the
 * stream record. FaceHasFamily decodes the face's name records to UTF-8 and compares them without
 * regard to case and blanks.
 */
#include "FontFaceFile.h"

#include "CString.h"
#include "FontFamilyCache.h"

#include <fontconfig/fontconfig.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stream's own close: FreeType calls it once, when the face is done
// or when no face could be made from it.
void CloseMappedStream(FT_Stream stream)
{
    if (stream->base)
        ::munmap(stream->base, stream->size);
    delete stream;
}

bool IsUtf16Name(const FT_SfntName& name)
{
    if (name.platform_id == TT_PLATFORM_APPLE_UNICODE)
        return true;
    return name.platform_id == TT_PLATFORM_MICROSOFT &&
           (name.encoding_id == TT_MS_ID_SYMBOL_CS || name.encoding_id == TT_MS_ID_UNICODE_CS ||
            name.encoding_id == TT_MS_ID_UCS_4);
}

// The name as UTF-8; empty when its encoding is not one read here (the
// caller then leaves the decision to fontconfig).
std::string NameText(const FT_SfntName& name)
{
    if (IsUtf16Name(name)) {
        std::u16string units;
        // The units are stored big-endian: bytes 0x5B 0x8B become U+5B8B. An odd last byte is
        // dropped.
        for (FT_UInt i = 0; i + 1 < name.string_len; i += 2)
            units += static_cast<char16_t>(name.string[i] << 8 | name.string[i + 1]);
        return CString(units).ToUtf8();
    }
    if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN) {
        std::string text(reinterpret_cast<const char*>(name.string), name.string_len);
        // Bytes from 0x80 up are not the same text in Mac Roman and UTF-8, so only pure ASCII
        // passes unchanged.
        for (unsigned char c : text)
            if (c >= 0x80)
                return {};
        return text;
    }
    return {};
}

std::string WithoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Family names are the same for fontconfig when they differ only in case
// and blanks.
bool SameFamily(const std::string& a, const std::string& b)
{
    const std::string left = WithoutBlanks(a);
    const std::string right = WithoutBlanks(b);
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(left.c_str()),
                              reinterpret_cast<const FcChar8*>(right.c_str())) == 0;
}

} // namespace

FT_Error OpenFontFace(FT_Library library, const std::string& path, long index, FT_Face* face, std::string* state)
{
    *face = nullptr;
    // Refused before anything is opened or mapped, so nothing has to be released.
    if (!library)
        return FT_Err_Invalid_Library_Handle;
    // Without waiting: a named pipe opens at once and is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return FT_Err_Cannot_Open_Resource;
    struct stat info {};
    // An empty file is refused here because mmap fails on a zero length.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<unsigned long long>(info.st_size) > ULONG_MAX) {
        ::close(fd);
        return FT_Err_Cannot_Open_Resource;
    }
    const auto size = static_cast<unsigned long>(info.st_size);
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED)
        return FT_Err_Cannot_Open_Resource;
    // Read from the mapped descriptor, not the path, so it describes this very file even if the
    // path is replaced meanwhile. It is set even when FreeType then rejects the file.
    if (state)
        *state = FileStateText(info);
    auto* stream = new FT_StreamRec{};
    stream->base = static_cast<unsigned char*>(base);
    stream->size = size;
    stream->close = CloseMappedStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // From this call on FreeType owns the stream and closes it on failure too, so releasing the
    // mapping or the record here would free it twice.
    const FT_Error error = FT_Open_Face(library, &args, index, face);
    if (error != 0)
        *face = nullptr;
    return error;
}

bool FaceHasFamily(FT_Face face, const std::string& family)
{
    if (!face || family.empty())
        return false;
    if (face->family_name && SameFamily(face->family_name, family))
        return true;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0)
            continue;
        if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY &&
            name.name_id != TT_NAME_ID_WWS_FAMILY)
            continue;
        const std::string text = NameText(name);
        if (!text.empty() && SameFamily(text, family))
            return true;
    }
    // Also reached when the only matching name is in an encoding NameText does not read, so false
    // does not prove the family absent.
    return false;
}
