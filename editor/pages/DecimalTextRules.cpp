/*
 * Trims decimal texts and decides which edits of a decimal field may stand. RegisterEditAccepts
 * judges one character at a caret position; the text check replays a whole text through it, and
 * the change check uses both, first for each inserted character and then for the result.
 */
#include "DecimalTextRules.h"

CString TrimTrailingZeros(const CString& text)
{
    // Without this test "100" would lose its zeros and become "1".
    if (text.Find(u'.') < 0)
        return text;
    CString trimmed = text;
    trimmed.TrimRight(u"0");
    const int last = trimmed.GetLength() - 1;
    return last >= 0 && trimmed[last] == u'.' ? trimmed.Left(last) : trimmed;
}

CString TruncateAtPoint(const CString& text)
{
    const int point = text.Find(u'.');
    return point < 0 ? text : text.Left(point);
}

bool RegisterEditAccepts(const CString& text, int caret, char16_t ch, int decimalPlaces, bool digitsOnly)
{
    if (ch == u'\b')
        return true;
    const int point = text.Find(u'.');
    const bool leadingMinus = text.GetLength() > 0 && text[0] == u'-';
    // With two places, "1.25" refuses a digit at caret 4, since 4 - 1 - 1 = 2 is not below 2, but
    // takes one at caret 1, before the point.
    if (ch >= u'0' && ch <= u'9')
        return !(caret == 0 && leadingMinus) &&
               (point < 0 || caret <= point || text.GetLength() - point - 1 < decimalPlaces);
    if (digitsOnly)
        return false;
    if (ch == u'-')
        return caret == 0 && !leadingMinus;
    if (ch == u'.')
        return decimalPlaces != 0 && point < 0 && caret != 0 && !(caret == 1 && leadingMinus);
    return false;
}

namespace {

// Whether each character of `text` is accepted typed from the left.
bool TypedFromTheLeft(const CString& text, int decimalPlaces, bool digitsOnly)
{
    // Backspace is refused separately because RegisterEditAccepts lets it through.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == u'\b' || !RegisterEditAccepts(text.Left(i), i, text[i], decimalPlaces, digitsOnly))
            return false;
    return true;
}

} // namespace

bool RegisterEditTextAccepted(const CString& text, int decimalPlaces, bool digitsOnly)
{
    const int point = text.Find(u'.');
    if (point < 0)
        return TypedFromTheLeft(text, decimalPlaces, digitsOnly);
    // Only the first point is taken out. "1.2.3" leaves "12.3", which already has a point, so the
    // final check refuses it.
    const CString withoutPoint = text.Left(point) + text.Mid(point + 1);
    return TypedFromTheLeft(withoutPoint, decimalPlaces, digitsOnly) &&
           RegisterEditAccepts(withoutPoint, point, u'.', decimalPlaces, digitsOnly);
}

bool RegisterEditChangeAccepted(const CString& text, const TextChange& change, int decimalPlaces, bool digitsOnly)
{
    CString made = ChangedText(text, {change.start, change.removed, {}});
    // Each accepted character is put in before the next is judged, so a pasted second point or
    // minus is caught.
    for (int i = 0; i < change.inserted.GetLength(); ++i) {
        const char16_t ch = change.inserted[i];
        if (ch == u'\b' || !RegisterEditAccepts(made, change.start + i, ch, decimalPlaces, digitsOnly))
            return false;
        made = ChangedText(made, {change.start + i, 0, CString(ch)});
    }
    if (RegisterEditTextAccepted(made, decimalPlaces, digitsOnly))
        return true;
    // Removing the "1" from "1.5" gives ".5" and is refused, because "1.5" itself could have been
    // typed.
    return change.inserted.IsEmpty() && !RegisterEditTextAccepted(text, decimalPlaces, digitsOnly);
}
