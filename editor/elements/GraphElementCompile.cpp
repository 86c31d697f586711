// The compile operations of elements: the common part of a block, indexed
// tables, and the bitmap, glyph, text and character-list records that many
// blocks share through the compile dictionaries.
//
// Record forms (little-endian, offsets absolute from the image start; rows
// top-down, (width + 7) / 8 bytes each, bit 0 the leftmost pixel, set = lit):
//   indexed table   u8 count, count x u32 record offset
//   bitmap record   u8 1, u16 width, u16 height, rows
//   glyph record    u8 7, u8 width, u8 height, rows
//   text record     u8 6, u32 offset of its character list
//   character list  u8 n, n x u32 glyph offset (0 = no glyph), in reading order
// A list always comes before the glyphs it introduces. None of these records
// is padded.
#include "GraphElement.h"

#include "Addr.h"
#include "CharBitmap.h"
#include "MonoBmp.h"
#include "Messages.h"
#include "TranslatedText.h"

#include <algorithm>

namespace {

uint32_t CurrentOffset(const CByteArray& image)
{
    return static_cast<uint32_t>(image.size());
}

CCompileKey TextKey(const CString& text, const CString& face, int pixelHeight, int mode)
{
    if (UsesDotGlyphs(pixelHeight, mode))
        return CCompileKey(u"VISIBLE_ASCII_TEXT_%s_%d", {text, pixelHeight});
    return CCompileKey(u"FONT_TEXT_%s_%s_%d", {text, face, pixelHeight});
}

// A text a character list can hold: at most 255 UTF-16 units. A longer one
// is cut, and the compile says so.
CString ListableText(const CString& text)
{
    if (text.GetLength() <= kMaxListCharacters)
        return text;
    AddCompileWarning(CString::Format(TranslatedText("GraphElementCompile", "文本超过 %d 个字符，已截为 %d 个：%s").Str(),
                                      kMaxListCharacters, kMaxListCharacters, text));
    return text.Left(kMaxListCharacters);
}

bool LoadBitmapRecordRows(const CString& path, uint16_t& width, uint16_t& height, CByteArray& rows)
{
    int size = 0;
    return LoadSingleColorBitmap(path, width, height, size, rows);
}

// The key of a bitmap file's record: the file name in upper case, so one
// file named in two spellings is stored once.
CCompileKey BitmapFileKey(const char16_t* format, const CString& path)
{
    CString upper = path;
    upper.MakeUpper();
    return CCompileKey(format, {upper});
}

uint32_t AppendBitmapRecord(CByteArray& image, uint16_t width, uint16_t height, const CByteArray& rows)
{
    const uint32_t offset = CurrentOffset(image);
    AppendU8(image, kBitmapRecordTag);
    AppendU16(image, width);
    AppendU16(image, height);
    AppendBytes(image, rows.data(), rows.size());
    return offset;
}

// The caller has checked that both sides fit in a byte.
uint32_t AppendGlyphRecord(CByteArray& image, int width, int height, const CByteArray& rows)
{
    const uint32_t offset = CurrentOffset(image);
    AppendU8(image, kGlyphRecordTag);
    AppendU8(image, static_cast<uint8_t>(width));
    AppendU8(image, static_cast<uint8_t>(height));
    AppendBytes(image, rows.data(), rows.size());
    return offset;
}

// A bitmap file's record in GetCompileState().g_CompileDict1, as a bitmap record (tag 1) or
// as a glyph record (tag 7): found again, or read and appended. A file that
// fails is not remembered: a later request reads it again.
uint32_t CompileBitmapFileRecord(CByteArray& image, const CString& path, uint8_t tag)
{
    const bool glyph = tag == kGlyphRecordTag;
    const CCompileKey key = BitmapFileKey(glyph ? u"BITMAP_FILE_AS_CHAR%s" : u"BITMAP_FILE_%s", path);
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict1.Lookup(key, offset))
        return offset;
    uint16_t width = 0;
    uint16_t height = 0;
    CByteArray rows;
    if (!LoadBitmapRecordRows(path, width, height, rows))
        return 0;
    if (glyph) {
        // A glyph record holds its sides in one byte each; rows of a wider
        // picture under a cut width would garble every record after it.
        if (width > 255 || height > 255) {
            ShowMessage(CString::Format(
                u"[CGraphElement::CompileBitmapFileAsChar]Bitmap too large for a character: %s", path));
            return 0;
        }
        offset = AppendGlyphRecord(image, width, height, rows);
    } else {
        offset = AppendBitmapRecord(image, width, height, rows);
    }
    GetCompileState().g_CompileDict1.SetAt(key, offset);
    return offset;
}

} // namespace

void CGraphElement::CompileRect(CByteArray& image) const
{
    AppendU8(image, static_cast<uint8_t>(m_Left));
    AppendU8(image, static_cast<uint8_t>(m_Top));
    // Right and bottom inclusive; only the low byte is kept.
    AppendU8(image, static_cast<uint8_t>(int64_t{m_Left} + m_Width - 1));
    AppendU8(image, static_cast<uint8_t>(int64_t{m_Top} + m_Height - 1));
}

std::vector<size_t> CGraphElement::CompileCommonPart(CByteArray& image, uint16_t bindingMask,
                                                     std::initializer_list<CAddr*> bindings,
                                                     uint32_t tableMask) const
{
    CompileRect(image);
    AppendU16(image, static_cast<uint16_t>(bindings.size()));
    AppendU16(image, bindingMask);
    for (CAddr* address : bindings)
        address->CompileForDspPrm(image);
    AppendU32(image, tableMask);
    std::vector<size_t> slots;
    for (uint32_t bit = 0; bit < 32; ++bit) {
        if (tableMask & (1u << bit)) {
            slots.push_back(image.size());
            AppendU32(image, 0);
        }
    }
    return slots;
}

uint32_t AppendIndexedTable(CByteArray& image, int count, const std::function<uint32_t(CByteArray&, int)>& entry)
{
    count = std::clamp(count, 0, 255);
    const uint32_t offset = CurrentOffset(image);
    AppendU8(image, static_cast<uint8_t>(count));
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        WriteU32At(image, offset + 1 + 4 * static_cast<size_t>(i), entry(image, i));
    return offset;
}

uint32_t CompileIndexedTable(CByteArray& image, const CCompileKey& key, int count,
                             const std::function<uint32_t(CByteArray&, int)>& entry)
{
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict2.Lookup(key, offset))
        return offset;
    offset = AppendIndexedTable(image, count, entry);
    GetCompileState().g_CompileDict2.SetAt(key, offset);
    return offset;
}

uint32_t CompileBitmapFile(CByteArray& image, const CString& path)
{
    return CompileBitmapFileRecord(image, path, kBitmapRecordTag);
}

uint32_t CompileBitmapFileAsChar(CByteArray& image, const CString& path)
{
    return CompileBitmapFileRecord(image, path, kGlyphRecordTag);
}

uint32_t CompileFontChar(CByteArray& image, char16_t character, const CString& face, int pixelHeight, int mode)
{
    const bool dot = UsesDotGlyphs(pixelHeight, mode);
    const CString text(character);
    const CCompileKey key = dot ? CCompileKey(u"VISIBLE_ASCII_CHAR_%s_%d", {text, pixelHeight})
                                : CCompileKey(u"FONT_CHAR_%s_%s_%d", {text, face, pixelHeight});
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict1.Lookup(key, offset))
        return offset;
    CCharBitmap glyph;
    const bool made = dot ? glyph.FromDotFont(character, pixelHeight) : glyph.FromFont(face, pixelHeight, text);
    if (!made || glyph.m_Width > 255 || glyph.m_Height > 255)
        return 0;
    offset = AppendGlyphRecord(image, glyph.m_Width, glyph.m_Height, glyph.m_Rows);
    GetCompileState().g_CompileDict1.SetAt(key, offset);
    return offset;
}

uint32_t CompileText(CByteArray& image, const CString& text, const CString& face, int pixelHeight, int mode)
{
    if (text.IsEmpty())
        return 0;
    const CCompileKey key = TextKey(text, face, pixelHeight, mode);
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict1.Lookup(key, offset))
        return offset;
    offset = CurrentOffset(image);
    AppendU8(image, kTextRecordTag);
    AppendU32(image, 0);
    const uint32_t list = CompileTextCharList(image, ListableText(text), face, pixelHeight, mode);
    WriteU32At(image, offset + 1, list);
    GetCompileState().g_CompileDict1.SetAt(key, offset);
    return offset;
}

uint32_t CompileTextCharList(CByteArray& image, const CString& text, const CString& face, int pixelHeight, int mode)
{
    if (text.IsEmpty())
        return 0;
    const CString listed = ListableText(text);
    const CCompileKey key = TextKey(listed, face, pixelHeight, mode);
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict2.Lookup(key, offset))
        return offset;
    bool missing = false;
    offset = AppendIndexedTable(image, listed.GetLength(), [&](CByteArray& target, int i) {
        const uint32_t glyph = CompileFontChar(target, listed[i], face, pixelHeight, mode);
        missing = missing || glyph == 0;
        return glyph;
    });
    if (missing) {
        // The panel shows a blank where the canvas may show the character.
        const bool dot = UsesDotGlyphs(pixelHeight, mode);
        AddCompileWarning(
            dot ? CString::Format(TranslatedText("GraphElementCompile", "%d 点阵字体中没有的字符留为空白：%s").Str(),
                                  pixelHeight, listed)
                : CString::Format(
                      TranslatedText("GraphElementCompile", "字体“%s”在 %d 像素下画不出的字符留为空白：%s").Str(),
                      face, pixelHeight, listed));
    }
    GetCompileState().g_CompileDict2.SetAt(key, offset);
    return offset;
}

bool LoadSingleColorBitmap(const CString& path, uint16_t& width, uint16_t& height, int& size, CByteArray& rows)
{
    CMonoBmp bitmap;
    const char16_t* reason = nullptr;
    switch (LoadMonoBmpFile(path, bitmap)) {
    case MonoBmpStatus::Ok:
        break;
    case MonoBmpStatus::CannotOpen:
        reason = u"[CGraphElement::LoadSingleColorBitmap]Can not open file: %s";
        break;
    case MonoBmpStatus::NotBmp:
        reason = u"[CGraphElement::LoadSingleColorBitmap]Not bmp file: %s";
        break;
    case MonoBmpStatus::NotSingleColor:
        reason = u"[CGraphElement::LoadSingleColorBitmap]Not single color bmp file: %s";
        break;
    }
    if (reason) {
        ShowMessage(CString::Format(reason, path));
        return false;
    }
    // The decoder bounds both sides far below 65536.
    width = static_cast<uint16_t>(bitmap.m_Width);
    height = static_cast<uint16_t>(bitmap.m_Height);
    size = static_cast<int>(bitmap.m_Rows.size());
    rows = std::move(bitmap.m_Rows);
    return true;
}
