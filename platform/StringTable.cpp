#include "StringTable.h"

#include "TranslatedText.h"

namespace {

struct Entry {
    unsigned id;
    const char* text; // UTF-8
};

// Chinese texts of the user interface, sorted by id.
const Entry kChineseTexts[] = {
#include "StringsZh.inc"
};

} // namespace

CString LoadStringId(unsigned id)
{
    for (const auto& entry : kChineseTexts)
        if (entry.id == id)
            return TranslatedText("StringTable", entry.text);
    return CString();
}
