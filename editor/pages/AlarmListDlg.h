// CAlarmListDlg: the modeless dialog that edits the project's alarm table:
// the list of alarm entries (added, deleted and modified with the entry
// dialog CAlarmItemDlg) and the options of the panel's alarm display and
// history: font size, language and font of the texts, alarm screen,
// automatic pop-up, and the history kept over power loss with its area in
// the retentive registers.
//
// How the main frame uses it
// --------------------------
// The frame makes it once, with itself as the parent, and keeps it until the
// frame goes; it is hidden, never destroyed, between uses:
//     m_pAlarmList = new CAlarmListDlg(document, this);
// Command 32787 shows it (again) for the document and centres it on the
// parent each time; a dialog already on screen keeps its working copy:
//     m_pAlarmList->ShowForDocument(document);
// When the project closes the frame hides it and drops what it was editing
// (nothing is asked, nothing is written):
//     m_pAlarmList->OnProjectClosed();
// The row menu's Modify and Delete (commands 32854, 32855) run OnModify and
// OnDelete of the dialog, exactly as its buttons do.
//
// Each showing starts from the project: the dialog takes a working copy of
// the entries and the options. OK first checks that the kept history fits
// below RW 512 (string 105; then nothing is written and the dialog stays),
// then writes entries and options with one document edit (ChangeAlarms),
// hides and has the current screen's alarm lists repainted. Cancel (Esc, the
// close box) hides at once when no entry was added, deleted, modified or
// stripped, else it asks 61267 first.
#pragma once

#include "AlarmTable.h"
#include "ItemListButtons.h"
#include "NumberField.h"

#include <QDialog>

#include <functional>

class CKQ820Doc;
class CLangFontChooser;
class QCheckBox;
class QComboBox;
class QMenu;
class QTableWidget;

class CAlarmListDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 240;
    static constexpr int IDC_FONT_SIZE = 1203;
    static constexpr int IDC_LANGUAGE = 1206;
    static constexpr int IDC_LANGUAGE_SETTINGS = 1096;
    static constexpr int IDC_FONT = 1207;
    static constexpr int IDC_ALARM_SCREEN = 1204;
    static constexpr int IDC_AUTO_POPUP = 1169;
    static constexpr int IDC_POWER_FAIL_KEEP = 1170;
    static constexpr int IDC_HISTORY = 1173;
    static constexpr int IDC_SAVE_AREA = 1177;
    static constexpr int IDC_SAVE_AREA_SPIN = 1228;
    static constexpr int IDC_HISTORY_COUNT = 1178;
    static constexpr int IDC_HISTORY_COUNT_SPIN = 1229;
    static constexpr int IDC_LIST = 1198;
    static constexpr int IDC_ADD = ItemListButtons::IDC_ADD;
    static constexpr int IDC_DELETE = ItemListButtons::IDC_DELETE;
    static constexpr int IDC_MODIFY = ItemListButtons::IDC_MODIFY;
    static constexpr int IDC_OK = ItemListButtons::IDC_OK;
    static constexpr int IDR_ROW_MENU = 7244;

    CAlarmListDlg(CKQ820Doc& doc, QWidget* parent = nullptr);

    // Command 32787: edits the project of `doc` from now on; shows the
    // dialog (which loads the project unless it is already shown for it),
    // centres it on the parent and raises it.
    void ShowForDocument(CKQ820Doc& doc);
    // The project closes: hides the dialog without a question and drops the
    // working copy; nothing reaches the project.
    void OnProjectClosed();

    // The buttons, the list and the row menu.
    void OnAdd();
    void OnDelete();
    void OnModify();
    // A double click on row `row` (-1: off the rows, nothing happens).
    void OnListDblClk(int row);
    // A right click at the list's point `pos`: the row menu on a row.
    void OnListRClick(const QPoint& pos);
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    // What the dialog holds, for the frame and tests.
    const std::vector<CAlarmItem>& GetWorkingItems() const { return m_Work.m_Items; }
    bool IsChanged() const { return m_bChanged; }
    QTableWidget* GetList() const { return m_pList; }
    QMenu* GetRowMenu() const { return m_pRowMenu; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Showing: the working copy and the options from the project.
    void LoadFromProject();
    // The project's languages and the working copy's font in the chooser.
    void LoadLanguages();
    // Hiding: the rows and the working copy emptied.
    void DropWorkingCopy();
    void FillRows();
    int SelectedRow() const;
    // Runs the entry dialog; true on OK.
    bool RunItemDialog(QDialog& dialog);
    // The language and font combos are enabled unless the font size is the
    // 8-pixel one.
    void EnableLanguageAndFont(bool enable);

    // Option handlers (user actions only).
    void OnFontSizeChanged(int index);
    void OnLanguageChanged(int index);
    void OnFontChanged();
    void OnAlarmScreenChanged();
    void OnLanguagesEdited();
    void OnPowerFailKeepClicked();

    CKQ820Doc* m_pDoc;

    QComboBox* m_pFontSize = nullptr;
    CLangFontChooser* m_pChooser = nullptr; // language 1206, ".." 1096, font 1207
    QComboBox* m_pAlarmScreen = nullptr;
    QCheckBox* m_pAutoPopup = nullptr;
    QCheckBox* m_pPowerFailKeep = nullptr;
    QCheckBox* m_pHistory = nullptr;
    NumberField m_SaveArea;
    NumberField m_HistoryCount;
    QTableWidget* m_pList = nullptr;
    QMenu* m_pRowMenu = nullptr;

    // The working copy: its entries and its options as edited.
    CAlarmTable m_Work;
    int m_nLastFontSize = 1; // the font size index last accepted
    bool m_bChanged = false; // an entry was added, deleted, modified or stripped
};
