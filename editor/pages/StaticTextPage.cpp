/*
 * Edits a static text element and keeps the controls, the element and the position pane in step.
 * LoadFromElement fills the controls under a CLoading guard, so the handlers do not take its
 * changes for user input. Typed text is cut and stored directly, while size, face, language and
 * dot-font changes go through ApplyFontChange, which tries them on a clone and may ask the user.
 * If the user refuses, the handler puts its control back from the element. After a change, the
 * position pane is loaded again.
 */
#include "StaticTextPage.h"

#include "ComboHelpers.h"
#include "LangFontChooser.h"
#include "PositionPage.h"
#include "QtText.h"
#include "SizeIndex.h"
#include "StaticText.h"
#include "TextHelpers.h"
#include "TextPageQuestions.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

} // namespace

CStaticTextPage::CStaticTextPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* group = new QGroupBox(tr("静态文本属性"), this);
    m_pText = new QLineEdit(group);
    SetDlgItemId(m_pText, IDC_TEXT);
    m_pSize = new QComboBox(group);
    SetDlgItemId(m_pSize, IDC_SIZE);
    // The order of the items matters: OnSizeChosen stores the row number as m_SizeIndex, and
    // LoadFromElement selects the row by it.
    AddTextSizeItems(m_pSize);

    auto* fontGroup = new QGroupBox(tr("字体显示"), group);
    m_pChooser = new CLangFontChooser(fontGroup, IDC_LANGUAGE, IDC_LANG_SETTINGS, IDC_FONT);
    m_pReverse = new QCheckBox(tr("反相显示"), group);
    SetDlgItemId(m_pReverse, IDC_REVERSE);
    m_pDotFont = new QCheckBox(tr("使用点阵字库"), fontGroup);
    SetDlgItemId(m_pDotFont, IDC_DOT_FONT);

    auto* fontGrid = new QGridLayout(fontGroup);
    fontGrid->addWidget(new QLabel(tr("语言:"), fontGroup), 0, 0);
    fontGrid->addWidget(m_pChooser->GetLanguageCombo(), 0, 1);
    fontGrid->addWidget(m_pChooser->GetSettingsButton(), 0, 2);
    fontGrid->addWidget(new QLabel(tr("字体:"), fontGroup), 1, 0);
    fontGrid->addWidget(m_pChooser->GetFaceCombo(), 1, 1, 1, 2);
    fontGrid->addWidget(m_pDotFont, 2, 1, 1, 2);
    fontGrid->setColumnStretch(1, 1);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("文字串:"), group), 0, 0);
    grid->addWidget(m_pText, 0, 1);
    grid->addWidget(new QLabel(tr("字号:"), group), 1, 0);
    grid->addWidget(m_pSize, 1, 1);
    grid->addWidget(fontGroup, 2, 0, 1, 2);
    grid->addWidget(m_pReverse, 3, 1);
    grid->setColumnStretch(1, 1);

    m_pPosition = new CPositionPage(this);
    SetDlgItemId(m_pPosition, IDC_POSITION);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(m_pPosition);
    side->addStretch(1);
    layout->addLayout(side);

    // textChanged also fires when code sets the text, so its handler depends on the loading guard
    // or on blocked signals. The check boxes use clicked, which setChecked does not emit, so a
    // handler can put a box back without calling itself.
    connect(m_pText, &QLineEdit::textChanged, this, &CStaticTextPage::OnTextChanged);
    connect(m_pSize, &QComboBox::activated, this, &CStaticTextPage::OnSizeChosen);
    connect(m_pChooser, &CLangFontChooser::LanguageChosen, this, &CStaticTextPage::OnLanguageChosen);
    connect(m_pChooser, &CLangFontChooser::FaceChosen, this, &CStaticTextPage::OnFaceChosen);
    connect(m_pChooser, &CLangFontChooser::LanguagesEdited, this, &CStaticTextPage::OnLanguagesEdited);
    connect(m_pReverse, &QCheckBox::clicked, this, &CStaticTextPage::OnReverseClicked);
    connect(m_pDotFont, &QCheckBox::clicked, this, &CStaticTextPage::OnDotFontClicked);
}

CStaticTextPage::~CStaticTextPage()
{
    // The edit dies with the base widget: its last change must not reach
    // this part.
    m_pText->disconnect(this);
}

void CStaticTextPage::SetElement(CStaticText* element)
{
    m_pElement = element;
    // The pane must have the element first, because LoadFromElement ends by loading the pane as
    // well.
    m_pPosition->SetElement(element);
    LoadFromElement();
}

void CStaticTextPage::AttachElement(CGraphElement* element)
{
    // An element of another kind becomes null here. The load then returns at once, the controls
    // keep their last contents and the handlers ignore input.
    SetElement(dynamic_cast<CStaticText*>(element));
}

void CStaticTextPage::ClearElement()
{
    // The pane was handed the element separately, so both have to let go of it before the element
    // is destroyed.
    m_pElement = nullptr;
    m_pPosition->ClearElement();
}

void CStaticTextPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    const CLoading loading(*this);
    ShowText(m_pElement->m_Text);
    ComboSelectIndex(m_pSize, m_pElement->m_SizeIndex);
    UpdateFontControls();
    m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->m_FontName);
    m_pReverse->setChecked(m_pElement->IsReverse());
    m_pPosition->LoadFromElement();
}

void CStaticTextPage::OnElementMoved()
{
    m_pPosition->OnElementMoved();
}

void CStaticTextPage::OnElementResized()
{
    m_pPosition->OnElementResized();
}

// Replaces the shown text without it counting as typing. It takes its own guard because
// ApplyFontChange and KeepAsciiForDotFont call it outside a load. The caret stays where it was, or
// moves to the end of a shorter text: a caret at 12 goes to 8 when 8 characters remain.
void CStaticTextPage::ShowText(const CString& text)
{
    const CLoading loading(*this);
    const int cursor = m_pText->cursorPosition();
    SetWindowText(m_pText, text);
    m_pText->setCursorPosition(std::min(cursor, static_cast<int>(m_pText->text().size())));
}

void CStaticTextPage::OnTextChanged()
{
    if (!m_pElement || IsLoading())
        return;
    CString text = FromQString(m_pText->text());
    // TruncateToScreen shortens the local copy and returns true when it cut something. The
    // element's stored text is still the old one at this point.
    if (m_pElement->TruncateToScreen(text)) {
        // Cut silently, the caret (or selection) where it was.
        const int start = m_pText->hasSelectedText() ? m_pText->selectionStart() : -1;
        // The selection and caret are read before setText, which clears the selection and moves
        // the caret.
        const int length = static_cast<int>(m_pText->selectedText().size());
        const int cursor = m_pText->cursorPosition();
        {
            // Without the blocker, setText would emit textChanged and enter this handler again.
            const QSignalBlocker blocker(m_pText);
            m_pText->setText(ToQString(text));
        }
        const int size = static_cast<int>(m_pText->text().size());
        // The selection is trimmed to what is left: start 3 and length 10 in a text cut to 8
        // characters selects min(10, 5) = 5. A selection that began in the part cut off becomes a
        // plain caret.
        if (start >= 0 && start < size)
            m_pText->setSelection(start, std::min(length, size - start));
        else
            m_pText->setCursorPosition(std::min(cursor, size));
    }
    // When the typed character was cut off again, the text equals the stored one and no edit is
    // made.
    if (text != m_pElement->m_Text)
        EditElement(*m_pElement, [&text](CStaticText& element) { element.SetText(text); });
    KeepAsciiForDotFont();
    m_pPosition->LoadFromElement();
}

// Needs an attached element. `change` runs twice, first on the clone and then on the element, so
// it must give the same result each time and have no other effects.
bool CStaticTextPage::ApplyFontChange(const std::function<void(CStaticText&)>& change, bool askWideChars)
{
    std::unique_ptr<CGraphElement> trial = m_pElement->Clone();
    auto& copy = static_cast<CStaticText&>(*trial);
    change(copy);
    // The question about wide characters comes before the one about width. Nothing is removed here
    // after a Yes; the callers that pass true run KeepAsciiForDotFont afterwards.
    if (askWideChars && copy.UsesDotFont() && !AcceptLossOfWideChars(copy.m_Text, kIdsDropWideChars))
        return false;
    CString text = copy.m_Text;
    const bool cut = copy.TruncateToScreen(text);
    if (cut && !AcceptCutTooWideText())
        return false;
    // The setting and the shortened text are written in one EditElement call, so the element is
    // not left between the two.
    EditElement(*m_pElement, [&](CStaticText& element) {
        change(element);
        if (cut)
            element.SetText(text);
    });
    if (cut)
        ShowText(text);
    return true;
}

// Needs an attached element and works on the stored text, so callers store their change first.
// With the dot font in use, "AB中1" becomes "AB1". The field is updated through ShowText, whose
// guard keeps OnTextChanged from running.
void CStaticTextPage::KeepAsciiForDotFont()
{
    if (!m_pElement->UsesDotFont())
        return;
    const CString kept = KeepPrintableAscii(m_pElement->m_Text);
    if (kept == m_pElement->m_Text)
        return;
    ShowText(kept);
    EditElement(*m_pElement, [&kept](CStaticText& element) { element.SetText(kept); });
}

void CStaticTextPage::UpdateFontControls()
{
    const bool dotFont = m_pElement->UsesDotFont();
    m_pChooser->EnableChoosers(!dotFont);
    m_pDotFont->setChecked(dotFont);
    // Sizes 1 and 2 are the "12" and "16" rows of the size combo; at the others the dot-font box
    // is greyed.
    const int size = ClampSizeIndex(m_pElement->m_SizeIndex);
    m_pDotFont->setEnabled(size == 1 || size == 2);
}

void CStaticTextPage::OnSizeChosen(int index)
{
    if (!m_pElement || IsLoading())
        return;
    if (index == m_pElement->m_SizeIndex)
        return;
    // Whether the dot font is in use is judged again with the new size, so this asks about wide
    // characters, and on success the ASCII pass and the control states follow.
    if (!ApplyFontChange([index](CStaticText& element) { element.SetSizeIndex(index); }, true)) {
        ComboSelectIndex(m_pSize, m_pElement->m_SizeIndex);
        return;
    }
    KeepAsciiForDotFont();
    m_pPosition->LoadFromElement();
    UpdateFontControls();
}

void CStaticTextPage::OnDotFontClicked(bool checked)
{
    if (!m_pElement || IsLoading())
        return;
    if (!ApplyFontChange([checked](CStaticText& element) { element.SetDotFont(checked); }, true)) {
        // The click has already toggled the box, so a refusal sets it back from the stored flag.
        m_pDotFont->setChecked(m_pElement->m_UseDotFont != 0);
        return;
    }
    KeepAsciiForDotFont();
    UpdateFontControls();
    m_pPosition->LoadFromElement();
}

void CStaticTextPage::OnLanguageChosen(int index)
{
    if (!m_pElement || IsLoading())
        return;
    // The chooser's face is read along with the language, and both are stored in one edit. A
    // refusal therefore reloads both from the element.
    const CString face = m_pChooser->GetFace();
    if (index == m_pElement->m_LanguageIndex && face == m_pElement->m_FontName)
        return;
    const bool applied = ApplyFontChange(
        [index, &face](CStaticText& element) {
            element.m_LanguageIndex = index;
            element.SetFontName(face);
        },
        false);
    if (!applied) {
        m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->m_FontName);
        return;
    }
    m_pPosition->LoadFromElement();
}

void CStaticTextPage::OnFaceChosen()
{
    if (!m_pElement || IsLoading())
        return;
    const CString face = m_pChooser->GetFace();
    if (face == m_pElement->m_FontName)
        return;
    if (!ApplyFontChange([&face](CStaticText& element) { element.SetFontName(face); }, false)) {
        m_pChooser->SelectFace(m_pElement->m_FontName);
        return;
    }
    m_pPosition->LoadFromElement();
}

void CStaticTextPage::OnLanguagesEdited()
{
    if (!m_pElement)
        return;
    {
        // The guard covers just the reload. It has ended by the time the element is edited below.
        const CLoading loading(*this);
        m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->m_FontName);
    }
    // A language the settings took away: the element takes the one shown.
    const int shown = m_pChooser->GetLanguageIndex();
    // A negative index means that no language is shown, and the element then keeps its own.
    if (shown >= 0 && shown != m_pElement->m_LanguageIndex)
        EditElement(*m_pElement, [shown](CStaticText& element) { element.m_LanguageIndex = shown; });
}

void CStaticTextPage::OnReverseClicked(bool checked)
{
    if (!m_pElement || IsLoading())
        return;
    // Reversing goes straight to the element, with no trial copy and no question.
    EditElement(*m_pElement, [checked](CStaticText& element) { element.SetReverse(checked); });
    m_pPosition->LoadFromElement();
}
