/*
 * Edits the display options of one event list element, with panes for its position and size.
 * Clicks and choices go through EditList, which writes to the element and then updates which
 * controls can be used; the two marquee number fields have their own path because they report
 * every text change. LoadFromElement fills the controls under a CLoading guard that stops those
 * writes. The date order list is rebuilt from the stored separator and year length, so it has to
 * be refilled after either is written.
 */
#include "EventListGEPage.h"

#include "ComboHelpers.h"
#include "EventListGE.h"
#include "EventListPageRules.h"
#include "NewDlgItem.h"
#include "NumEdit.h"
#include "PositionPage.h"
#include "QtText.h"
#include "SizePage.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

CNumEdit* NewNumEdit(QWidget* parent, int id, int64_t maximum)
{
    auto* edit = NewDlgItem<CNumEdit>(parent, id);
    edit->SetMode(1);
    edit->SetMin(0);
    edit->SetMax(maximum);
    return edit;
}

} // namespace

CEventListGEPage::CEventListGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* lines = new QGroupBox(tr("显示"), this);
    auto* grid = new QGridLayout(lines);
    m_pSerial = NewDlgItem<QCheckBox>(lines, IDC_SERIAL, tr("显示序号"));
    m_pDate = NewDlgItem<QCheckBox>(lines, IDC_DATE, tr("显示日期"));
    m_pDateOrder = NewDlgItem<QComboBox>(lines, IDC_DATE_ORDER);
    // The position in these arrays is the value stored in m_DateSeparator: 0 for the point, 1 for
    // the slash, 2 for the dash. Reordering them would change what existing elements show.
    const int separatorIds[3] = {IDC_SEPARATOR_POINT, IDC_SEPARATOR_SLASH, IDC_SEPARATOR_DASH};
    const QString separatorTexts[3] = {QStringLiteral("."), QStringLiteral("/"), QStringLiteral("-")};
    auto* separatorGroup = new QButtonGroup(this);
    auto* separators = new QHBoxLayout;
    separators->addWidget(new QLabel(tr("日期分隔符"), lines));
    for (int i = 0; i < 3; ++i) {
        m_pSeparators[i] = NewDlgItem<QRadioButton>(lines, separatorIds[i], separatorTexts[i]);
        separatorGroup->addButton(m_pSeparators[i]);
        separators->addWidget(m_pSeparators[i]);
        connect(m_pSeparators[i], &QRadioButton::clicked, this, [this, i] { OnSeparatorClicked(i); });
    }
    m_pFourDigitYear = NewDlgItem<QCheckBox>(lines, IDC_FOUR_DIGIT_YEAR, tr("显示4位年份"));
    m_pNoLeadingZero = NewDlgItem<QCheckBox>(lines, IDC_NO_LEADING_ZERO, tr("日月消零"));
    m_pTime = NewDlgItem<QCheckBox>(lines, IDC_TIME, tr("显示时间"));
    m_pTimeFormat = NewDlgItem<QComboBox>(lines, IDC_TIME_FORMAT);
    m_pTimeFormat->addItems({QStringLiteral("HH:MM:SS"), QStringLiteral("HH:MM")});
    m_pHistory = NewDlgItem<QCheckBox>(lines, IDC_HISTORY, tr("显示历史报警"));
    m_pMarquee = NewDlgItem<QCheckBox>(lines, IDC_MARQUEE, tr("使用走马灯"));
    // The limits 255 and 1000 fit the uint8_t and uint16_t that OnMarqueeFieldChanged casts to; a
    // higher limit would need wider fields in the element.
    m_pMarqueeStep = NewNumEdit(lines, IDC_MARQUEE_STEP, 255);
    m_pMarqueeSpeed = NewNumEdit(lines, IDC_MARQUEE_SPEED, 1000);

    grid->addWidget(m_pSerial, 0, 0);
    grid->addWidget(m_pHistory, 0, 1);
    grid->addWidget(m_pDate, 1, 0);
    grid->addWidget(m_pDateOrder, 1, 1);
    grid->addLayout(separators, 2, 0, 1, 2);
    grid->addWidget(m_pFourDigitYear, 3, 0);
    grid->addWidget(m_pNoLeadingZero, 3, 1);
    grid->addWidget(m_pTime, 4, 0);
    grid->addWidget(m_pTimeFormat, 4, 1);
    grid->addWidget(m_pMarquee, 5, 0);
    auto* marquee = new QGridLayout;
    marquee->addWidget(new QLabel(tr("步长"), lines), 0, 0);
    marquee->addWidget(m_pMarqueeStep, 0, 1);
    marquee->addWidget(new QLabel(tr("像素"), lines), 0, 2);
    marquee->addWidget(new QLabel(tr("速度"), lines), 1, 0);
    marquee->addWidget(m_pMarqueeSpeed, 1, 1);
    marquee->addWidget(new QLabel(QStringLiteral("x100ms"), lines), 1, 2);
    grid->addLayout(marquee, 6, 0, 1, 2);

    m_pPositionPane = NewDlgItem<CPositionPage>(this, IDC_POSITION_PANE);
    m_pSizePane = NewDlgItem<CSizePage>(this, IDC_SIZE_PANE);
    m_pSizePane->SetMinWidth(4);
    m_pSizePane->SetMinHeight(8);

    auto* panes = new QVBoxLayout;
    panes->addWidget(m_pPositionPane);
    panes->addWidget(m_pSizePane);
    panes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lines, 0, Qt::AlignTop);
    layout->addLayout(panes);
    layout->addStretch(1);

    connect(m_pSerial, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_ShowSerial = on ? 1 : 0; }); });
    connect(m_pDate, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_ShowDate = on ? 1 : 0; }); });
    connect(m_pDateOrder, &QComboBox::activated, this,
            [this](int index) { EditList([index](CEventListGE& e) { e.m_DateOrder = index; }); });
    // The entries of the date order list depend on the year length, so they are rebuilt once the
    // new setting is stored.
    connect(m_pFourDigitYear, &QCheckBox::clicked, this, [this](bool on) {
        EditList([on](CEventListGE& e) { e.m_FourDigitYear = on ? 1 : 0; });
        FillDateOrders();
    });
    connect(m_pNoLeadingZero, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_NoLeadingZero = on ? 1 : 0; }); });
    connect(m_pTime, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_ShowTime = on ? 1 : 0; }); });
    connect(m_pTimeFormat, &QComboBox::activated, this,
            [this](int index) { EditList([index](CEventListGE& e) { e.m_TimeFormat = index; }); });
    connect(m_pHistory, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_ShowHistory = on ? 1 : 0; }); });
    connect(m_pMarquee, &QCheckBox::clicked, this,
            [this](bool on) { EditList([on](CEventListGE& e) { e.m_Marquee = on ? 1 : 0; }); });
    // Unlike clicked and activated, textChanged also fires when the program sets the text, as
    // LoadFromElement does with SetValue. OnMarqueeFieldChanged therefore has to test IsLoading.
    connect(m_pMarqueeStep, &QLineEdit::textChanged, this, [this] { OnMarqueeFieldChanged(true); });
    connect(m_pMarqueeSpeed, &QLineEdit::textChanged, this, [this] { OnMarqueeFieldChanged(false); });
}

void CEventListGEPage::SetElement(CEventListGE* element)
{
    // Null takes the ClearElement path, so both panes let go of the old element as well.
    if (!element) {
        ClearElement();
        return;
    }
    m_pElement = element;
    m_pPositionPane->SetElement(element);
    m_pSizePane->SetElement(element);
    LoadFromElement();
}

void CEventListGEPage::AttachElement(CGraphElement* element)
{
    // An element of another kind becomes null in the cast and clears the page.
    SetElement(dynamic_cast<CEventListGE*>(element));
}

void CEventListGEPage::ClearElement()
{
    m_pElement = nullptr;
    m_pPositionPane->ClearElement();
    m_pSizePane->ClearElement();
}

void CEventListGEPage::OnElementMoved()
{
    // A new place limits the size, a new size the place.
    m_pPositionPane->OnElementMoved();
    m_pSizePane->OnElementMoved();
}

void CEventListGEPage::OnElementResized()
{
    m_pPositionPane->OnElementResized();
    m_pSizePane->OnElementResized();
}

void CEventListGEPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    m_pPositionPane->LoadFromElement();
    m_pSizePane->LoadFromElement();
    // The panes are loaded before this guard, which covers only this page's own controls and lasts
    // to the end of the function.
    const CLoading loading(*this);
    FillDateOrders();
    ComboSelectIndex(m_pTimeFormat, m_pElement->m_TimeFormat);
    m_pSerial->setChecked(m_pElement->m_ShowSerial != 0);
    m_pDate->setChecked(m_pElement->m_ShowDate != 0);
    m_pFourDigitYear->setChecked(m_pElement->m_FourDigitYear != 0);
    m_pNoLeadingZero->setChecked(m_pElement->m_NoLeadingZero != 0);
    m_pTime->setChecked(m_pElement->m_ShowTime != 0);
    m_pHistory->setChecked(m_pElement->m_ShowHistory != 0);
    m_pMarquee->setChecked(m_pElement->m_Marquee != 0);
    // Any stored value other than 0 or 1 shows as the dash: 2 and 7 both select button 2. The
    // element itself is not corrected by loading.
    const int separator = m_pElement->m_DateSeparator == 0 || m_pElement->m_DateSeparator == 1
                              ? m_pElement->m_DateSeparator
                              : 2;
    m_pSeparators[separator]->setChecked(true);
    m_pMarqueeSpeed->SetValue(m_pElement->m_MarqueeSpeed);
    m_pMarqueeStep->SetValue(m_pElement->m_MarqueeStep);
    // This works under the guard because UpdateEnables reads the element and does not test
    // IsLoading.
    UpdateEnables();
}

// `edit` is a callable taking CEventListGE&. It runs inside EditElement, and nothing happens
// without an element or during a load. The template can stay in this source file as long as its
// callers do.
template <class Edit>
void CEventListGEPage::EditList(Edit&& edit)
{
    if (!m_pElement || IsLoading())
        return;
    EditElement(*m_pElement, std::forward<Edit>(edit));
    // What can be used depends on the stored settings, so this must follow the write.
    UpdateEnables();
}

void CEventListGEPage::FillDateOrders()
{
    if (!m_pElement)
        return;
    // Clearing and refilling the list moves its current index; the blocker keeps these steps from
    // being reported as changes.
    const QSignalBlocker blocker(m_pDateOrder);
    m_pDateOrder->clear();
    for (const CString& item : EventDateOrderItems(m_pElement->m_DateSeparator, m_pElement->m_FourDigitYear != 0))
        m_pDateOrder->addItem(ToQString(item));
    // The clear above dropped the selection, so the stored order is selected again among the new
    // entries.
    ComboSelectIndex(m_pDateOrder, m_pElement->m_DateOrder);
}

void CEventListGEPage::UpdateEnables()
{
    if (!m_pElement)
        return;
    // The rules are worked out in one place from the whole element; this method only copies the
    // answers to the controls. Both marquee fields share one answer.
    const EventListEnables enables = EventListEnablesFor(*m_pElement);
    m_pDateOrder->setEnabled(enables.dateOrder);
    for (QRadioButton* separator : m_pSeparators)
        separator->setEnabled(enables.separators);
    m_pFourDigitYear->setEnabled(enables.fourDigitYear);
    m_pNoLeadingZero->setEnabled(enables.noLeadingZero);
    m_pTimeFormat->setEnabled(enables.timeFormat);
    m_pMarqueeStep->setEnabled(enables.marqueeFields);
    m_pMarqueeSpeed->setEnabled(enables.marqueeFields);
}

void CEventListGEPage::OnSeparatorClicked(int separator)
{
    // The separator is stored first because FillDateOrders reads it from the element; the other
    // way round the list would show the old one.
    EditList([separator](CEventListGE& e) { e.m_DateSeparator = separator; });
    FillDateOrders();
}

void CEventListGEPage::OnMarqueeFieldChanged(bool step)
{
    if (!m_pElement || IsLoading())
        return;
    // `step` tells which of the two fields changed; only that one is read and written.
    const int64_t value = (step ? m_pMarqueeStep : m_pMarqueeSpeed)->GetValue();
    // A text change that leaves the number as stored makes no edit. The comparison is done in 64
    // bits, before the value is narrowed to the element's field.
    if (step && value != m_pElement->m_MarqueeStep)
        EditElement(*m_pElement, [value](CEventListGE& e) { e.m_MarqueeStep = static_cast<uint8_t>(value); });
    else if (!step && value != m_pElement->m_MarqueeSpeed)
        EditElement(*m_pElement, [value](CEventListGE& e) { e.m_MarqueeSpeed = static_cast<uint16_t>(value); });
}
