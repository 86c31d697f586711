#include "TextPageQuestions.h"

#include "Messages.h"
#include "QtText.h"
#include "TextHelpers.h"

#include <QComboBox>
#include <QSignalBlocker>

void AddTextSizeItems(QComboBox* combo)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    for (const char16_t* size : {u"8(仅限英文)", u"12", u"16", u"24", u"32"})
        combo->addItem(ToQString(CString(size)));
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
