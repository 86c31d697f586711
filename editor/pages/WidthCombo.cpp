/*
 * Fills and adjusts the data width combo with its signals blocked, so callers learn that the third
 * row was removed from the return value alone.
 */
#include "WidthCombo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

void FillWidthCombo(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(QCoreApplication::translate("WidthCombo", "单字"));
    combo->addItem(QCoreApplication::translate("WidthCombo", "双字"));
}

bool ShowFourWordItem(QComboBox* combo, bool fourWords)
{
    const QSignalBlocker blocker(combo);
    if (fourWords) {
        // The row count tells whether "4WORD" is there, so FillWidthCombo must run first; repeated
        // calls change nothing.
        if (combo->count() < 3)
            combo->addItem(QStringLiteral("4WORD"));
        return false;
    }
    if (combo->count() < 3)
        return false;
    combo->removeItem(2);
    return true;
}
