// Test aid of the dialogs that hold an address pane: Enter and Escape
// pressed with the focus in each field of the pane, as rows of a table, and
// the addresses that open every field of the pane on the test catalogue
// (AddrFixture(false, {0}): protocol 40 on COM0).
#pragma once

#include "AddrPage.h"
#include "PageTestSupport.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <initializer_list>

// The fields of the pane the focus can be put in.
struct AddrPaneField {
    const char* name;
    int id;
};
inline constexpr AddrPaneField kAddrPaneFields[] = {
    {"port", CAddrPage::IDC_PORT},        {"station", CAddrPage::IDC_STATION}, {"type", CAddrPage::IDC_TYPE},
    {"index", CAddrPage::IDC_INDEX},      {"address", CAddrPage::IDC_ADDRESS}, {"bit", CAddrPage::IDC_BIT},
    {"encoding", CAddrPage::IDC_ENCODING}, {"count", CAddrPage::IDC_COUNT},
};

// The keys: Return and the keypad's Enter are OK, Escape is Cancel.
struct DialogKey {
    const char* name;
    Qt::Key key;
    bool ok;
};
inline constexpr DialogKey kDialogKeys[] = {
    {"Return", Qt::Key_Return, true}, {"Enter", Qt::Key_Enter, true}, {"Escape", Qt::Key_Escape, false}};

// The columns "field" (item id in the pane), "key" and "ok", and a row for
// each field of the pane but those in `without`, with each key.
inline void AddPaneKeyRows(std::initializer_list<int> without = {})
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ok");
    for (const AddrPaneField& field : kAddrPaneFields) {
        if (std::find(without.begin(), without.end(), field.id) != without.end())
            continue;
        for (const DialogKey& key : kDialogKeys)
            QTest::addRow("%s, %s", field.name, key.name) << field.id << int(key.key) << key.ok;
    }
}

// "C" on COM0: a word type with an index; its pane opens every field but
// the bit after the point.
inline CAddr IndexedWordOnCom0()
{
    CAddr addr;
    addr.Init(kAddrWord, true);
    addr.m_nPort = 0;
    addr.m_nStation = 3;
    addr.m_strRegName = u"C";
    addr.m_nAddress = 7;
    addr.m_nSubIndex = 2;
    return addr;
}

// The address whose pane opens field `id`: a panel bit for the bit after
// the point, else IndexedWordOnCom0.
inline CAddr AddrOpeningField(int id)
{
    return id == CAddrPage::IDC_BIT ? PanelAddr(u"LW.B", kAddrBit, 4, 3) : IndexedWordOnCom0();
}

// Hides the dialog when the test leaves, also when a check failed with the
// dialog still shown: hiding it takes the focus from the pane's field, which
// then writes its address, and that address is the dialog's own copy, gone
// before the dialog's base class hides it.
class HiddenOnExit {
public:
    explicit HiddenOnExit(QWidget& dialog) : m_dialog(dialog) {}
    ~HiddenOnExit() { m_dialog.hide(); }
    HiddenOnExit(const HiddenOnExit&) = delete;
    HiddenOnExit& operator=(const HiddenOnExit&) = delete;

private:
    QWidget& m_dialog;
};

// The user puts the focus in field `id` of the pane (shown in an active
// window) and presses `key` there.
inline void PressInPaneField(CAddrPage& pane, int id, Qt::Key key)
{
    QWidget* field = GetDlgItem(&pane, id);
    QVERIFY(field);
    QWidget* window = pane.window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY2(field->isEnabled() && field->isVisible(), "the field takes no focus");
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, key);
}
