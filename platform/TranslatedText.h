// Texts of the interface in the user's language. The Chinese texts written in
// the code are the source texts; a translator installed by the program (Qt's,
// through the Qt glue) gives them in the language of the loaded set. Without
// one, the source text is the text shown.
#pragma once

#include "CString.h"

#include <functional>

// Marks a literal as translatable under `context` where it is not translated
// at once (a table of texts); the translation tools collect it from here.
#define KQ_TRANSLATE_NOOP(context, text) text
// The same for a text that stands for two things in one context: the
// disambiguation tells them apart (give it again to TranslatedText).
#define KQ_TRANSLATE_NOOP3(context, text, disambiguation) text

// Gives the text of `source` (UTF-8; `disambiguation` null or telling two
// equal sources apart) in the interface language, or an empty text when it
// has none.
using TextTranslator = std::function<CString(const char* context, const char* source, const char* disambiguation)>;

// Installs the program's translator; an empty one leaves the source texts.
void SetTextTranslator(TextTranslator translator);

// `sourceUtf8` in the interface language (the source text itself when no
// translation is known).
CString TranslatedText(const char* context, const char* sourceUtf8, const char* disambiguation = nullptr);
