/*
 * Edits a project's alarm table through the working copy m_Work, which a showing fills and a
 * hiding empties of its entries. The list handlers change m_Work.m_Items and let FillRows rebuild
 * the table, so a list row is also the index of its entry. Most options go into m_Work as soon as
 * the user changes them; the save area and the history count stay in their edits until OnOK parses
 * them. OnOK alone writes to the project, and it must do so before hide(), because hiding clears
 * the entries. The font size also drives the editor-wide English-only flag that the entry dialog
 * obeys.
 */
#include "AlarmListDlg.h"

#include "AlarmDialogRules.h"
#include "AlarmItemDlg.h"
#include "ComboHelpers.h"
#include "EditorState.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "ItemListButtons.h"
#include "ItemListSteps.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LangFontChooser.h"
#include "Messages.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "QtText.h"
#include "SubDialogs.h"
#include "TextHelpers.h"
#include "TextPageQuestions.h"
#include "ValueText.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The first of four consecutive column titles: the constructor adds 0 to 3, so 61256 to 61259 are
// taken and the confirmation caption follows at 61260.
constexpr unsigned kIdsColumnIndex = 61256;
constexpr unsigned kIdsConfirmCaption = 61260;
constexpr unsigned kIdsConfirmDelete = 61261;
constexpr unsigned kIdsAlarmExists = 61266;
constexpr unsigned kIdsDiscardChanges = 61267;
constexpr int kColumnWidths[4] = {50, 50, 80, 400};
constexpr int kSaveAreaMax = 511;
constexpr int kHistoryCountMax = 60;

// The combo is made without a parent; the layout it is put into gives it one. Its items come
// later, so its width is set to follow its contents.
QComboBox* NewCombo(int id)
{
    auto* combo = new QComboBox;
    SetDlgItemId(combo, id);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QCheckBox* NewCheck(const QString& text, int id)
{
    auto* check = new QCheckBox(text);
    SetDlgItemId(check, id);
    return check;
}

// Only an explicit Yes returns true; every other answer leaves the entries or the unsaved work
// alone.
bool AskYesNo(unsigned id)
{
    return ShowMessage(LoadResString(id), MessageButtons::YesNo, MessageIcon::Question,
                       LoadResString(kIdsConfirmCaption), MessageAnswer::No)
           == MessageAnswer::Yes;
}

} // namespace

// Builds the controls and connections only; no project data is read until the first showEvent.
CAlarmListDlg::CAlarmListDlg(CKQ820Doc& doc, QWidget* parent) : QDialog(parent), m_pDoc(&doc)
{
    setWindowTitle(tr("报警列表"));
    setModal(false);

    auto* options = new QGroupBox(tr("设置"));
    auto* grid = new QGridLayout(options);
    grid->addWidget(new QLabel(tr("字号:")), 0, 0);
    m_pFontSize = NewCombo(IDC_FONT_SIZE);
    AddTextSizeItems(m_pFontSize);
    grid->addWidget(m_pFontSize, 0, 1);
    grid->addWidget(new QLabel(tr("语言:")), 0, 2);
    m_pChooser = new CLangFontChooser(this, IDC_LANGUAGE, IDC_LANGUAGE_SETTINGS, IDC_FONT);
    auto* languageRow = new QHBoxLayout;
    m_pChooser->GetLanguageCombo()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    languageRow->addWidget(m_pChooser->GetLanguageCombo(), 1);
    languageRow->addWidget(m_pChooser->GetSettingsButton());
    grid->addLayout(languageRow, 0, 3);
    grid->addWidget(new QLabel(tr("字体:")), 0, 4);
    grid->addWidget(m_pChooser->GetFaceCombo(), 0, 5);

    grid->addWidget(new QLabel(tr("ALM画面:")), 1, 0);
    m_pAlarmScreen = NewCombo(IDC_ALARM_SCREEN);
    grid->addWidget(m_pAlarmScreen, 1, 1);
    m_pAutoPopup = NewCheck(tr("自动弹出报警窗口"), IDC_AUTO_POPUP);
    grid->addWidget(m_pAutoPopup, 1, 2, 1, 2);
    m_pHistory = NewCheck(tr("记录历史报警"), IDC_HISTORY);
    m_pHistory->hide(); // always on; kept for the table's flag
    grid->addWidget(m_pHistory, 1, 4, 1, 2);

    m_pPowerFailKeep = NewCheck(tr("掉电保存历史报警"), IDC_POWER_FAIL_KEEP);
    grid->addWidget(m_pPowerFailKeep, 2, 0, 1, 2);
    auto* historyRow = new QGridLayout;
    m_SaveArea = AddNumberField(*historyRow, 0, tr("保存区域 RW:"), IDC_SAVE_AREA, IDC_SAVE_AREA_SPIN);
    m_HistoryCount =
        AddNumberField(*historyRow, 1, tr("保存历史报警个数："), IDC_HISTORY_COUNT, IDC_HISTORY_COUNT_SPIN);
    m_SaveArea.Setup({0, kSaveAreaMax});
    m_HistoryCount.Setup({1, kHistoryCountMax});
    grid->addLayout(historyRow, 2, 2, 1, 4);

    m_pList = new QTableWidget(0, 4);
    SetDlgItemId(m_pList, IDC_LIST);
    QStringList headers;
    for (unsigned i = 0; i < 4; ++i)
        headers << ToQString(LoadResString(kIdsColumnIndex + i));
    m_pList->setHorizontalHeaderLabels(headers);
    // Each column as wide as the list's width for it, or wider where its
    // title needs more (a longer language).
    for (int i = 0; i < 4; ++i)
        m_pList->setColumnWidth(i, std::max(kColumnWidths[i], m_pList->horizontalHeader()->sectionSizeHint(i)));
    m_pList->horizontalHeader()->setStretchLastSection(true);
    m_pList->verticalHeader()->hide();
    // At most one whole row can be selected, which is what lets SelectedRow look at the first
    // range alone.
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->setMinimumSize(600, 220);

    m_pRowMenu = new QMenu(this);
    m_pRowMenu->setObjectName(QStringLiteral("menu%1").arg(IDR_ROW_MENU));
    connect(m_pRowMenu->addAction(tr("修改(&M)")), &QAction::triggered, this, &CAlarmListDlg::OnModify);
    connect(m_pRowMenu->addAction(tr("删除(&D)")), &QAction::triggered, this, &CAlarmListDlg::OnDelete);

    const ItemListButtons buttons = MakeItemListButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons.row);

    connect(buttons.add, &QPushButton::clicked, this, &CAlarmListDlg::OnAdd);
    connect(buttons.remove, &QPushButton::clicked, this, &CAlarmListDlg::OnDelete);
    connect(buttons.modify, &QPushButton::clicked, this, &CAlarmListDlg::OnModify);
    connect(buttons.ok, &QPushButton::clicked, this, &CAlarmListDlg::OnOK);
    connect(m_pList, &QTableWidget::cellDoubleClicked, this, [this](int row) { OnListDblClk(row); });
    connect(m_pList, &QWidget::customContextMenuRequested, this, &CAlarmListDlg::OnListRClick);
    // The combos report through activated and the boxes through clicked, which Qt emits for user
    // actions only. LoadFromProject can therefore set the controls without running these handlers
    // and changing m_Work halfway through the load.
    connect(m_pFontSize, &QComboBox::activated, this, &CAlarmListDlg::OnFontSizeChanged);
    connect(m_pChooser, &CLangFontChooser::LanguageChosen, this, &CAlarmListDlg::OnLanguageChanged);
    connect(m_pChooser, &CLangFontChooser::FaceChosen, this, &CAlarmListDlg::OnFontChanged);
    connect(m_pChooser, &CLangFontChooser::LanguagesEdited, this, &CAlarmListDlg::OnLanguagesEdited);
    connect(m_pAlarmScreen, &QComboBox::activated, this, &CAlarmListDlg::OnAlarmScreenChanged);
    connect(m_pAutoPopup, &QCheckBox::clicked, this, [this](bool on) { m_Work.m_bAutoPopup = on ? 1 : 0; });
    connect(m_pHistory, &QCheckBox::clicked, this, [this](bool on) { m_Work.m_bHistory = on ? 1 : 0; });
    connect(m_pPowerFailKeep, &QCheckBox::clicked, this, &CAlarmListDlg::OnPowerFailKeepClicked);
}

// The order matters when the document changes. OnProjectClosed runs while m_pDoc is still the old
// document, and by hiding the window it makes show() a real showing that loads the new project.
// Without it show() would do nothing, and OnOK would write the old rows into the new document.
void CAlarmListDlg::ShowForDocument(CKQ820Doc& doc)
{
    // Shown for another document: that one's work is dropped. Shown for
    // this one: it keeps what it is editing (showing a shown window loads
    // nothing) and only comes to the middle again.
    if (isVisible() && m_pDoc != &doc)
        OnProjectClosed();
    m_pDoc = &doc;
    show();
    // Done after show() so that the frame has its final size. With the owner's centre at (800,
    // 450) and a 700 by 400 dialog, the top left corner goes to (450, 250).
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    raise();
    activateWindow();
}

// Hiding a visible dialog already drops the copy through hideEvent, but a hidden one gets no
// event, so DropWorkingCopy is called here as well. Running it twice does no harm.
void CAlarmListDlg::OnProjectClosed()
{
    hide();
    DropWorkingCopy();
    m_bChanged = false;
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored. Loading then would throw away the user's edits, so only a showing asked for by the
// program loads.
void CAlarmListDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        LoadFromProject();
    QDialog::showEvent(event);
}

// The counterpart of showEvent: minimising the window keeps the working copy, while hide() from
// OK, Cancel or a closing project empties it.
void CAlarmListDlg::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        DropWorkingCopy();
    QDialog::hideEvent(event);
}

// Without a project the controls show a default table. m_Work must be assigned first, as
// everything after it, LoadLanguages and FillRows included, reads from it.
void CAlarmListDlg::LoadFromProject()
{
    // Every showing starts again from the project.
    m_bChanged = false;
    const CKQ820Project* project = m_pDoc->GetProject();
    m_Work = project ? project->m_AlarmTable : CAlarmTable();

    ComboSelectIndex(m_pFontSize, m_Work.m_nFontSizeIndex);
    m_nLastFontSize = m_Work.m_nFontSizeIndex;
    LoadLanguages();
    {
        const QSignalBlocker blocker(m_pAlarmScreen);
        FillFrameCombo(m_pAlarmScreen);
        if (m_pAlarmScreen->count() == 0)
            m_pAlarmScreen->addItem(QStringLiteral("0"));
        // The screen is looked up by its number as text. A number that is not in the list shows
        // the first entry; the lookup itself does not alter m_Work.
        const int found = m_pAlarmScreen->findText(ToQString(FormatByMode(m_Work.m_nAlarmScreen, kModeSigned)));
        m_pAlarmScreen->setCurrentIndex(found >= 0 ? found : 0);
    }
    m_pAutoPopup->setChecked(m_Work.m_bAutoPopup != 0);
    m_pHistory->setChecked(m_Work.m_bHistory != 0);
    m_pPowerFailKeep->setChecked(m_Work.m_bPowerFailKeep != 0);
    SetWindowText(m_SaveArea.edit, FormatByMode(m_Work.m_nSaveAreaRW, kModeSigned));
    SetWindowText(m_HistoryCount.edit, FormatByMode(m_Work.m_nHistoryCount, kModeSigned));
    // setChecked does not emit clicked, so the handler is called by hand to enable or disable the
    // history fields to match the box.
    OnPowerFailKeepClicked();

    EnableLanguageAndFont(m_Work.m_nFontSizeIndex != 0);
    // CAlarmItemDlg follows this flag while a text is typed, so it has to match the font size
    // before an entry can be opened. Index 0 sets it to 1, any other index to 0.
    GetEditorState().g_bEnglishOnlyAlarmText = m_Work.m_nFontSizeIndex == 0 ? 1 : 0;
    FillRows();
}

void CAlarmListDlg::LoadLanguages()
{
    m_pChooser->Load(m_Work.m_nLanguage, m_Work.m_strFontName);
    // The names are known only now: the dialog keeps room for the longest
    // ("1 Chinese (People's Republic of China)") rather than cut it.
    QComboBox* languages = m_pChooser->GetLanguageCombo();
    languages->setMinimumWidth(languages->sizeHint().width());
}

// Only the entries are emptied; the options stay in m_Work until the next load replaces them. The
// choosers go back to the state that the project's stored font size calls for, or are disabled
// when there is no project.
void CAlarmListDlg::DropWorkingCopy()
{
    m_Work.m_Items.clear();
    m_pList->setRowCount(0);
    const CKQ820Project* project = m_pDoc->GetProject();
    EnableLanguageAndFont(project && project->m_AlarmTable.m_nFontSizeIndex != 0);
}

// Rebuilds every row from m_Work. The table owns its items, so setRowCount(0) deletes the old
// ones, and the rows must exist again before setItem can fill them.
void CAlarmListDlg::FillRows()
{
    // Read before the rows go, since removing them loses the selection. The row number is
    // restored, not the entry: after row 2 of 5 is deleted, the former row 3 is selected; after
    // row 4 is deleted, only rows 0 to 3 remain and nothing is.
    const int selected = SelectedRow();
    m_pList->setRowCount(0);
    const auto& items = m_Work.m_Items;
    m_pList->setRowCount(static_cast<int>(items.size()));
    for (size_t row = 0; row < items.size(); ++row) {
        const std::array<CString, 4> texts = AlarmRowTexts(static_cast<int>(row), items[row]);
        for (int column = 0; column < 4; ++column)
            m_pList->setItem(static_cast<int>(row), column, new QTableWidgetItem(ToQString(texts[column])));
    }
    if (selected >= 0 && selected < m_pList->rowCount())
        m_pList->selectRow(selected);
}

// Returns -1 when nothing is selected; OnDelete and OnModify pass that on to the list helpers
// unchecked.
int CAlarmListDlg::SelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_pList->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

bool CAlarmListDlg::RunItemDialog(QDialog& dialog)
{
    return RunSubDialog(dialog) == QDialog::Accepted;
}

void CAlarmListDlg::EnableLanguageAndFont(bool enable)
{
    m_pChooser->EnableChoosers(enable);
}

// The entry is stored into a fresh CAlarmItem after OK, so a cancelled dialog touches nothing.
// When AddItem refuses it, the message is shown and neither the rows nor m_bChanged change.
void CAlarmListDlg::OnAdd()
{
    CAlarmItemDlg dialog(this);
    if (!RunItemDialog(dialog))
        return;
    CAlarmItem item;
    dialog.StoreToItem(item);
    if (!m_Work.AddItem(item)) {
        ShowMessageId(kIdsAlarmExists);
        return;
    }
    m_bChanged = true;
    FillRows();
}

// The question is handed over as a function for DeleteListItem to ask. When that returns false,
// the list and m_bChanged stay as they were.
void CAlarmListDlg::OnDelete()
{
    if (!DeleteListItem(m_Work.m_Items, SelectedRow(), [] { return AskYesNo(kIdsConfirmDelete); }))
        return;
    m_bChanged = true;
    FillRows();
}

// Shares the duplicate message with OnAdd, here through FindSameAlarmItem. A change already
// recorded is never cleared by a cancelled modification: m_bChanged is only ever set here.
void CAlarmListDlg::OnModify()
{
    const std::optional<size_t> row = SelectedItem(m_Work.m_Items, SelectedRow());
    if (!row)
        return;
    CAlarmItemDlg dialog(this);
    const auto run = [this](CAlarmItemDlg& shown) { return RunItemDialog(shown); };
    if (ModifyListItem(m_Work.m_Items, *row, dialog, run, FindSameAlarmItem, kIdsAlarmExists))
        m_bChanged = true;
    FillRows();
}

// OnModify works on the selection and not on a row number, so the row has to be selected first.
void CAlarmListDlg::OnListDblClk(int row)
{
    if (row < 0 || row >= m_pList->rowCount())
        return;
    m_pList->selectRow(row);
    OnModify();
}

// The point is relative to the viewport, below the column titles, so it is mapped to the screen
// from there and not from the table itself. The row is selected before the menu opens because the
// menu's commands act on the selection.
void CAlarmListDlg::OnListRClick(const QPoint& pos)
{
    const int row = m_pList->rowAt(pos.y());
    if (row < 0)
        return;
    m_pList->selectRow(row);
    m_pRowMenu->popup(m_pList->viewport()->mapToGlobal(pos));
}

// Accepts a new font size or puts the old one back. Nothing is stored in m_Work until the question
// about non-ASCII texts has been settled.
void CAlarmListDlg::OnFontSizeChanged(int index)
{
    EnableLanguageAndFont(true);
    // Asked only on a real move to index 0. If the size was 2 and the user answers No, the combo
    // returns to 2 and the method ends with the choosers enabled, which is right for 2. On Yes the
    // texts are stripped, and m_bChanged is set only if at least one was altered.
    if (index == 0 && index != m_nLastFontSize && AnyNonAsciiText(m_Work.m_Items)) {
        if (ShowMessageId(kIdsDropWideChars, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes) {
            ComboSelectIndex(m_pFontSize, m_nLastFontSize);
            return;
        }
        if (StripNonAsciiTexts(m_Work.m_Items) > 0)
            m_bChanged = true;
    }
    m_nLastFontSize = index;
    m_Work.m_nFontSizeIndex = index;
    if (index == 0)
        EnableLanguageAndFont(false);
    GetEditorState().g_bEnglishOnlyAlarmText = index == 0 ? 1 : 0;
    FillRows();
}

void CAlarmListDlg::OnLanguageChanged(int index)
{
    // The chooser shows the language's faces with its own face selected.
    m_Work.m_nLanguage = index;
    m_Work.m_strFontName = m_pChooser->GetFace();
}

void CAlarmListDlg::OnFontChanged()
{
    m_Work.m_strFontName = m_pChooser->GetFace();
}

// The number comes from the chosen text, not from its position: with 0, 3 and 7 listed, picking
// the third stores 7 and not 2.
void CAlarmListDlg::OnAlarmScreenChanged()
{
    m_Work.m_nAlarmScreen = DecimalTextToInt(ComboGetSelText(m_pAlarmScreen));
}

void CAlarmListDlg::OnLanguagesEdited()
{
    // The languages may have changed: listed again, the index kept.
    LoadLanguages();
}

// Takes the state from the box and not from an argument, so LoadFromProject can call it too.
void CAlarmListDlg::OnPowerFailKeepClicked()
{
    m_Work.m_bPowerFailKeep = m_pPowerFailKeep->isChecked() ? 1 : 0;
    m_SaveArea.edit->setEnabled(m_Work.m_bPowerFailKeep != 0);
    m_SaveArea.spin->setEnabled(m_Work.m_bPowerFailKeep != 0);
    m_HistoryCount.edit->setEnabled(m_Work.m_bPowerFailKeep != 0);
    m_HistoryCount.spin->setEnabled(m_Work.m_bPowerFailKeep != 0);
}

void CAlarmListDlg::OnOK()
{
    CKQ820Project* project = m_pDoc->GetProject();
    if (!project) {
        OnProjectClosed();
        return;
    }
    // The history area is checked before anything is written, so a refusal
    // leaves the project as it was.
    const int64_t start = ParseByMode(GetWindowTextString(m_SaveArea.edit), kModeSigned);
    const int64_t count = ParseByMode(GetWindowTextString(m_HistoryCount.edit), kModeSigned);
    if (!AlarmHistoryFits(start, count)) {
        ShowMessageId(kIdsAlarmHistoryArea);
        return;
    }
    // The entries are copied, so m_Work stays whole until the dialog hides. AddItem applies the
    // same duplicate rule as in OnAdd.
    CAlarmTable entries;
    for (const CAlarmItem& item : m_Work.m_Items)
        entries.AddItem(item);
    // All fields are set inside one call so that they form a single document edit. The narrowing
    // to 16 bits comes after AlarmHistoryFits has accepted both numbers.
    m_pDoc->ChangeAlarms([&](CAlarmTable& table) {
        table.m_Items = std::move(entries.m_Items);
        table.m_nFontSizeIndex = m_Work.m_nFontSizeIndex;
        table.m_nLanguage = m_Work.m_nLanguage;
        table.m_strFontName = m_Work.m_strFontName;
        table.m_nAlarmScreen = m_Work.m_nAlarmScreen;
        table.m_bAutoPopup = m_Work.m_bAutoPopup;
        table.m_bHistory = m_Work.m_bHistory;
        table.m_bPowerFailKeep = m_Work.m_bPowerFailKeep;
        table.m_nSaveAreaRW = static_cast<uint16_t>(start);
        table.m_nHistoryCount = static_cast<uint16_t>(count);
    });
    hide();
}

// Answering No to the question leaves the dialog open with its work untouched. Otherwise hide()
// drops the working copy through hideEvent, and nothing has reached the project.
void CAlarmListDlg::OnCancel()
{
    if (m_bChanged && !AskYesNo(kIdsDiscardChanges))
        return;
    m_bChanged = false;
    hide();
}
