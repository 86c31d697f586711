// CDisabledItemCombo: a drop-down list whose items can be disabled. Bit 0 of
// an item's data (Qt::UserRole) says it can be chosen; an item without that
// bit is drawn grey and cannot be chosen by keys, typing or clicks. The arrow
// keys skip to the next enabled item, Home and End go to the first and last
// enabled item, Page Up and Page Down do nothing. A choice made with the keys
// is told like any user choice (activated), so the host never shows a value
// it did not store.
#pragma once

#include <QComboBox>

class CDisabledItemCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CDisabledItemCombo(QWidget* parent = nullptr);

    // True for an index outside the list, else bit 0 of the item's data.
    virtual bool IsItemEnabled(int index) const;
    // Sets the data of an existing item; another index changes nothing.
    void SetItemFlags(int index, int flags);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Selects `index` (when it is an item) as the user's choice.
    void ChooseItem(int index);
    // The nearest enabled item from `from` on in steps of `step` (+1 or -1);
    // -1 when none.
    int FindEnabled(int from, int step) const;
    // The item the character selects: the next one whose text begins with
    // it, after the current one and round again.
    int FindByFirstCharacter(const QString& character) const;
    // Keeps each item's enabled flag (which the list and its clicks obey)
    // in step with its data.
    void SyncItemFlags(int first, int last);
};
