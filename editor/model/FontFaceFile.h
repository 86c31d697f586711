// Font files opened without trusting the path that names them.
//
// A path can name anything: a named pipe or a device would block FreeType's
// own open for ever, and a kept answer may name a file that is now another
// font. Faces are therefore opened from a descriptor that was opened
// without waiting and found to be a regular file.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

// Opens face `index` of the regular file at `path` into `face`. Anything
// else (a missing file, a named pipe, a device, a folder, an empty file)
// is refused at once with an error. `state`, when given, receives the
// opened file's state in the form FileStateText writes (FontFamilyCache.h).
// The file stays mapped until FT_Done_Face.
FT_Error OpenFontFace(FT_Library library, const std::string& path, long index, FT_Face* face,
                      std::string* state = nullptr);

// True when `family` is one of the face's family names (the naming
// table's family, typographic family and WWS family names, or FreeType's
// family name) as fontconfig compares family names: without regard to
// case and blanks.
bool FaceHasFamily(FT_Face face, const std::string& family);
