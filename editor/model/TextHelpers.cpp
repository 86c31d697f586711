/*
 * Trims, measures, filters and converts text for the editor. The trimming functions share one set
 * of blanks, and the resource functions use a loaded string as their format. Counting goes by
 * UTF-16 unit, so a character stored as a surrogate pair counts as two wide ones.
 */
#include "TextHelpers.h"

#include "StringTable.h"
#include "ValueText.h"

namespace {

// Tabs and line breaks are not in the set, so trimming stops at them.
constexpr char16_t kBlanks[] = u" \u3000";

} // namespace

CString TrimLeftAll(const CString& text)
{
    CString result = text;
    result.TrimLeft(kBlanks);
    return result;
}

CString TrimRightAll(const CString& text)
{
    CString result = text;
    result.TrimRight(kBlanks);
    return result;
}

CString TrimAll(const CString& text)
{
    CString result = text;
    result.Trim(kBlanks);
    return result;
}

bool EndsWith(const CString& text, const CString& suffix, bool ignoreCase)
{
    // An empty suffix passes this test and matches every text.
    if (suffix.GetLength() > text.GetLength())
        return false;
    const CString tail = text.Right(suffix.GetLength());
    return ignoreCase ? tail.CompareNoCase(suffix) == 0 : tail == suffix;
}

CString IntToString(int value)
{
    return CString::Format(u"%d", value);
}

int StringToIntDef(const CString& text, int defaultValue)
{
    // Only an empty text gives the default; a text of blanks still goes to the parser.
    return text.IsEmpty() ? defaultValue : ParseLong32(text, 10);
}

CString LoadResString(unsigned id)
{
    return LoadStringId(id);
}

CString FormatResString(unsigned id, int value)
{
    return CString::Format(LoadStringId(id), value);
}

CString FormatResStringSz(unsigned id, const CString& text)
{
    return CString::Format(LoadStringId(id), text);
}

CString FormatResStringIntSz(unsigned id, int value, const CString& text)
{
    // The loaded text must take the number first and the text second.
    return CString::Format(LoadStringId(id), value, text);
}

void CountAsciiAndWide(const CString& text, int& ascii, int& wide)
{
    ascii = 0;
    wide = 0;
    for (char16_t ch : text.Str())
        ++(ch < 128 ? ascii : wide);
}

int CountWideChars(const CString& text)
{
    int ascii = 0;
    int wide = 0;
    CountAsciiAndWide(text, ascii, wide);
    return wide;
}

bool IsPrintableAscii(char16_t ch)
{
    return ch >= 32 && ch <= 126;
}

CString KeepPrintableAscii(const CString& text)
{
    std::u16string kept;
    for (char16_t ch : text.Str())
        if (IsPrintableAscii(ch))
            kept += ch;
    return CString(std::move(kept));
}

int GetTextCellWidth(const CString& text)
{
    int cells = 0;
    // A surrogate pair therefore takes four cells.
    for (char16_t ch : text.Str())
        cells += ch > 127 ? 2 : 1;
    return cells;
}
