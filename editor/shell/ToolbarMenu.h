// The menu bar's pop-ups with the pictures of the main toolbar: once, when a
// menu is first opened, every item of every pop-up (nested ones too) is
// recorded with its text, its command id and the index of the main
// toolbar's button with the same command (-1 when none; separators have
// id 0), and an item with such a button shows the button's picture. Qt
// greys the picture of a disabled item as it greys the text; the rest of
// the drawing (the highlight of the selected item, separators, the text) is
// the menu style's.
#pragma once

#include "CString.h"

#include <vector>

class QMenu;
class QMenuBar;

struct ToolbarMenuItem {
    CString text;
    unsigned id = 0;
    int image = -1; // index of the main toolbar's image; -1 none
};

class CToolbarMenu {
public:
    // Records and converts every item of the bar's pop-ups; only the first
    // call does anything.
    void Convert(QMenuBar& bar);
    bool IsConverted() const { return m_bConverted; }
    const std::vector<ToolbarMenuItem>& Items() const { return m_Items; }

private:
    void ConvertMenu(QMenu& menu);

    bool m_bConverted = false;
    std::vector<ToolbarMenuItem> m_Items;
};
