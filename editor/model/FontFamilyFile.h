// The installed file of a font family, found by the family's name alone.
//
// fontconfig's matching ranks every installed font by the machine's own
// preferences; a compiled image must not depend on those. This finds the
// file whose family name is the one asked for and picks among that
// family's styles by a fixed rule.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

struct FontFamilyFile {
    std::string path;
    int index = 0; // the face inside a collection file
};

// The regular upright face of `family`: among the scalable faces whose
// family name is `family` (any of a face's names, compared as fontconfig
// compares family names), the upright one of the weight nearest regular and
// the width nearest normal, then the newest font version, then the lowest
// path and index. False when no installed face has that family name.
// Answers are kept between runs while fontconfig's configuration and font
// folders stay unchanged (FontFamilyCache.h), in the user's cache folder; a
// kept answer is used only while its font file is unchanged and still holds
// a face of the family.
// A caller that opens the face next passes its `library` and `checked`: the
// check of a kept answer then opens the face in `library` and hands it over
// in `*checked` (the caller's to close) instead of closing it, so the file
// is not opened twice. `*checked` is null when no face was opened for it.
bool FindFontFamilyFile(const std::string& family, FontFamilyFile& file, FT_Library library = nullptr,
                        FT_Face* checked = nullptr);

// Where the answers are kept: $XDG_CACHE_HOME/KQconfig/font-families, else
// ~/.cache/KQconfig/font-families; empty when that cache folder (or the
// home) is not an existing folder: a missing home is never made.
std::string DefaultFontFamilyCacheFile();
// Keeps the answers in `file` from now on (empty: keeps none) and forgets
// those read before; for tests.
void UseFontFamilyCacheFile(const std::string& file);
