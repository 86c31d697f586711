// Installed fonts as the language and font choosers see them.
#pragma once

#include "ByteArray.h"
#include "CString.h"

#include <vector>

// Adds every font family of the character set, each once and sorted, to
// `list` (only TrueType/OpenType outline faces when asked). The stored face
// names that the editor renders through its alias table ("宋体",
// "Microsoft Sans Serif", ...) are offered too when their stand-in family is
// installed for that character set.
void EnumFontsOfCharset(int charset, std::vector<CString>& list, bool trueTypeOnly);

// Empties `list` and adds the full names (name id 4) the face's naming table
// holds, in record order, repeats included.
void GetLocalizedFontNames(const CString& face, std::vector<CString>& list);
// The same from the bytes of a naming table: records whose string starts
// with a zero byte are passed over; platform 3 encoding 1 is UTF-16
// big-endian, anything else 8-bit text in the Chinese code page; a face
// starting with '@' puts '@' before each name. Records or strings outside
// the table are skipped.
std::vector<CString> FullNamesFromNameTable(const CByteArray& table, const CString& face);

// The entry to select for `face` among a chooser's entries: the first that
// begins with the face, else the first that begins with one of its full
// names, else 0.
int FindFontEntry(const std::vector<CString>& entries, const CString& face);
// As FindFontEntry for the face, then for the fallback face, else 0.
int FindFontEntryOrFallback(const std::vector<CString>& entries, const CString& face, const CString& fallback);
