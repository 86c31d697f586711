/*
 * Looks texts up through one program-wide translator and falls back to the source text when none
 * is installed or it answers with an empty text.
 */
#include "TranslatedText.h"

#include <utility>

namespace {

// A function-local static, so it is constructed at first use, even during static initialization.
TextTranslator& Translator()
{
    static TextTranslator translator;
    return translator;
}

} // namespace

void SetTextTranslator(TextTranslator translator)
{
    Translator() = std::move(translator);
}

CString TranslatedText(const char* context, const char* sourceUtf8, const char* disambiguation)
{
    if (const TextTranslator& translator = Translator()) {
        CString text = translator(context, sourceUtf8, disambiguation);
        if (!text.IsEmpty())
            return text;
    }
    return CString::FromUtf8(sourceUtf8);
}
