/*
 * Lets the user edit a project's language table in up to eight rows of language and face, plus the
 * prompt language. The constructor builds the controls and then loads the project into them; a
 * change of the count or of a row's language passes through OnCountChanged and OnLanguageChanged,
 * which keep the visible rows and their face lists in step. The combos hold the edited state, with
 * languages kept as names that the locale list turns back into ids. OnOK checks the visible rows
 * first and then hands the result to the document.
 */
#include "LangSetDlg.h"

#include "ComboHelpers.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "LangFontChooser.h"
#include "Languages.h"
#include "Messages.h"
#include "OkCancelRow.h"
#include "PanelSetting.h"
#include "QtText.h"
#include "SubDialogs.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kIdsNoLanguage = 259;   // "请至少配置一种语言！"
constexpr unsigned kIdsChooseLanguage = 260; // "请选择语言！"
constexpr unsigned kIdsChooseFont = 261;   // "请选择字体！"

// The face a newly chosen language starts with.
constexpr char16_t kPreselectedFace[] = u"宋体";

} // namespace

LanguageLists SystemLanguageLists()
{
    LanguageLists lists;
    FillKeyboardLanguageMap(lists.keyboard);
    FillLocaleLanguageMap(lists.locale);
    return lists;
}

CLangSetDlg::CLangSetDlg(CKQ820Doc& doc, QWidget* parent) : CLangSetDlg(doc, parent, SystemLanguageLists()) {}

CLangSetDlg::CLangSetDlg(CKQ820Doc& doc, QWidget* parent, LanguageLists lists)
    : QDialog(parent), m_Doc(doc), m_Lists(std::move(lists))
{
    setWindowTitle(tr("语言设置"));

    auto* group = new QGroupBox(tr("语种全局设定"), this);
    auto* grid = new QGridLayout(group);
    m_pCount = new QComboBox(group);
    SetDlgItemId(m_pCount, IDC_COUNT);
    // The entries read 1 to 8 in order, so a count of n sits at index n - 1, which OnInitDialog
    // relies on.
    for (int i = 1; i <= kRowCount; ++i)
        m_pCount->addItem(QString::number(i));
    grid->addWidget(new QLabel(tr("使用语种数:"), group), 0, 0, 1, 2);
    grid->addWidget(m_pCount, 0, 2);
    grid->addWidget(new QLabel(tr("语种"), group), 1, 1);
    grid->addWidget(new QLabel(tr("默认字体"), group), 1, 2);
    for (int row = 0; row < kRowCount; ++row) {
        m_RowNumbers[row] = new QLabel(QString::number(row + 1), group);
        SetDlgItemId(m_RowNumbers[row], IDC_ROW_NUMBER[row]);
        m_Languages[row] = new QComboBox(group);
        SetDlgItemId(m_Languages[row], IDC_ROW_LANGUAGE[row]);
        m_Fonts[row] = new QComboBox(group);
        SetDlgItemId(m_Fonts[row], IDC_ROW_FONT[row]);
        SetComboSorted(m_Fonts[row], true);
        // Grid rows 0 and 1 hold the count and the column headings, so the first language goes to
        // grid row 2.
        grid->addWidget(m_RowNumbers[row], row + 2, 0);
        grid->addWidget(m_Languages[row], row + 2, 1);
        grid->addWidget(m_Fonts[row], row + 2, 2);
        // The row is captured by value, so each combo reports its own row.
        connect(m_Languages[row], &QComboBox::activated, this, [this, row] { OnLanguageChanged(row); });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    m_pPrompt = new QComboBox(this);
    SetDlgItemId(m_pPrompt, IDC_PROMPT_LANGUAGE);
    // The order matters: OnInitDialog and OnOK take index 0 as Chinese and index 1 as English.
    m_pPrompt->addItem(tr("中文"));
    m_pPrompt->addItem(tr("英文"));
    auto* prompt = new QHBoxLayout;
    prompt->addWidget(new QLabel(tr("系统提示信息语种："), this));
    prompt->addWidget(m_pPrompt, 1);

    const auto [ok, cancel, buttons] = NewOkCancelRow(this, tr("确定"), tr("取消"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(prompt);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so it shrinks and grows as OnCountChanged hides and shows
    // rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_pCount, &QComboBox::activated, this, &CLangSetDlg::OnCountChanged);
    connect(ok, &QPushButton::clicked, this, &CLangSetDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it fills and reads the controls created above.
    OnInitDialog();
}

void CLangSetDlg::FillLanguageCombo(QComboBox* combo) const
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto& [name, id] : m_Lists.keyboard)
        combo->addItem(ToQString(name));
    // A name found in both lists is added once, from the keyboard list.
    for (const auto& [name, id] : m_Lists.locale)
        if (!m_Lists.keyboard.count(name))
            combo->addItem(ToQString(name));
    // Qt selects the first entry added to an empty combo. Clearing that lets OnCountChanged
    // recognise a row that has no language yet.
    combo->setCurrentIndex(-1);
}

void CLangSetDlg::OnInitDialog()
{
    for (QComboBox* combo : m_Languages)
        FillLanguageCombo(combo);
    const CKQ820Project* project = m_Doc.GetProject();
    if (!project)
        return;
    const auto& items = project->m_Languages.m_Items;
    const int count = std::min(static_cast<int>(items.size()), kRowCount);
    {
        const QSignalBlocker blocker(m_pCount);
        // An empty table gives index -1: no count is selected, OnCountChanged hides the rows, and
        // OnOK asks for a language. Three languages give index 2, the entry "3".
        m_pCount->setCurrentIndex(count - 1);
    }
    // Called directly because setCurrentIndex does not emit activated. It gives each visible row
    // the first language as a start, which the loop below replaces with the stored one; a null
    // item keeps that start.
    OnCountChanged();
    for (int row = 0; row < count; ++row) {
        if (!items[row])
            continue;
        QComboBox* language = m_Languages[row];
        const int index = language->findText(ToQString(GetLanguageName(items[row]->m_nLangId)), Qt::MatchFixedString);
        ComboSelectIndex(language, index);
        // Must come before the stored face is selected, since it empties the face list and
        // preselects a default.
        OnLanguageChanged(row);
        // A face this computer does not offer stays the language's face
        // until the user picks another.
        if (m_Fonts[row]->count() > 0)
            SelectOrAddFace(m_Fonts[row], items[row]->m_strFontFace);
    }
    const uint32_t flags = project->m_PanelSetting.m_nFlags;
    const QSignalBlocker blocker(m_pPrompt);
    m_pPrompt->setCurrentIndex((flags & kPanelPromptsEnglish) ? 1 : 0);
}

void CLangSetDlg::OnCountChanged()
{
    const int count = m_pCount->currentIndex() >= 0 ? DecimalTextToInt(FromQString(m_pCount->currentText())) : 0;
    for (int row = 0; row < kRowCount; ++row) {
        const bool shown = row < count;
        ShowOrHideWnd(m_RowNumbers[row], shown);
        ShowOrHideWnd(m_Languages[row], shown);
        ShowOrHideWnd(m_Fonts[row], shown);
        // A row that already has a language keeps it, so lowering the count and raising it again
        // brings back the earlier choice.
        if (shown && m_Languages[row]->currentIndex() < 0 && m_Languages[row]->count() > 0) {
            ComboSelectIndex(m_Languages[row], 0);
            OnLanguageChanged(row);
        }
    }
}

void CLangSetDlg::OnLanguageChanged(int row)
{
    QComboBox* fonts = m_Fonts[row];
    {
        const QSignalBlocker blocker(fonts);
        fonts->clear();
    }
    const auto found = m_Lists.locale.find(ComboGetSelText(m_Languages[row]));
    // The list was emptied above, so a language without a locale ends up with no face, and OnOK
    // then stops at that row with kIdsChooseFont.
    if (found == m_Lists.locale.end())
        return;
    ShowFacesOfLanguage(fonts, found->second, CString());
    SelectFontInCombo(fonts, kPreselectedFace);
}

void CLangSetDlg::OnOK()
{
    if (m_pCount->currentIndex() < 0) {
        ShowMessageId(kIdsNoLanguage);
        return;
    }
    const int count = DecimalTextToInt(FromQString(m_pCount->currentText()));
    // Hidden rows are neither checked here nor stored below. All checks run before the first
    // change, so a refused OK leaves the project as it was.
    for (int row = 0; row < count; ++row) {
        if (m_Languages[row]->currentIndex() < 0) {
            ShowMessageId(kIdsChooseLanguage);
            return;
        }
        if (m_Fonts[row]->currentIndex() < 0) {
            ShowMessageId(kIdsChooseFont);
            return;
        }
    }
    const CKQ820Project* project = m_Doc.GetProject();
    if (!project) {
        reject();
        return;
    }

    std::vector<std::unique_ptr<CLangDefineItem>> items;
    for (int row = 0; row < count; ++row) {
        auto item = std::make_unique<CLangDefineItem>();
        // The combo holds names, so the id is looked up again. A name missing from the locale list
        // has an empty face combo and was already stopped by the check above.
        const auto found = m_Lists.locale.find(ComboGetSelText(m_Languages[row]));
        item->m_nLangId = found != m_Lists.locale.end() ? found->second : 0;
        item->m_strFontFace = ComboGetSelText(m_Fonts[row]);
        items.push_back(std::move(item));
    }
    // Replaces the whole table: going from five languages to a count of three drops the last two.
    // The edit moves the local list out, so the list must not be used afterwards.
    m_Doc.ChangeLanguages([&items](CLangDefine& languages) { languages.m_Items = std::move(items); });

    const bool english = m_pPrompt->currentIndex() == 1;
    const uint32_t flags = project->m_PanelSetting.m_nFlags;
    // The panel setting is changed just when the prompt bit differs from the choice, and the edit
    // touches that one bit, leaving the other flags as they are.
    if (english != ((flags & kPanelPromptsEnglish) != 0)) {
        m_Doc.ChangePanelSetting([english](CPanelSetting& setting) {
            if (english)
                setting.m_nFlags |= kPanelPromptsEnglish;
            else
                setting.m_nFlags &= ~kPanelPromptsEnglish;
        });
    }
    accept();
}

bool RunLangSetDlg(CKQ820Doc& doc, QWidget* parent)
{
    if (!doc.GetProject())
        return false;
    CLangSetDlg dialog(doc, parent);
    // Cancel gives false, with the project unchanged by the dialog.
    return RunSubDialog(dialog) == QDialog::Accepted;
}
