/*
 * Builds the controls two graph pages share and carries each accepted change into the attached
 * element. Data reaches the element through the pointers that Members returns, so the derived page
 * decides which fields are edited. Attach gives the element to the three panes and then loads
 * everything. After that, a choice in a combo runs width, range and scale checks in that order,
 * each reading what the step before stored. m_Range is the shared result: UpdateRange sets it, and
 * the scale checks rely on it being current.
 */
#include "ScaleGraphPage.h"

#include "AddrPage.h"
#include "ComboHelpers.h"
#include "DecimalValue.h"
#include "GraphScaleRules.h"
#include "PanePlace.h"
#include "PositionPage.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "SizePage.h"
#include "WidthCombo.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CScaleGraphPage::CScaleGraphPage(int templateId, int widthId, int minWidth, int minHeight, QWidget* parent)
    : CPropPage(templateId, parent)
{
    auto* group = new QGroupBox(tr("数据"));
    m_pGrid = new QGridLayout(group);
    m_pType = new QComboBox;
    // The position in this list is the number stored as the type, so the order must stay: index 3
    // is the single float and 4 the double, the values UpdateWidthControls tests for.
    m_pType->addItems({tr("十进制有符号数"), tr("十进制无符号数"), tr("十六进制/BCD"), tr("单精度浮点"), tr("双精度浮点")});
    m_pWidth = new QComboBox;
    FillWidthCombo(m_pWidth);
    m_pZero = new CRegisterEdit;
    m_pFull = new CRegisterEdit;
    // Whole numbers with an optional minus, whatever the type.
    m_pZero->SetDecimalPlaces(0);
    m_pFull->SetDecimalPlaces(0);
    SetDlgItemId(m_pType, IDC_TYPE);
    SetDlgItemId(m_pWidth, widthId);
    SetDlgItemId(m_pZero, IDC_ZERO_SCALE);
    SetDlgItemId(m_pFull, IDC_FULL_SCALE);
    m_pGrid->addWidget(new QLabel(tr("数据类型:")), 0, 0);
    m_pGrid->addWidget(m_pType, 0, 1);
    m_pGrid->addWidget(new QLabel(tr("数据宽度:")), 1, 0);
    m_pGrid->addWidget(m_pWidth, 1, 1);
    m_pGrid->addWidget(new QLabel(tr("零额度值:")), 2, 0);
    m_pGrid->addWidget(m_pZero, 2, 1);
    m_pGrid->addWidget(new QLabel(tr("满额度值:")), 3, 0);
    m_pGrid->addWidget(m_pFull, 3, 1);

    m_pAddrPane = new CAddrPage;
    m_pAddrPane->SetCountRule(AddrCountRule::FromWidth);
    m_pPositionPane = new CPositionPage;
    m_pSizePane = new CSizePage;
    m_pSizePane->SetMinWidth(minWidth);
    m_pSizePane->SetMinHeight(minHeight);

    auto* top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addWidget(PanePlace(m_pAddrPane, IDC_ADDR_PLACE), 1);
    auto* panes = new QHBoxLayout;
    panes->addWidget(PanePlace(m_pPositionPane, IDC_POSITION_PLACE), 1);
    panes->addWidget(PanePlace(m_pSizePane, IDC_SIZE_PLACE), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes);
    layout->addStretch(1);

    // QComboBox emits activated only for a choice by the user, so selecting an index from code
    // while loading does not come back here. It is also emitted when the item already selected is
    // chosen again.
    connect(m_pType, &QComboBox::activated, this, [this](int index) { OnDataActivated(true, index); });
    connect(m_pWidth, &QComboBox::activated, this, [this](int index) { OnDataActivated(false, index); });
    m_pZero->installEventFilter(this);
    m_pFull->installEventFilter(this);
}

// The two fields are child widgets that the QWidget destructor deletes later, when this class's
// members are already gone. Taking the filter off first keeps their last events away from it.
CScaleGraphPage::~CScaleGraphPage()
{
    m_pZero->removeEventFilter(this);
    m_pFull->removeEventFilter(this);
}

void CScaleGraphPage::Attach(CGraphElement* element)
{
    m_pElement = element;
    if (!element) {
        ClearElement();
        return;
    }
    const ScaleMembers members = Members(*element);
    // The edit callback fetches the address member again from the element it is handed instead of
    // keeping the pointer from above, and returns false once no element is attached.
    m_pAddrPane->SetAddr(members.addr, [this](const AddrEdit& edit) {
        return m_pElement && EditElement(*m_pElement, [&](CGraphElement& e) { edit(*Members(e).addr); });
    });
    m_pPositionPane->SetElement(element);
    m_pSizePane->SetElement(element);
    LoadFromElement();
}

void CScaleGraphPage::ClearElement()
{
    m_pElement = nullptr;
    m_pAddrPane->ClearAddr();
    m_pPositionPane->ClearElement();
    m_pSizePane->ClearElement();
}

void CScaleGraphPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    // Makes IsLoading true until the function returns, so the handlers that test it write nothing
    // while the controls are being filled.
    const CLoading loading(*this);
    const ScaleMembers members = Members(*m_pElement);
    ComboSelectIndex(m_pType, *members.type);
    // The four-word item must be there before the width is selected, or a double's stored width
    // would have no entry to select.
    ShowFourWordItem(m_pWidth, *members.type == 4);
    ComboSelectIndex(m_pWidth, *members.width);
    ShowScales();
    // This can write to the element even on a load, when the stored width is not one the type
    // allows. The scales are not checked here: a stored value outside the range stays until a type
    // or width is chosen.
    UpdateWidthControls();
    UpdateRange();
    LoadOwnControls();
    m_pAddrPane->LoadFromElement();
    m_pPositionPane->LoadFromElement();
    m_pSizePane->LoadFromElement();
}

void CScaleGraphPage::OnElementMoved()
{
    m_pPositionPane->OnElementMoved();
    m_pSizePane->OnElementMoved();
}

void CScaleGraphPage::OnElementResized()
{
    m_pPositionPane->OnElementResized();
    m_pSizePane->OnElementResized();
}

void CScaleGraphPage::ShowScales()
{
    const ScaleMembers members = Members(*m_pElement);
    SetWindowText(m_pZero, FormatDecimal(*members.zeroScale));
    SetWindowText(m_pFull, FormatDecimal(*members.fullScale));
}

void CScaleGraphPage::OnDataActivated(bool type, int index)
{
    if (!m_pElement || IsLoading())
        return;
    const ScaleMembers members = Members(*m_pElement);
    if (index != *(type ? members.type : members.width))
        EditScaleElement([type, index](const ScaleMembers& m) { *(type ? m.type : m.width) = index; });
    // The width is settled first because the range depends on it, and the scales are checked last
    // against the new range. Choosing item 4, for example, stores type 4, then the width that type
    // forces, and only then computes the range.
    UpdateWidthControls();
    UpdateRange();
    ValidateScales();
}

void CScaleGraphPage::UpdateWidthControls()
{
    const ScaleMembers members = Members(*m_pElement);
    const int type = *members.type;
    const int width = GraphWidthForType(type, *members.width);
    if (width != *members.width)
        EditScaleElement([width](const ScaleMembers& m) { *m.width = width; });
    ShowFourWordItem(m_pWidth, type == 4);
    ComboSelectIndex(m_pWidth, width);
    m_pWidth->setEnabled(type != 3 && type != 4);
    m_pAddrPane->SetDataWidth(width);
}

void CScaleGraphPage::UpdateRange()
{
    const ScaleMembers members = Members(*m_pElement);
    m_Range = GraphScaleRange(*members.type, *members.width);
}

void CScaleGraphPage::ValidateScales()
{
    const ScaleMembers members = Members(*m_pElement);
    // Written as a negated "inside" test, so a value that is not a number also counts as outside.
    const bool fullOutside = !(*members.fullScale >= m_Range.minimum && *members.fullScale <= m_Range.maximum);
    const bool zeroOutside = !(*members.zeroScale >= m_Range.minimum && *members.zeroScale <= m_Range.maximum);
    if (!fullOutside && !zeroOutside)
        return;
    const DecimalRange range = m_Range;
    // Each value goes to its own end, not the nearest one, which keeps zero at or below full. In a
    // range of 0 to 100, a zero scale of 150 and a full scale of 200 become 0 and 100.
    EditScaleElement([&](const ScaleMembers& m) {
        if (fullOutside)
            *m.fullScale = range.maximum;
        if (zeroOutside)
            *m.zeroScale = range.minimum;
    });
    ShowScales();
}

void CScaleGraphPage::OnZeroLeft()
{
    const ScaleMembers members = Members(*m_pElement);
    const double value = ParseDecimal(LeftFieldText(FromQString(m_pZero->text())));
    // With a minimum of 0 and a full scale of 100, 40 is stored and 120 is not. An unchanged value
    // makes no edit.
    if (value >= m_Range.minimum && value <= *members.fullScale && value != *members.zeroScale)
        EditScaleElement([value](const ScaleMembers& m) { *m.zeroScale = value; });
    // Runs in either case: it puts an accepted number into its standard form and replaces a
    // refused one with the stored value.
    ShowScales();
}

void CScaleGraphPage::OnFullLeft()
{
    const ScaleMembers members = Members(*m_pElement);
    const double value = ParseDecimal(LeftFieldText(FromQString(m_pFull->text())));
    if (value <= m_Range.maximum && value >= *members.zeroScale && value != *members.fullScale)
        EditScaleElement([value](const ScaleMembers& m) { *m.fullScale = value; });
    ShowScales();
}

bool CScaleGraphPage::eventFilter(QObject* watched, QEvent* event)
{
    if (IsFieldDoneEvent(event) && m_pElement && !IsLoading()) {
        if (watched == m_pZero)
            OnZeroLeft();
        else if (watched == m_pFull)
            OnFullLeft();
    }
    // The event is passed on even after it was used, so the field still does its own handling of
    // Enter or of losing the focus.
    return CPropPage::eventFilter(watched, event);
}
