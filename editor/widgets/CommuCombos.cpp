/*
 * Fills the four serial-setting combos from their text tables through one shared routine, so null,
 * clearing and selection are handled alike.
 */
#include "CommuCombos.h"

#include "CommuUtils.h"
#include "QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

void FillInOrder(QComboBox* combo, const std::vector<CString>& texts)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const CString& text : texts)
        combo->addItem(ToQString(text));
    // An empty table leaves no selection; the blocker still holds here.
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

namespace CommuUtils {

void FillBaudRateCombo(QComboBox* combo)
{
    FillInOrder(combo, BaudRateTexts());
}

void FillDataBitCombo(QComboBox* combo)
{
    FillInOrder(combo, DataBitTexts());
}

void FillStopBitCombo(QComboBox* combo)
{
    FillInOrder(combo, StopBitTexts());
}

void FillVerifyBitCombo(QComboBox* combo)
{
    FillInOrder(combo, VerifyBitTexts());
}

} // namespace CommuUtils
