#include "ToolbarMenu.h"

#include "CommandIds.h"
#include "CommandTable.h"
#include "QtText.h"
#include "ShellImages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void CToolbarMenu::Convert(QMenuBar& bar)
{
    if (m_bConverted)
        return;
    m_bConverted = true;
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu())
            ConvertMenu(*menu);
}

void CToolbarMenu::ConvertMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* nested = action->menu()) {
            ConvertMenu(*nested);
            continue;
        }
        ToolbarMenuItem item;
        if (!action->isSeparator()) {
            item.text = FromQString(action->text());
            item.id = action->data().toUInt();
            item.image = ToolBarImageIndex(kMainToolBar, item.id);
        }
        // The main toolbar's picture; "about" is on no toolbar but always
        // has a picture (the desktop's, or ours where the theme has none).
        const bool picture = item.image >= 0 || item.id == ID_APP_ABOUT;
        action->setIconVisibleInMenu(picture);
        m_Items.push_back(std::move(item));
    }
}
