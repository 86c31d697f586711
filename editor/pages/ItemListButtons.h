// The button row under the alarm list and the data-transfer list:
// "增  加", "删  除" and "修  改" on the left, "确  定" on the right.
#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

struct ItemListButtons {
    static constexpr int IDC_ADD = 1194;
    static constexpr int IDC_DELETE = 1195;
    static constexpr int IDC_MODIFY = 1196;
    static constexpr int IDC_OK = 1;

    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* ok = nullptr;
    QHBoxLayout* row = nullptr;
};

// The four buttons, children of `parent` with their dialog item ids, laid
// out in `row`; none of them is pressed by Enter unless made the default.
ItemListButtons MakeItemListButtons(QWidget* parent);
