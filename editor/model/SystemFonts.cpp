#include "SystemFonts.h"

#include "CodePage.h"
#include "FaceAliases.h"
#include "FontFaceFile.h"
#include "FontFamilyFile.h"
#include "Languages.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TAGS_H
#include FT_TRUETYPE_TABLES_H

#include <set>
#include <string>

namespace {

// A family comes back once however many styles are installed, because the set merges them. It is
// empty when fontconfig cannot start.
std::set<std::string> InstalledFamilies(const char* fontLanguage, bool trueTypeOnly)
{
    std::set<std::string> families;
    if (!FcInit())
        return families;
    FcPattern* pattern = FcPatternCreate();
    // Without a language the pattern stays empty, and an empty pattern matches every font.
    if (fontLanguage && *fontLanguage)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(fontLanguage));
    // The returned patterns carry only the properties named here, so the format must be requested
    // to be tested below.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* format = nullptr;
            if (trueTypeOnly) {
                if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
                    continue;
                const std::string text = reinterpret_cast<const char*>(format);
                if (text != "TrueType" && text != "CFF")
                    continue;
            }
            // Index 0 takes a font's first family name only. The string belongs to the font set,
            // so it is copied before the set is destroyed.
            FcChar8* family = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                families.insert(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

// The caller must have checked that at + 1 lies inside the table. Bytes 01 02 give 258.
uint32_t BigEndian16(const CByteArray& bytes, size_t at)
{
    return (static_cast<uint32_t>(bytes[at]) << 8) | bytes[at + 1];
}

// An empty prefix matches nothing; otherwise an empty face would select the first entry.
bool StartsWithNoCase(const CString& text, const CString& prefix)
{
    return !prefix.IsEmpty() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

int FindByPrefix(const std::vector<CString>& entries, const CString& prefix)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (StartsWithNoCase(entries[i], prefix))
            return static_cast<int>(i);
    return -1;
}

// The entry for the face or one of its full names; -1 when none.
int FindFace(const std::vector<CString>& entries, const CString& face)
{
    const int direct = FindByPrefix(entries, face);
    if (direct >= 0)
        return direct;
    std::vector<CString> names;
    GetLocalizedFontNames(face, names);
    // The order of the names decides, not that of the entries: an entry matching the first name
    // wins over an earlier entry matching the second.
    for (const CString& name : names) {
        const int found = FindByPrefix(entries, name);
        if (found >= 0)
            return found;
    }
    return -1;
}

} // namespace

void EnumFontsOfCharset(int charset, std::vector<CString>& list, bool trueTypeOnly)
{
    const char* language = CharsetFontLanguage(charset);
    const std::set<std::string> families = InstalledFamilies(language, trueTypeOnly);
    std::set<CString> faces;
    for (const std::string& family : families)
        faces.insert(CString::FromUtf8(family));
    for (const FaceAlias& alias : FaceAliases()) {
        const bool servesCharset = !*language || !*alias.fontLanguage || std::string(alias.fontLanguage) == language;
        if (servesCharset && families.count(alias.family))
            faces.insert(CString(alias.storedName));
    }
    // Only the appended faces are sorted; entries already in the list keep their places.
    for (const CString& face : faces)
        if (std::find(list.begin(), list.end(), face) == list.end())
            list.push_back(face);
}

std::vector<CString> FullNamesFromNameTable(const CByteArray& table, const CString& face)
{
    std::vector<CString> names;
    // The header takes six bytes: format, record count and the offset of the string storage.
    if (table.size() < 6)
        return names;
    const uint32_t count = BigEndian16(table, 2);
    const uint32_t storage = BigEndian16(table, 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 6 + static_cast<size_t>(i) * 12;
        if (record + 12 > table.size())
            break;
        const uint32_t platform = BigEndian16(table, record);
        const uint32_t encoding = BigEndian16(table, record + 2);
        const uint32_t nameId = BigEndian16(table, record + 6);
        const uint32_t length = BigEndian16(table, record + 8);
        // String offsets count from the storage area: storage 30 and record offset 10 put the
        // string at byte 40.
        const size_t offset = storage + BigEndian16(table, record + 10);
        // The range test must come before the first byte is read. The zero test also drops UTF-16
        // names that begin with a Latin letter, as A is stored 00 41.
        if (nameId != 4 || length == 0 || offset + length > table.size() || table[offset] == 0)
            continue;
        CString name;
        if (platform == 3 && encoding == 1) {
            std::u16string units;
            // An odd last byte is ignored: length 5 gives two units.
            for (size_t k = 0; k + 1 < length; k += 2)
                units += static_cast<char16_t>(BigEndian16(table, offset + k));
            name = CString(units);
        } else {
            name = DecodeCodePage(std::string(table.begin() + static_cast<std::ptrdiff_t>(offset),
                                              table.begin() + static_cast<std::ptrdiff_t>(offset + length)),
                                  kChineseCodePage);
        }
        if (!face.IsEmpty() && face[0] == u'@')
            name = u"@" + name;
        names.push_back(name);
    }
    return names;
}

void GetLocalizedFontNames(const CString& face, std::vector<CString>& list)
{
    list.clear();
    // The '@' is not part of the family name, so it is removed for the lookup;
    // FullNamesFromNameTable puts it back.
    const std::string family = ResolveFaceFamily(!face.IsEmpty() && face[0] == u'@' ? face.Mid(1) : face);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        library = nullptr;
    FontFamilyFile found;
    FT_Face ft = nullptr; // the search hands over the face it opened to check a kept answer
    const bool installed = FindFontFamilyFile(family, found, library, &ft);
    // The file is opened only when the search did not hand over a face already.
    if (installed && !ft && library && OpenFontFace(library, found.path, found.index, &ft) != 0)
        ft = nullptr;
    CByteArray table;
    if (ft) {
        FT_ULong length = 0;
        // The first call, without a buffer, only asks for the length. A table of 1 MiB or more is
        // not read and yields no names.
        if (FT_Load_Sfnt_Table(ft, TTAG_name, 0, nullptr, &length) == 0 && length > 0 && length < (1u << 20)) {
            table.resize(length);
            if (FT_Load_Sfnt_Table(ft, TTAG_name, 0, table.data(), &length) != 0)
                table.clear();
        }
        // The face is released before its library, since closing the library destroys the faces
        // still open in it.
        FT_Done_Face(ft);
    }
    if (library)
        FT_Done_FreeType(library);
    if (!installed)
        return; // the face is not installed
    list = FullNamesFromNameTable(table, face);
}

int FindFontEntry(const std::vector<CString>& entries, const CString& face)
{
    // The result 0 can mean a match or no match, and it is returned for an empty list too.
    const int found = FindFace(entries, face);
    return found >= 0 ? found : 0;
}

int FindFontEntryOrFallback(const std::vector<CString>& entries, const CString& face, const CString& fallback)
{
    int found = FindFace(entries, face);
    // The fallback is tried only after the face's own full names have failed as well.
    if (found < 0)
        found = FindFace(entries, fallback);
    return found >= 0 ? found : 0;
}
