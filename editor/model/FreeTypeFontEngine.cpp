#include "FreeTypeFontEngine.h"

#include "CharBitmap.h"
#include "FaceAliases.h"
#include "FontFaceFile.h"
#include "FontFamilyFile.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace {

struct FontFile {
    std::string path;
    int index = 0;
    FcCharSet* charset = nullptr; // owned copy; only for fontconfig's choices
    FT_Face face = nullptr;       // opened on first use
    bool failed = false;
    int pixels = 0;            // the pixel size the face is set to
    bool lightHinting = false; // hinted vertically only: the face has no hinting program
};

struct Cell {
    int ascent = 0;
    int height = 0;
};

// What one character of a sized font measures and draws, found once.
struct Glyph {
    bool found = false;         // measured and drawn: each character is loaded once
    int advance = 0;
    bool drawable = false;      // some installed face has the character
    std::vector<uint32_t> lit;  // lit pixels in the cell: x << 16 | y
};

struct ResolvedFace;

// A stored face at one pixel size.
struct SizedFont {
    ResolvedFace* resolved = nullptr;
    const CString* face = nullptr; // the key it is kept under
    int pixels = 0;
    FontFile* primary = nullptr;   // null: the face cannot be made at this size
    Cell cell;
    std::vector<Glyph> low;        // characters below 0x100, by code
    std::unordered_map<char32_t, Glyph> high;
};

// How a stored face is rendered.
struct ResolvedFace {
    std::string family;          // of the primary
    FontFile* primary = nullptr; // null: nothing renders the face
    FontFile* linked = nullptr;  // null when missing or the primary itself
    bool choicesListed = false;
    std::vector<FontFile*> choices; // fontconfig's, best first
    std::map<int, SizedFont> sizes;
};

// The character that starts at units[i]; i moves past it.
char32_t NextCodePoint(const std::u16string& units, size_t& i)
{
    char32_t c = units[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < units.size() && units[i] >= 0xDC00 && units[i] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i++] - 0xDC00);
    return c;
}

// Characters set in a full-width cell: the CJK radicals, symbols,
// punctuation and ideographs, and the full-width forms.
bool IsWideCharacter(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int ScaleRounded(long fontUnits, int ppem, int unitsPerEm)
{
    if (unitsPerEm <= 0)
        return 0;
    const long long scaled = static_cast<long long>(fontUnits) * ppem;
    return static_cast<int>((scaled + unitsPerEm / 2) / unitsPerEm);
}

} // namespace

int PointTenthsToPixels(int pointTenths)
{
    // 96 pixels per inch, 720 tenths of a point per inch, rounded half away
    // from zero.
    const long long product = 96LL * pointTenths;
    return static_cast<int>(product >= 0 ? (product + 360) / 720 : (product - 360) / 720);
}

struct FreeTypeFontEngine::Impl {
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<FontFile>> files;    // every file ever named
    std::map<std::string, FontFile*> familyFiles;    // family -> its file, null when not installed
    std::map<CString, ResolvedFace, std::less<>> faces; // stored face -> how it renders
    SizedFont* last = nullptr;                          // the font asked for last

    ~Impl()
    {
        for (auto& file : files) {
            if (file->face)
                FT_Done_Face(file->face);
            if (file->charset)
                FcCharSetDestroy(file->charset);
        }
        if (library)
            FT_Done_FreeType(library);
    }

    FontFile* FileFor(const std::string& path, int index)
    {
        for (auto& file : files)
            if (file->path == path && file->index == index)
                return file.get();
        auto file = std::make_unique<FontFile>();
        file->path = path;
        file->index = index;
        files.push_back(std::move(file));
        return files.back().get();
    }

    // The installed file of the family, by its name alone.
    FontFile* FamilyFile(const std::string& family)
    {
        auto known = familyFiles.find(family);
        if (known != familyFiles.end())
            return known->second;
        FontFamilyFile found;
        FT_Face checked = nullptr;
        FontFile* file = FindFontFamilyFile(family, found, Library(), &checked) ? FileFor(found.path, found.index)
                                                                                 : nullptr;
        // The face the search opened to check its kept answer is the face
        // this file opens: it is taken as it is.
        if (checked) {
            if (file && !file->face && !file->failed)
                Adopt(*file, checked);
            else
                FT_Done_Face(checked);
        }
        familyFiles[family] = file;
        return file;
    }

    // The library, made on first use; null when FreeType cannot start.
    FT_Library Library()
    {
        if (!library && FT_Init_FreeType(&library) != 0)
            library = nullptr;
        return library;
    }

    ResolvedFace& Resolve(const CString& face)
    {
        auto known = faces.find(face);
        if (known != faces.end())
            return known->second;
        ResolvedFace& resolved = faces.try_emplace(face).first->second;
        if (face.IsEmpty())
            return resolved;
        resolved.family = ResolveFaceFamily(face);
        resolved.primary = FamilyFile(resolved.family);
        if (!resolved.primary) {
            resolved.family = ResolveFaceFamily(kFallbackFace);
            resolved.primary = FamilyFile(resolved.family);
        }
        FontFile* linked = FamilyFile(ResolveFaceFamily(kLinkedFace));
        resolved.linked = linked != resolved.primary ? linked : nullptr;
        return resolved;
    }

    // fontconfig's ranking of every installed face for the primary's family;
    // asked only for characters that neither stand-in has.
    const std::vector<FontFile*>& Choices(ResolvedFace& resolved)
    {
        if (resolved.choicesListed)
            return resolved.choices;
        resolved.choicesListed = true;
        if (resolved.family.empty() || !FcInit())
            return resolved.choices;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(resolved.family.c_str()));
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* path = nullptr;
                int index = 0;
                FcBool scalable = FcFalse;
                FcCharSet* charset = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
                    FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch)
                    continue;
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
                if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
                    continue;
                FontFile* file = FileFor(reinterpret_cast<const char*>(path), index);
                if (!file->charset)
                    file->charset = FcCharSetCopy(charset);
                resolved.choices.push_back(file);
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        return resolved.choices;
    }

    FT_Face Open(FontFile& file)
    {
        if (!file.face && !file.failed) {
            FT_Face face = nullptr;
            if (!Library() || OpenFontFace(library, file.path, file.index, &face) != 0)
                file.failed = true;
            else
                Adopt(file, face);
        }
        return file.face;
    }

    static void Adopt(FontFile& file, FT_Face face)
    {
        file.face = face;
        // Full automatic hinting of a face that brings no hinting program
        // of its own merges the strokes of Chinese characters at small
        // monochrome sizes; hinting only vertically keeps them.
        FT_ULong fpgm = 0;
        FT_ULong prep = 0;
        const bool hasProgram = FT_Load_Sfnt_Table(face, TTAG_fpgm, 0, nullptr, &fpgm) == 0 ||
                                FT_Load_Sfnt_Table(face, TTAG_prep, 0, nullptr, &prep) == 0;
        file.lightHinting = !hasProgram;
    }

    // Opens the file's face at the pixel size; null when it cannot be made.
    FT_Face Sized(FontFile& file, int pixels)
    {
        FT_Face ft = Open(file);
        if (!ft)
            return nullptr;
        if (file.pixels != pixels) {
            if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) != 0)
                return nullptr;
            file.pixels = pixels;
        }
        return ft;
    }

    // The stored face at the pixel size; asking again for the font asked
    // for last compares one name.
    SizedFont& Font(const CString& face, int pixels)
    {
        if (last && last->pixels == pixels && *last->face == face)
            return *last;
        auto known = faces.find(face);
        ResolvedFace& resolved = known != faces.end() ? known->second : Resolve(face);
        auto [entry, added] = resolved.sizes.try_emplace(pixels);
        SizedFont& font = entry->second;
        if (added) {
            font.resolved = &resolved;
            font.face = &faces.find(face)->first;
            font.pixels = pixels;
            if (pixels > 0 && resolved.primary && Sized(*resolved.primary, pixels)) {
                font.primary = resolved.primary;
                font.cell = CellOf(face, font.primary->face, pixels);
            }
        }
        last = &font;
        return font;
    }

    // The primary face of the stored face, sized; null when it cannot be made.
    FontFile* Primary(SizedFont& font)
    {
        return font.primary && Sized(*font.primary, font.pixels) ? font.primary : nullptr;
    }

    Glyph& GlyphOf(SizedFont& font, char32_t c)
    {
        if (c < 0x100) {
            if (font.low.empty())
                font.low.resize(0x100);
            return font.low[c];
        }
        return font.high[c];
    }

    // What `c` measures and draws, found at its first use: a text that is
    // measured is drawn too (on the canvas, into the image's font tables),
    // so its glyph is rendered at once instead of loaded again to draw. A
    // full-width character is loaded once more before, to learn whether
    // its face draws it from a bitmap of its own (HasHandTunedGlyph). A
    // character no face has advances by the primary's missing glyph and
    // draws nothing. The lit pixels are drawn with the cell's top-left at
    // (0, 0), on the primary's baseline.
    const Glyph& Found(SizedFont& font, char32_t c)
    {
        Glyph& glyph = GlyphOf(font, c);
        if (glyph.found)
            return glyph;
        glyph.found = true;
        FontFile* file = FaceFor(font, c);
        if (!file) {
            FontFile* primary = Primary(font);
            if (primary && LoadGlyph(*primary, c, false))
                glyph.advance = Advance(primary->face->glyph);
            return glyph;
        }
        if (IsWideCharacter(c) && !HasHandTunedGlyph(*file, c)) {
            if (const Glyph* tuned = HandTuned(font, c)) {
                glyph = *tuned;
                return glyph;
            }
            // The search may have sized the same face otherwise.
            if (!Sized(*file, font.pixels))
                return glyph;
        }
        if (!LoadGlyph(*file, c, true))
            return glyph;
        glyph.drawable = true;
        const FT_GlyphSlot slot = file->face->glyph;
        glyph.advance = Advance(slot);
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = slot->bitmap_left;
        const int top = font.cell.ascent - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                bool lit = false;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    lit = (line[column / 8] & (0x80 >> (column % 8))) != 0;
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    lit = line[column] >= 128;
                const int x = left + static_cast<int>(column);
                const int y = top + static_cast<int>(row);
                // Pixels left of or above the cell are never drawn.
                if (lit && x >= 0 && y >= 0)
                    glyph.lit.push_back(static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y));
            }
        }
        return glyph;
    }

    // A full-width character rendered from its outline in one bit at a
    // small size merges its strokes into blocks. The hand-tuned bitmaps of
    // the linked Chinese face keep them apart: where that face carries one
    // at the cell's height, the character is its glyph, placed as that
    // face places it in a cell of that height (its cell is one em high).
    // Null when it carries none.
    const Glyph* HandTuned(const SizedFont& font, char32_t c)
    {
        SizedFont& tuned = Font(kLinkedFace, font.cell.height);
        if (&tuned == &font || tuned.cell.height != font.cell.height)
            return nullptr;
        FontFile* file = FaceFor(tuned, c);
        if (!file || !HasHandTunedGlyph(*file, c))
            return nullptr;
        return &Found(tuned, c);
    }

    // Whether the face, at the size it is set to, draws `c` from a bitmap
    // of its own instead of its outline. Loads the glyph into the face's
    // slot.
    static bool HasHandTunedGlyph(FontFile& file, char32_t c)
    {
        return FT_HAS_FIXED_SIZES(file.face) && FT_Load_Char(file.face, c, FT_LOAD_DEFAULT) == 0 &&
               file.face->glyph->format == FT_GLYPH_FORMAT_BITMAP;
    }

    static int Advance(const FT_GlyphSlot slot) { return static_cast<int>((slot->advance.x + 32) >> 6); }

    // The file that draws `c`, sized: the primary when it has the
    // character, else the linked face, else fontconfig's first choice that
    // has it; null when no installed face has it.
    FontFile* FaceFor(SizedFont& font, char32_t c)
    {
        FontFile* primary = Primary(font);
        if (!primary)
            return nullptr;
        const int pixels = font.pixels;
        if (FT_Get_Char_Index(primary->face, c) != 0)
            return primary;
        ResolvedFace& resolved = *font.resolved;
        if (resolved.linked) {
            FT_Face ft = Open(*resolved.linked);
            if (ft && FT_Get_Char_Index(ft, c) != 0)
                return Sized(*resolved.linked, pixels) ? resolved.linked : nullptr;
        }
        for (FontFile* file : Choices(resolved)) {
            if (file == primary || file == resolved.linked || !FcCharSetHasChar(file->charset, c))
                continue;
            FT_Face ft = Open(*file);
            if (ft && FT_Get_Char_Index(ft, c) != 0 && Sized(*file, pixels))
                return file;
        }
        return nullptr;
    }

    static Cell CellOf(const CString& storedFace, FT_Face face, int pixels)
    {
        Cell cell;
        if (const FaceAlias* alias = FindFaceAlias(storedFace); alias && alias->emCellAscentPerMille > 0) {
            cell.ascent = (pixels * alias->emCellAscentPerMille + 500) / 1000;
            cell.height = pixels;
            return cell;
        }
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
            cell.ascent = ScaleRounded(os2->usWinAscent, pixels, face->units_per_EM);
            cell.height = cell.ascent + ScaleRounded(os2->usWinDescent, pixels, face->units_per_EM);
        } else {
            cell.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
            cell.height = cell.ascent + static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        }
        return cell;
    }

    static bool LoadGlyph(FontFile& file, char32_t c, bool render)
    {
        if (!file.lightHinting)
            return FT_Load_Char(file.face, c, FT_LOAD_TARGET_MONO | (render ? FT_LOAD_RENDER : 0)) == 0;
        if (FT_Load_Char(file.face, c, FT_LOAD_TARGET_LIGHT) != 0)
            return false;
        return !render || FT_Render_Glyph(file.face->glyph, FT_RENDER_MODE_MONO) == 0;
    }

};

FreeTypeFontEngine::FreeTypeFontEngine() : m_impl(std::make_unique<Impl>()) {}

FreeTypeFontEngine::~FreeTypeFontEngine() = default;

bool FreeTypeFontEngine::CanCreate(const CString& face, int pointTenths)
{
    return m_impl->Font(face, PointTenthsToPixels(pointTenths)).primary != nullptr;
}

bool FreeTypeFontEngine::Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent)
{
    SizedFont& font = m_impl->Font(face, PointTenthsToPixels(pointTenths));
    if (!font.primary)
        return false;
    extent.cy = font.cell.height;
    extent.cx = 0;
    const std::u16string& units = text.Str();
    for (size_t i = 0; i < units.size();)
        extent.cx += m_impl->Found(font, NextCodePoint(units, i)).advance;
    return true;
}

int FreeTypeFontEngine::CellHeight(const CString& face, int pointTenths, const CString& /*sample*/)
{
    const SizedFont& font = m_impl->Font(face, PointTenthsToPixels(pointTenths));
    return font.primary ? font.cell.height : 0;
}

bool FreeTypeFontEngine::Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box)
{
    SizedFont& font = m_impl->Font(face, PointTenthsToPixels(pointTenths));
    const std::u16string& units = character.Str();
    if (!font.primary || units.empty())
        return false;
    size_t at = 0;
    const Glyph& glyph = m_impl->Found(font, NextCodePoint(units, at));
    for (uint32_t point : glyph.lit)
        box.SetPixel(static_cast<int>(point >> 16), static_cast<int>(point & 0xFFFF));
    return glyph.drawable;
}

std::string FreeTypeFontEngine::PrimaryFile(const CString& face)
{
    const FontFile* primary = m_impl->Resolve(face).primary;
    return primary ? primary->path : std::string();
}
