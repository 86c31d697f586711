// Languages the editor knows by their Windows language id (LANGID), as
// projects store them: names, character sets, the system default, and the
// font languages fontconfig uses for each character set.
#pragma once

#include "CString.h"

#include <cstdint>
#include <map>

// The default language of this user, from the locale environment (LC_ALL,
// LC_MESSAGES, LANG); English (United States) when it names none we know.
uint16_t GetSystemDefaultLangId();
// Fixes the default language in the editor context (tests); 0 goes back to
// the environment.
void SetSystemDefaultLangIdForTests(uint16_t langId);

// The face new languages get: always "Microsoft Sans Serif".
CString GetDefaultFontName(uint16_t langId);

// The language's name as the editor shows it; empty for an unknown id.
CString GetLanguageName(uint16_t langId);

// Name -> LANGID for every language the system offers (the editor's own
// table: every locale a Linux system can install), each id once.
void FillLocaleLanguageMap(std::map<CString, uint16_t>& map);
// The same for the keyboard languages: the system default language and
// English (United States), as a desktop without layout information offers.
void FillKeyboardLanguageMap(std::map<CString, uint16_t>& map);
// Reads a locale id text of 8 hexadecimal digits: without its first two
// digits, its low 16 bits are the LANGID.
uint16_t LangIdFromLocaleIdText(const CString& localeId);

// The character set of the primary language (low 10 bits of the LANGID).
int LangIdToCharset(uint16_t langId);
// The fontconfig language that stands for a character set; empty for the
// default character set (1), which means every font.
const char* CharsetFontLanguage(int charset);
