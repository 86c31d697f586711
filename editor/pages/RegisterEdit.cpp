/*
 * Lets RegisterEditChangeAccepted judge a change by the current text and settings.
 */
#include "RegisterEdit.h"

#include "DecimalTextRules.h"
#include "QtText.h"

bool CRegisterEdit::AcceptChange(TextChange& change)
{
    return RegisterEditChangeAccepted(FromQString(text()), change, m_nDecimalPlaces, m_bDigitsOnly);
}
