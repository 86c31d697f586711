/*
 * Builds four push buttons and lines them up in a new row layout, returning both in one struct for
 * the caller to place.
 */
#include "ItemListButtons.h"

#include "NewDlgItem.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

ItemListButtons MakeItemListButtons(QWidget* parent)
{
    // The literals are marked for translation under the context that is looked up here, so the two
    // names must match.
    const auto make = [parent](int id, const char* text) {
        return NewDlgItem<QPushButton>(parent, id, QCoreApplication::translate("ItemListButtons", text));
    };
    ItemListButtons buttons;
    buttons.add = make(ItemListButtons::IDC_ADD, QT_TRANSLATE_NOOP("ItemListButtons", "增  加"));
    buttons.remove = make(ItemListButtons::IDC_DELETE, QT_TRANSLATE_NOOP("ItemListButtons", "删  除"));
    buttons.modify = make(ItemListButtons::IDC_MODIFY, QT_TRANSLATE_NOOP("ItemListButtons", "修  改"));
    buttons.ok = make(ItemListButtons::IDC_OK, QT_TRANSLATE_NOOP("ItemListButtons", "确  定"));
    buttons.row = new QHBoxLayout;
    for (QPushButton* button : {buttons.add, buttons.remove, buttons.modify, buttons.ok}) {
        button->setAutoDefault(false);
        buttons.row->addWidget(button);
        // The stretch after this button pushes the last one to the right edge.
        if (button == buttons.modify)
            buttons.row->addStretch(1);
    }
    return buttons;
}
