/*
 * Fills the character size combo and asks before characters are lost, treating every answer but
 * Yes as a refusal.
 */
#include "TextPageQuestions.h"

#include "Messages.h"
#include "QtText.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

void AddTextSizeItems(QComboBox* combo)
{
    if (!combo)
        return;
    // The first item added to an empty combo becomes current, which would otherwise signal a
    // change nobody made.
    const QSignalBlocker blocker(combo);
    combo->addItem(QCoreApplication::translate("TextPageQuestions", "8(仅限英文)"));
    for (const char* size : {"12", "16", "24", "32"})
        combo->addItem(QString::fromLatin1(size));
}

bool AcceptLossOfWideChars(const CString& text, unsigned id)
{
    if (CountWideChars(text) == 0)
        return true;
    return ShowMessageId(id, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

bool AcceptCutTooWideText()
{
    return ShowMessageId(kIdsCutTooWideText, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}
