#include "FreeTypeFontEngine.h"

#include "CharBitmap.h"
#include "FaceAliases.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace {

// At most this many installed faces are tried for a missing character.
constexpr int kMaxCandidates = 40;

struct FontFile {
    std::string path;
    int index = 0;
    FcCharSet* charset = nullptr; // owned copy
    FT_Face face = nullptr;       // opened on first use
    bool failed = false;
};

struct Cell {
    int ascent = 0;
    int height = 0;
};

std::vector<char32_t> CodePoints(const CString& text)
{
    std::vector<char32_t> points;
    const std::u16string& units = text.Str();
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        points.push_back(c);
    }
    return points;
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
    std::vector<std::unique_ptr<FontFile>> files;      // every face ever resolved
    std::map<std::string, std::vector<FontFile*>> families; // family -> candidates, best first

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

    FontFile* FileFor(const std::string& path, int index, const FcCharSet* charset)
    {
        for (auto& file : files)
            if (file->path == path && file->index == index)
                return file.get();
        auto file = std::make_unique<FontFile>();
        file->path = path;
        file->index = index;
        file->charset = charset ? FcCharSetCopy(const_cast<FcCharSet*>(charset)) : nullptr;
        files.push_back(std::move(file));
        return files.back().get();
    }

    const std::vector<FontFile*>& Candidates(const CString& face)
    {
        const std::string family = ResolveFaceFamily(face);
        auto known = families.find(family);
        if (known != families.end())
            return known->second;
        std::vector<FontFile*>& list = families[family];
        if (family.empty() || !FcInit())
            return list;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        if (set) {
            for (int i = 0; i < set->nfont && static_cast<int>(list.size()) < kMaxCandidates; ++i) {
                FcChar8* path = nullptr;
                int index = 0;
                FcBool scalable = FcFalse;
                FcCharSet* charset = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch)
                    continue;
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
                if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
                    continue;
                FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset);
                list.push_back(FileFor(reinterpret_cast<const char*>(path), index, charset));
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        return list;
    }

    FT_Face Open(FontFile& file)
    {
        if (!file.face && !file.failed) {
            if (!library && FT_Init_FreeType(&library) != 0) {
                library = nullptr;
                file.failed = true;
                return nullptr;
            }
            if (FT_New_Face(library, file.path.c_str(), file.index, &file.face) != 0) {
                file.face = nullptr;
                file.failed = true;
            }
        }
        return file.face;
    }

    // The primary face, sized; null when it cannot be made.
    FontFile* Primary(const CString& face, int pixels)
    {
        if (pixels <= 0)
            return nullptr;
        for (FontFile* file : Candidates(face)) {
            FT_Face ft = Open(*file);
            if (ft && FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) == 0)
                return file;
        }
        return nullptr;
    }

    // The face that draws `c`: the primary when it has the character, else
    // the first candidate that does; the primary (its missing-glyph shape)
    // when none has it.
    FT_Face FaceFor(const CString& face, FontFile* primary, char32_t c, int pixels)
    {
        if (FT_Get_Char_Index(primary->face, c) != 0)
            return primary->face;
        for (FontFile* file : Candidates(face)) {
            if (file == primary || !file->charset || !FcCharSetHasChar(file->charset, c))
                continue;
            FT_Face ft = Open(*file);
            if (ft && FT_Get_Char_Index(ft, c) != 0 && FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) == 0)
                return ft;
        }
        return primary->face;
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

    static bool LoadGlyph(FT_Face face, char32_t c, bool render)
    {
        const FT_Int32 flags = FT_LOAD_TARGET_MONO | (render ? FT_LOAD_RENDER : 0);
        return FT_Load_Char(face, c, flags) == 0;
    }

    static int Advance(FT_Face face)
    {
        return static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
};

FreeTypeFontEngine::FreeTypeFontEngine() : m_impl(std::make_unique<Impl>()) {}

FreeTypeFontEngine::~FreeTypeFontEngine() = default;

bool FreeTypeFontEngine::CanCreate(const CString& face, int pointTenths)
{
    return m_impl->Primary(face, PointTenthsToPixels(pointTenths)) != nullptr;
}

bool FreeTypeFontEngine::Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent)
{
    const int pixels = PointTenthsToPixels(pointTenths);
    FontFile* primary = m_impl->Primary(face, pixels);
    if (!primary)
        return false;
    extent.cy = Impl::CellOf(face, primary->face, pixels).height;
    extent.cx = 0;
    for (char32_t c : CodePoints(text)) {
        FT_Face ft = m_impl->FaceFor(face, primary, c, pixels);
        if (Impl::LoadGlyph(ft, c, false))
            extent.cx += Impl::Advance(ft);
    }
    return true;
}

bool FreeTypeFontEngine::Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box)
{
    const int pixels = PointTenthsToPixels(pointTenths);
    FontFile* primary = m_impl->Primary(face, pixels);
    const std::vector<char32_t> points = CodePoints(character);
    if (!primary || points.empty())
        return false;
    const int baseline = Impl::CellOf(face, primary->face, pixels).ascent;
    FT_Face ft = m_impl->FaceFor(face, primary, points[0], pixels);
    if (!Impl::LoadGlyph(ft, points[0], true))
        return false;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int left = ft->glyph->bitmap_left;
    const int top = baseline - ft->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            bool lit = false;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                lit = (line[column / 8] & (0x80 >> (column % 8))) != 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                lit = line[column] >= 128;
            if (lit)
                box.SetPixel(left + static_cast<int>(column), top + static_cast<int>(row));
        }
    }
    return true;
}

std::string FreeTypeFontEngine::PrimaryFile(const CString& face)
{
    const auto& candidates = m_impl->Candidates(face);
    return candidates.empty() ? std::string() : candidates.front()->path;
}
