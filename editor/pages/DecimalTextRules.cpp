#include "DecimalTextRules.h"

CString TrimTrailingZeros(const CString& text)
{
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

bool RegisterEditTextAccepted(const CString& text, int decimalPlaces, bool digitsOnly)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!RegisterEditAccepts(text.Left(i), i, text[i], decimalPlaces, digitsOnly))
            return false;
    return true;
}
