/*
 * Edits one dynamic text element: user actions arrive as widget signals, are checked or compared
 * with the stored value, and are written through EditElement. Changes of size, face, language or
 * dot font first run on a clone in ApplyFontChange, so a refusal leaves the element alone and the
 * handler puts its control back. LoadFromElement carries data the other way under a CLoading
 * guard, which handlers such as OnSizeChosen test with IsLoading. An element must be attached by
 * SetElement before edits have an effect, and edits that can alter the text's size end by
 * reloading the position pane.
 */
#include "DynamicTextPage.h"

#include "AddrPage.h"
#include "Color.h"
#include "ComboHelpers.h"
#include "DynamicText.h"
#include "EditorState.h"
#include "GridEditDelegate.h"
#include "LangFontChooser.h"
#include "Messages.h"
#include "NumEditRules.h"
#include "PositionPage.h"
#include "QtText.h"
#include "SizeIndex.h"
#include "StringTable.h"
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
#include <QPushButton>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr unsigned kIdsValueColumn = 61225; // "数值"
constexpr unsigned kIdsTextColumn = 61226;  // "内容"
constexpr unsigned kIdsDropOutOfRangeStates = 262; // "数值越界部分文本将丢失，是否继续？"

constexpr int kValueColumnWidth = 42;
constexpr int kTextColumnWidth = 142;
constexpr int kHeaderHeight = 25;
constexpr int kRowHeight = 20;
// The grid's default cell background, light yellow.
constexpr COLORREF kGridBackground = 0xE0FFFF;

// The largest state value of a bit and of a word address.
constexpr int64_t kBitMaximum = 1;
constexpr int64_t kWordMaximum = 65535;

// The value of a cell's digits; above `maximum` (however many digits) gives
// maximum + 1.
int64_t CellValue(const QString& text, int64_t maximum)
{
    // The bound is tested after each digit, so the value cannot pass maximum * 10 + 9 and a long
    // row of digits cannot overflow. With maximum 65535, "65536" reaches 6553, then 65536, and
    // returns 65536; empty text gives 0.
    int64_t value = 0;
    for (const QChar c : text) {
        // A sign, a blank or a hex letter counts as out of range: "1F" gives 65536 for a word
        // address.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return maximum + 1;
        value = value * 10 + (c.unicode() - u'0');
        if (value > maximum)
            return maximum + 1;
    }
    return value;
}

} // namespace

CDynamicTextPage::CDynamicTextPage(QWidget* parent) : CPropPage(IDD, parent)
{
    m_pAddrKind = new QComboBox(this);
    SetDlgItemId(m_pAddrKind, IDC_ADDR_KIND);
    m_pAddrKind->addItem(tr("位地址"));
    m_pAddrKind->addItem(tr("字地址"));
    m_pAddr = new CAddrPage(this);
    SetDlgItemId(m_pAddr, IDC_ADDRESS);
    m_pPosition = new CPositionPage(this);
    SetDlgItemId(m_pPosition, IDC_POSITION);

    m_pGrid = new QTableWidget(CDynamicText::kStateCount, 2, this);
    SetDlgItemId(m_pGrid, IDC_GRID);
    m_pGrid->setHorizontalHeaderLabels({ToQString(LoadStringId(kIdsValueColumn)), ToQString(LoadStringId(kIdsTextColumn))});
    m_pGrid->verticalHeader()->hide();
    m_pGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_pGrid->horizontalHeader()->setFixedHeight(kHeaderHeight);
    m_pGrid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #F0F0F0; }"));
    m_pGrid->setColumnWidth(kValueColumn, kValueColumnWidth);
    m_pGrid->setColumnWidth(kTextColumn, kTextColumnWidth);
    m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control, as from every other one;
    // the arrows move between its cells.
    m_pGrid->setTabKeyNavigation(false);
    m_pGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // The palette's base colour fills the grid where no cell is painted; the items made below
    // carry their own white background.
    QPalette palette = m_pGrid->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(ColorRefToRgb32(kGridBackground)));
    m_pGrid->setPalette(palette);
    // Each cell gets its item here, once. FillGrid and OnValueEdited call item()->setText without
    // a null test, and QTableWidget::item gives null for a cell that was never set.
    for (int row = 0; row < CDynamicText::kStateCount; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setBackground(Qt::white);
            item->setForeground(Qt::black);
            m_pGrid->setItem(row, column, item);
        }
    }
    // The callback holds this page, while the delegate belongs to the grid. The destructor
    // therefore cuts the link before the grid is deleted.
    m_pGrid->setItemDelegate(new CGridEditDelegate(
        [this](int row, int column, QString& text) { return OnEndEdit(row, column, text); }, {kValueColumn},
        m_pGrid));
    // The fixed width is the two columns (42 + 142 = 184) plus the vertical scroll bar and both
    // frame edges, so the columns fit beside the scroll bar.
    m_pGrid->setFixedWidth(kValueColumnWidth + kTextColumnWidth + m_pGrid->verticalScrollBar()->sizeHint().width() +
                           2 * m_pGrid->frameWidth());

    auto* font = new QGroupBox(tr("字体显示"), this);
    m_pSize = new QComboBox(font);
    SetDlgItemId(m_pSize, IDC_SIZE);
    AddTextSizeItems(m_pSize);
    // The chooser makes the language, settings and face controls; the layout below only places
    // them through its getters.
    m_pChooser = new CLangFontChooser(font, IDC_LANGUAGE, IDC_LANG_SETTINGS, IDC_FONT);
    m_pDotFont = new QCheckBox(tr("使用点阵字库"), font);
    SetDlgItemId(m_pDotFont, IDC_DOT_FONT);
    m_pReverse = new QCheckBox(tr("反相显示"), font);
    SetDlgItemId(m_pReverse, IDC_REVERSE);
    m_pAlignment = new QComboBox(font);
    SetDlgItemId(m_pAlignment, IDC_ALIGNMENT);
    m_pAlignment->addItems({tr("左对齐"), tr("右对齐"), tr("居中")});

    // Four rows (size and alignment side by side, the two check boxes
    // side by side), so the address and the font fit the page's height.
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(new QLabel(tr("字号:"), font), 0, 0);
    fontGrid->addWidget(m_pSize, 0, 1);
    fontGrid->addWidget(new QLabel(tr("对齐:"), font), 0, 2);
    fontGrid->addWidget(m_pAlignment, 0, 3);
    fontGrid->addWidget(new QLabel(tr("语言:"), font), 1, 0);
    auto* language = new QHBoxLayout;
    language->addWidget(m_pChooser->GetLanguageCombo(), 1);
    language->addWidget(m_pChooser->GetSettingsButton());
    fontGrid->addLayout(language, 1, 1, 1, 3);
    fontGrid->addWidget(new QLabel(tr("字体:"), font), 2, 0);
    fontGrid->addWidget(m_pChooser->GetFaceCombo(), 2, 1, 1, 3);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_pDotFont);
    checks->addWidget(m_pReverse);
    checks->addStretch(1);
    fontGrid->addLayout(checks, 3, 0, 1, 4);
    fontGrid->setColumnStretch(1, 1);
    fontGrid->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_pAddr);
    left->addWidget(font);
    left->addStretch(1);
    // The address kind above the states it numbers.
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("地址类型:"), this));
    right->addWidget(m_pAddrKind);
    right->addWidget(m_pGrid, 1);
    right->addWidget(m_pPosition);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // QComboBox::activated and QCheckBox::clicked come from user actions only, not from
    // setCurrentIndex or setChecked. Loading the page or putting back a refused choice therefore
    // does not run these handlers again.
    connect(m_pAddrKind, &QComboBox::activated, this, &CDynamicTextPage::OnAddrKindChosen);
    connect(m_pSize, &QComboBox::activated, this, &CDynamicTextPage::OnSizeChosen);
    connect(m_pChooser, &CLangFontChooser::LanguageChosen, this, &CDynamicTextPage::OnLanguageChosen);
    connect(m_pChooser, &CLangFontChooser::FaceChosen, this, &CDynamicTextPage::OnFaceChosen);
    connect(m_pChooser, &CLangFontChooser::LanguagesEdited, this, &CDynamicTextPage::OnLanguagesEdited);
    connect(m_pDotFont, &QCheckBox::clicked, this, &CDynamicTextPage::OnDotFontClicked);
    connect(m_pReverse, &QCheckBox::clicked, this, &CDynamicTextPage::OnReverseClicked);
    connect(m_pAlignment, &QComboBox::activated, this, &CDynamicTextPage::OnAlignmentChosen);
}

void CDynamicTextPage::SetElement(CDynamicText* element)
{
    // m_pElement has to be set first, since AttachAddress and LoadFromElement read it. With null
    // the address pane is cleared, the position pane is given null too, and the load returns at
    // once.
    m_pElement = element;
    if (element)
        AttachAddress();
    else
        m_pAddr->ClearAddr();
    m_pPosition->SetElement(element);
    LoadFromElement();
}

void CDynamicTextPage::AttachElement(CGraphElement* element)
{
    // The cast gives null for an element of another kind, and SetElement then detaches the page.
    SetElement(dynamic_cast<CDynamicText*>(element));
}

void CDynamicTextPage::ClearElement()
{
    m_pElement = nullptr;
    m_pAddr->ClearAddr();
    m_pPosition->ClearElement();
}

void CDynamicTextPage::AttachAddress()
{
    // The callback keeps this element's pointer instead of reading m_pElement later, so an address
    // edit goes to the element whose address the pane was given. That element must stay alive
    // while it is attached. Each address edit is wrapped in EditElement as a change of the whole
    // text.
    CDynamicText* element = m_pElement;
    m_pAddr->SetAddr(&element->m_Addr, [this, element](const AddrEdit& edit) {
        return EditElement(*element, [&edit](CDynamicText& text) { edit(text.m_Addr); });
    });
}

void CDynamicTextPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    // The guard lives to the end of the function, so handlers that test IsLoading ignore whatever
    // the controls report meanwhile.
    const CLoading loading(*this);
    // Any data kind other than kAddrBit shows as the word entry, index 1.
    ComboSelectIndex(m_pAddrKind, m_pElement->m_Addr.m_nDataKind != kAddrBit ? 1 : 0);
    FillGrid();
    ComboSelectIndex(m_pSize, m_pElement->GetSizeIndex());
    UpdateFontControls();
    m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->GetFontName());
    m_pReverse->setChecked(m_pElement->IsReverse());
    ComboSelectIndex(m_pAlignment, m_pElement->GetAlignment());
    m_pAddr->LoadFromElement();
    m_pPosition->LoadFromElement();
}

void CDynamicTextPage::OnElementMoved()
{
    m_pPosition->OnElementMoved();
}

void CDynamicTextPage::OnElementResized()
{
    m_pPosition->OnElementResized();
}

void CDynamicTextPage::FillGrid()
{
    // Filling cells would make the grid report 512 item changes; the blocker keeps them from
    // listeners. The view still repaints, because the table's model is a separate object.
    const QSignalBlocker blocker(m_pGrid);
    // The const reference picks the const GetState, which can give null for a state that is not
    // there; its row is then shown blank. The edits further down call the non-const one and use
    // its result without a test.
    const CDynamicText& element = *m_pElement;
    for (int row = 0; row < CDynamicText::kStateCount; ++row) {
        const CTextItem* state = element.GetState(row + 1);
        m_pGrid->item(row, kValueColumn)->setText(state ? ToQString(state->GetValueText()) : QString());
        m_pGrid->item(row, kTextColumn)->setText(state ? ToQString(state->GetDisplayText()) : QString());
    }
}

void CDynamicTextPage::UpdateFontControls()
{
    const bool dotFont = m_pElement->UsesDotFont();
    // The language and face choosers can be used only while the dot font is off.
    m_pChooser->EnableChoosers(!dotFont);
    m_pDotFont->setChecked(dotFont);
    const int size = ClampSizeIndex(m_pElement->GetSizeIndex());
    // The dot font is offered for size indexes 1 and 2 only. The check mark above is set from the
    // element either way.
    m_pDotFont->setEnabled(size == 1 || size == 2);
}

CDynamicTextPage::~CDynamicTextPage()
{
    // The grid and its delegate are child objects, deleted by the QWidget destructor after this
    // body has run. An editor closing at that point would otherwise call OnEndEdit on a page whose
    // own part is already gone.
    if (auto* delegate = qobject_cast<CGridEditDelegate*>(m_pGrid->itemDelegate()))
        delegate->ForgetCheck();
}

bool CDynamicTextPage::OnEndEdit(int row, int column, QString& text)
{
    // True lets the editor close; with no element or a row outside the states nothing is stored.
    if (!m_pElement || row < 0 || row >= CDynamicText::kStateCount)
        return true;
    const int key = row + 1;
    return column == kValueColumn ? OnValueEdited(key, text) : OnTextEdited(key, text);
}

bool CDynamicTextPage::OnValueEdited(int key, const QString& text)
{
    const CString value = FromQString(text);
    const CTextItem* state = static_cast<const CDynamicText*>(m_pElement)->GetState(key);
    // A missing state compares as an empty value, so leaving a blank cell blank is no change.
    const CString old = state ? state->GetValueText() : CString();
    // Only a value the user changed is checked: a cell left as stored (a
    // value written in another number format, "1F") lets go silently.
    const int64_t maximum = m_pElement->m_Addr.m_nDataKind == kAddrBit ? kBitMaximum : kWordMaximum;
    // On a bit address "2" gives 2, above 1, and is refused; on a word address it passes. An empty
    // text skips the check, since clearing a value is allowed.
    if (value != old && !text.isEmpty() && CellValue(text, maximum) > maximum) {
        ShowMessage(NumEditRangeMessage(kModeUnsigned, 0, maximum), MessageButtons::Ok, MessageIcon::Warning,
                    NumEditRangeCaption());
        return false;
    }
    // EditElement is called only for a real difference, so stepping through cells does not count
    // as editing the element.
    if (value != old) {
        EditElement(*m_pElement, [key, &value](CDynamicText& element) {
            element.GetState(key)->SetValueText(value);
            element.RecalcSize();
        });
    }
    // The text cell beside an emptied value is blanked as well, with the grid's signals blocked as
    // in FillGrid.
    if (value.IsEmpty()) {
        const QSignalBlocker blocker(m_pGrid);
        m_pGrid->item(key - 1, kTextColumn)->setText(QString());
    }
    // RecalcSize may have given the element a new size, which the position pane has to know.
    m_pPosition->LoadFromElement();
    return true;
}

bool CDynamicTextPage::OnTextEdited(int key, QString& text)
{
    CString display = FromQString(text);
    // `text` is written back only when something was cut, so the cell then shows the shortened
    // form that is stored.
    if (m_pElement->TruncateToScreen(display))
        text = ToQString(display);
    const CTextItem* state = static_cast<const CDynamicText*>(m_pElement)->GetState(key);
    // The comparison uses the text after the cut: typing surplus characters behind a text that
    // already fills the display stores nothing new.
    if (!state || state->GetDisplayText() != display) {
        EditElement(*m_pElement, [key, &display](CDynamicText& element) {
            element.GetState(key)->SetDisplayText(display);
            element.RecalcSize();
        });
    }
    m_pPosition->LoadFromElement();
    return true;
}

bool CDynamicTextPage::ApplyFontChange(const std::function<void(CDynamicText&)>& change, bool askWideChars)
{
    // All questions are settled on the clone. Both early returns below leave m_pElement untouched,
    // and the clone is freed with `trial`.
    std::unique_ptr<CGraphElement> trial = m_pElement->Clone();
    auto& copy = static_cast<CDynamicText&>(*trial);
    change(copy);
    copy.RecalcSize();
    // The conditions are tested from left to right, so the message appears only when the caller
    // wants the question, the changed copy uses the dot font and some text does not fit it.
    if (askWideChars && copy.UsesDotFont() && copy.HasUnsupportedText() &&
        ShowMessageId(kIdsDropWideCharsStates, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return false;
    // This comes before the width test because dropping characters can make a text narrow enough.
    // It also runs when no question was asked.
    copy.NormalizeTexts();
    const int displayWidth = GetEditorState().g_nDisplayWidth;
    // A display width of 0 or less turns the test off. With a width of 320, a widest text of 336
    // asks; after a yes each state is cut on its own, and states that fit stay as they are.
    if (displayWidth > 0 && copy.GetMaxTextWidth() > displayWidth) {
        if (!AcceptCutTooWideText())
            return false;
        for (int key = 1; key <= CDynamicText::kStateCount; ++key) {
            // The const GetState is used to look, so that absent states can be skipped; the
            // non-const one is called only for a state known to exist.
            const CTextItem* state = static_cast<const CDynamicText&>(copy).GetState(key);
            if (!state)
                continue;
            CString display = state->GetDisplayText();
            if (copy.TruncateToScreen(display))
                copy.GetState(key)->SetDisplayText(display);
        }
        copy.RecalcSize();
    }
    // The finished copy goes in with a single EditElement call, so font change, dropped characters
    // and cut texts form one edit.
    EditElement(*m_pElement, [&copy](CDynamicText& element) { element.CopyFrom(copy); });
    {
        // Only the grid and font controls are refreshed here. The control the user worked already
        // shows the new choice, and after a refusal its handler resets it.
        const CLoading loading(*this);
        FillGrid();
        UpdateFontControls();
    }
    m_pPosition->LoadFromElement();
    return true;
}

void CDynamicTextPage::OnAddrKindChosen(int index)
{
    if (!m_pElement || IsLoading())
        return;
    const int kind = index == 0 ? kAddrBit : kAddrWord;
    // The kinds are compared as "bit or not", so choosing the word entry for an element with any
    // non-bit kind changes nothing.
    if ((m_pElement->m_Addr.m_nDataKind == kAddrBit) == (kind == kAddrBit))
        return;
    // Only the step from word to bit can lose states. With values 0, 1 and 7 the maximum is 7, the
    // question comes up, and a yes removes the state with 7.
    const bool dropStates = kind == kAddrBit && m_pElement->GetMaxStateValue() > kBitMaximum;
    if (dropStates &&
        ShowMessageId(kIdsDropOutOfRangeStates, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes) {
        // Refusal is possible only on the way from word to bit, so the entry to return to is the
        // word one, index 1.
        ComboSelectIndex(m_pAddrKind, 1);
        return;
    }
    // Only the kind changes: the pane keeps port, station, register area and
    // address by its rules (RW 300 <-> RW.B 300.0).
    const CAddr addr = m_pAddr->PreviewChange([kind](CAddr& shown) { SetAddrDataKind(shown, kind); });
    // The new address is worked out beforehand, so dropping the states and changing the address go
    // in as one edit.
    EditElement(*m_pElement, [&addr, dropStates](CDynamicText& element) {
        if (dropStates) {
            element.ClearStatesAbove(kBitMaximum);
            element.RecalcSize();
        }
        element.m_Addr.CopyFrom(addr);
    });
    // States may be gone and the address may read differently now, so the grid and both panes are
    // loaded again.
    FillGrid();
    m_pAddr->LoadFromElement();
    m_pPosition->LoadFromElement();
}

void CDynamicTextPage::OnSizeChosen(int index)
{
    if (!m_pElement || IsLoading() || index == m_pElement->GetSizeIndex())
        return;
    // ApplyFontChange does not touch the size list, so after a refusal the stored size is selected
    // here.
    if (!ApplyFontChange([index](CDynamicText& element) { element.SetSizeIndex(index); }, true))
        ComboSelectIndex(m_pSize, m_pElement->GetSizeIndex());
}

void CDynamicTextPage::OnDotFontClicked(bool checked)
{
    if (!m_pElement || IsLoading())
        return;
    if (!ApplyFontChange([checked](CDynamicText& element) { element.SetDotFont(checked); }, true))
        m_pDotFont->setChecked(m_pElement->UsesDotFont());
}

void CDynamicTextPage::OnLanguageChosen(int index)
{
    if (!m_pElement || IsLoading())
        return;
    // Choosing a language can bring another face with it, so the face is read from the chooser and
    // both are compared and stored together.
    const CString face = m_pChooser->GetFace();
    if (index == m_pElement->m_LanguageIndex && face == m_pElement->GetFontName())
        return;
    const bool applied = ApplyFontChange(
        [index, &face](CDynamicText& element) {
            element.m_LanguageIndex = index;
            element.SetFontName(face);
        },
        false);
    // A refusal restores language and face together, since both may have changed in the chooser.
    if (!applied)
        m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->GetFontName());
}

void CDynamicTextPage::OnFaceChosen()
{
    if (!m_pElement || IsLoading())
        return;
    const CString face = m_pChooser->GetFace();
    if (face == m_pElement->GetFontName())
        return;
    // Passing false means no question about wide characters; a face that makes texts wider than
    // the display still asks before cutting them.
    if (!ApplyFontChange([&face](CDynamicText& element) { element.SetFontName(face); }, false))
        m_pChooser->SelectFace(m_pElement->GetFontName());
}

void CDynamicTextPage::OnLanguagesEdited()
{
    if (!m_pElement)
        return;
    {
        // The choosers are reloaded because the list of languages may have changed. The guard ends
        // before the comparison below.
        const CLoading loading(*this);
        m_pChooser->Load(m_pElement->m_LanguageIndex, m_pElement->GetFontName());
    }
    // A language the settings took away: the element takes the one shown.
    const int shown = m_pChooser->GetLanguageIndex();
    // A negative index means no language is shown, and the element then keeps its own.
    if (shown >= 0 && shown != m_pElement->m_LanguageIndex)
        EditElement(*m_pElement, [shown](CDynamicText& element) { element.m_LanguageIndex = shown; });
}

void CDynamicTextPage::OnReverseClicked(bool checked)
{
    if (!m_pElement || IsLoading())
        return;
    EditElement(*m_pElement, [checked](CDynamicText& element) { element.SetReverse(checked); });
    m_pPosition->LoadFromElement();
}

void CDynamicTextPage::OnAlignmentChosen(int index)
{
    // Choosing the alignment already in use is ignored, so it makes no edit.
    if (!m_pElement || IsLoading() || index == m_pElement->GetAlignment())
        return;
    EditElement(*m_pElement, [index](CDynamicText& element) { element.SetAlignment(index); });
}
