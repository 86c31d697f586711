// Texts of the user interface by id. The Chinese texts are compiled in; an
// English table file beside the program ("strings-en.txt") replaces them
// when it is present.
//
// The file holds one text per line: the decimal id, a tab, the text in UTF-8,
// with "\n", "\t" and "\\" as escapes. Lines starting with '#' are comments.
#pragma once

#include "CString.h"

// The text of `id`; empty when no table knows it.
CString LoadStringId(unsigned id);

// Uses the table file at `path` instead of the one beside the program (an
// empty path turns the file off: compiled-in texts only). For tests.
void SetStringTableFile(const CString& path);
// Goes back to the table file beside the program (read again on next use).
void UseProgramFolderStringTable();
// Whether a table file replaces the compiled-in Chinese texts (another
// language is in use).
bool IsStringTableReplaced();
