#include "ItemListButtons.h"

#include "NewDlgItem.h"

#include <QHBoxLayout>
#include <QPushButton>

ItemListButtons MakeItemListButtons(QWidget* parent)
{
    ItemListButtons buttons;
    buttons.add = NewDlgItem<QPushButton>(parent, ItemListButtons::IDC_ADD, QStringLiteral("增  加"));
    buttons.remove = NewDlgItem<QPushButton>(parent, ItemListButtons::IDC_DELETE, QStringLiteral("删  除"));
    buttons.modify = NewDlgItem<QPushButton>(parent, ItemListButtons::IDC_MODIFY, QStringLiteral("修  改"));
    buttons.ok = NewDlgItem<QPushButton>(parent, ItemListButtons::IDC_OK, QStringLiteral("确  定"));
    buttons.row = new QHBoxLayout;
    for (QPushButton* button : {buttons.add, buttons.remove, buttons.modify, buttons.ok}) {
        button->setAutoDefault(false);
        buttons.row->addWidget(button);
        if (button == buttons.modify)
            buttons.row->addStretch(1);
    }
    return buttons;
}
