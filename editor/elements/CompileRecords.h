// The compile operations that store shared records in the panel image: the
// bitmaps, glyphs and texts the elements and the alarm table refer to, and
// indexed tables of such records. Each record is kept once per image under
// its key in the compile dictionaries (CompileDict.h): an operation finds a
// stored one again or appends it and remembers it. Each returns the absolute
// offset of the record it stored or found again, 0 when nothing could be
// stored.
#pragma once

#include "ByteArray.h"
#include "CString.h"

#include <cstdint>
#include <functional>

class CCompileKey;

// Modes of the text compile operations: which heights use the dot fonts.
inline constexpr int kGlyphModeFont = 1; // 8 pixels only
inline constexpr int kGlyphModeDot = 2;  // 8, 12 and 16 pixels
// Whether a text of that pixel height uses the built-in dot fonts rather
// than a system font: mode 1 at 8 pixels; mode 2 at 8, 12 and 16.
bool UsesDotGlyphs(int pixelHeight, int mode);

// Appends an indexed table of `count` entries (cut to 0..255): the count
// and zero offsets, then patched with `entry`(image, i) for each entry.
uint32_t AppendIndexedTable(CByteArray& image, int count, const std::function<uint32_t(CByteArray&, int)>& entry);
// An indexed table under `key` in GetCompileState().g_CompileDict2: found
// again, or appended as AppendIndexedTable does and remembered.
uint32_t CompileIndexedTable(CByteArray& image, const CCompileKey& key, int count,
                             const std::function<uint32_t(CByteArray&, int)>& entry);
uint32_t CompileBitmapFile(CByteArray& image, const CString& path);
uint32_t CompileBitmapFileAsChar(CByteArray& image, const CString& path);
uint32_t CompileFontChar(CByteArray& image, char16_t character, const CString& face, int pixelHeight, int mode);
uint32_t CompileText(CByteArray& image, const CString& text, const CString& face, int pixelHeight, int mode);
uint32_t CompileTextCharList(CByteArray& image, const CString& text, const CString& face, int pixelHeight, int mode);
// Reads a 1-bit bitmap file into record rows. On failure shows why in a
// message naming the file and returns false.
bool LoadSingleColorBitmap(const CString& path, uint16_t& width, uint16_t& height, int& size, CByteArray& rows);
