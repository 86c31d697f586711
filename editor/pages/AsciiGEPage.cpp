/*
 * Shows one CAsciiGE in a property page and edits its font size, reverse display and character
 * count, with its address and position in two sub-panes. Changes made here or in the address pane
 * reach the element through EditElement. The count ties the parts together: the font size limits
 * it, the address pane takes its length from it, and AfterCountChange refreshes both panes. The
 * handlers do nothing without an element or while the controls are being loaded.
 */
#include "AsciiGEPage.h"

#include "AddrPage.h"
#include "AsciiGE.h"
#include "AsciiPageRules.h"
#include "ComboHelpers.h"
#include "EditorState.h"
#include "NewDlgItem.h"
#include "PositionPage.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

CAsciiGEPage::CAsciiGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* display = new QGroupBox(tr("显示"), this);
    auto* grid = new QGridLayout(display);
    m_pSize = NewDlgItem<QComboBox>(display, IDC_SIZE);
    // The position in this list is the size index given to the element, so 12 is index 1.
    m_pSize->addItems({QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16")});
    m_pReverse = NewDlgItem<QCheckBox>(display, IDC_REVERSE, tr("反相"));
    m_pCount = NewDlgItem<QLineEdit>(display, IDC_COUNT);
    // Digits and blanks only; the number never depends on the locale.
    m_pCount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,6}")), m_pCount));
    grid->addWidget(new QLabel(tr("大小:"), display), 0, 0);
    grid->addWidget(m_pSize, 0, 1);
    grid->addWidget(m_pReverse, 0, 2);
    grid->addWidget(new QLabel(tr("字符数:"), display), 1, 0);
    grid->addWidget(m_pCount, 1, 1);

    m_pAddrPane = NewDlgItem<CAddrPage>(this, IDC_ADDR_PANE);
    m_pAddrPane->SetCountRule(AddrCountRule::FromLength);
    m_pPositionPane = NewDlgItem<CPositionPage>(this, IDC_POSITION_PANE);

    auto* left = new QVBoxLayout;
    left->addWidget(display);
    left->addWidget(m_pPositionPane);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_pAddrPane, 0, Qt::AlignTop);
    layout->addStretch(1);

    connect(m_pSize, &QComboBox::activated, this, &CAsciiGEPage::OnSizeActivated);
    connect(m_pCount, &QLineEdit::textEdited, this, &CAsciiGEPage::OnCountEdited);
    connect(m_pReverse, &QCheckBox::clicked, this, &CAsciiGEPage::OnReverseClicked);
}

// Null detaches both panes and leaves the controls showing their last values.
void CAsciiGEPage::SetElement(CAsciiGE* element)
{
    m_pElement = element;
    if (element) {
        // The callback holds the bare element pointer, so the page must be detached or given
        // another element before this one is destroyed.
        m_pAddrPane->SetAddr(&element->m_Addr, [this, element](const AddrEdit& edit) {
            return EditElement(*element, [&](CAsciiGE& e) { edit(e.m_Addr); });
        });
        m_pPositionPane->SetElement(element);
    } else {
        ClearElement();
        return;
    }
    LoadFromElement();
}

// An element of another class gives null in the cast and so clears the page, just as a null
// pointer does.
void CAsciiGEPage::AttachElement(CGraphElement* element)
{
    SetElement(dynamic_cast<CAsciiGE*>(element));
}

void CAsciiGEPage::ClearElement()
{
    m_pElement = nullptr;
    m_pAddrPane->ClearAddr();
    m_pPositionPane->ClearElement();
}

// Takes the size index as an argument because OnSizeActivated needs the limit of a size the
// element does not have yet.
int CAsciiGEPage::LargestCount(int sizeIndex) const
{
    return AsciiLargestCount(GetEditorState().g_nDisplayWidth, sizeIndex);
}

void CAsciiGEPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    {
        const CLoading loading(*this);
        ComboSelectIndex(m_pSize, m_pElement->GetSizeIndex());
        const QSignalBlocker blockReverse(m_pReverse);
        m_pReverse->setChecked(m_pElement->IsReverse());
        const QSignalBlocker blockCount(m_pCount);
        m_pCount->setText(QString::number(m_pElement->m_CharCount));
    }
    // The address as stored now (a port swap moves it): the count below
    // then follows the length from it, never from what the pane showed.
    m_pAddrPane->LoadFromElement();
    AfterCountChange();
}

void CAsciiGEPage::OnElementMoved()
{
    m_pPositionPane->OnElementMoved();
}

void CAsciiGEPage::OnElementResized()
{
    m_pPositionPane->OnElementResized();
}

void CAsciiGEPage::AfterCountChange()
{
    if (!m_pElement)
        return;
    m_pAddrPane->SetStringLength(m_pElement->m_CharCount);
    m_pPositionPane->LoadFromElement();
}

// The new size may allow fewer characters: if its limit is 20, a count of 30 is cut to 20. A
// higher limit never raises the count.
void CAsciiGEPage::OnSizeActivated(int index)
{
    if (!m_pElement || IsLoading() || index < 0)
        return;
    const int largest = LargestCount(index);
    const int count = std::min(m_pElement->m_CharCount, largest);
    // The size already shown: nothing to change.
    if (index == m_pElement->GetSizeIndex() && count == m_pElement->m_CharCount)
        return;
    // Size and count change in one edit, with RecalcSize last because it must see both new values.
    EditElement(*m_pElement, [index, count](CAsciiGE& e) {
        e.SetSizeIndex(index);
        e.m_CharCount = count;
        e.RecalcSize();
    });
    // The text is parsed against the overall maximum, not the new limit. With "30" in the field
    // and a limit of 20, the tighter parse would give 20, match the count and leave "30" on
    // display.
    if (count != AsciiCountFromText(FromQString(m_pCount->text()), kMaxAsciiCharCount).count) {
        const QSignalBlocker blocker(m_pCount);
        m_pCount->setText(QString::number(count));
    }
    AfterCountChange();
}

// Runs on each keystroke, so it also meets an empty or half-typed number; AsciiCountFromText turns
// whatever is there into a count for the current size.
void CAsciiGEPage::OnCountEdited()
{
    if (!m_pElement || IsLoading())
        return;
    const AsciiCountInput input =
        AsciiCountFromText(FromQString(m_pCount->text()), LargestCount(m_pElement->GetSizeIndex()));
    // Rewritten only when asked for, since setText moves the cursor to the end and would disturb
    // typing in the middle.
    if (input.rewrite) {
        const QSignalBlocker blocker(m_pCount);
        m_pCount->setText(QString::number(input.count));
    }
    // An unchanged count makes no edit, for example when only a blank was typed.
    if (input.count != m_pElement->m_CharCount)
        EditElement(*m_pElement, [count = input.count](CAsciiGE& e) {
            e.m_CharCount = count;
            e.RecalcSize();
        });
    AfterCountChange();
}

void CAsciiGEPage::OnReverseClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool reverse = m_pReverse->isChecked();
    EditElement(*m_pElement, [reverse](CAsciiGE& e) { e.SetReverse(reverse); });
    m_pPositionPane->LoadFromElement();
}
