/*
 * Applies a text change and works out the change between two texts; applying the result of
 * ChangeBetween to `before` gives `after`.
 */
#include "TextChange.h"

#include <algorithm>

CString ChangedText(const CString& text, const TextChange& change)
{
    return text.Left(change.start) + change.inserted + text.Mid(change.start + change.removed);
}

TextChange ChangeBetween(const CString& before, const CString& after)
{
    const int shorter = std::min(before.GetLength(), after.GetLength());
    int start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    // The common end may not overlap the common start: "aa" to "aaa" gives start 2, end 0, removed
    // 0 and inserted "a".
    int end = 0;
    while (end < shorter - start && before[before.GetLength() - 1 - end] == after[after.GetLength() - 1 - end])
        ++end;
    return {start, before.GetLength() - start - end, after.Mid(start, after.GetLength() - start - end)};
}
