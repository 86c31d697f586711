/*
 * Adds the point count and sampling period of a trend graph to the shared scale page. A typed
 * number is taken in eventFilter when its field is done, an arrow click arrives through OnArrow,
 * and a size message may lower the point count. These paths get a permitted value from the Trend
 * functions and end in SetPoints or SetPeriod, which edit the element and rewrite the field.
 */
#include "TrendGEPage.h"

#include "GraphScaleRules.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "ValueText.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

namespace {

// A vertical scroll bar used as a pair of arrows: it stays in the middle,
// so both arrows always work.
QScrollBar* MakeArrows(int id)
{
    auto* arrows = new QScrollBar(Qt::Vertical);
    arrows->setRange(0, 2);
    arrows->setValue(1);
    arrows->setFixedHeight(24);
    SetDlgItemId(arrows, id);
    return arrows;
}

// "[edit][arrows] unit" in one cell.
QWidget* FieldWithArrows(QWidget* edit, QWidget* arrows, const QString& unit)
{
    // The cell starts without a parent; the row layout gives the edit and arrows to the cell, and
    // the page's grid then takes the cell.
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit);
    row->addWidget(arrows);
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit));
    return cell;
}

} // namespace

CTrendGEPage::CTrendGEPage(QWidget* parent) : CScaleGraphPage(IDD, IDC_WIDTH, kMinWidth, kMinHeight, parent)
{
    m_pPoints = new CRegisterEdit;
    m_pPeriod = new CRegisterEdit;
    m_pPoints->SetDigitsOnly(true);
    m_pPeriod->SetDigitsOnly(true);
    SetDlgItemId(m_pPoints, IDC_POINTS);
    SetDlgItemId(m_pPeriod, IDC_PERIOD);
    m_pPointsArrows = MakeArrows(IDC_POINTS_ARROWS);
    m_pPeriodArrows = MakeArrows(IDC_PERIOD_ARROWS);
    OwnControls()->addWidget(new QLabel(tr("点")), 4, 0);
    OwnControls()->addWidget(FieldWithArrows(m_pPoints, m_pPointsArrows, QString()), 4, 1);
    OwnControls()->addWidget(new QLabel(tr("采样频率:")), 5, 0);
    OwnControls()->addWidget(FieldWithArrows(m_pPeriod, m_pPeriodArrows, QStringLiteral("x100mS")), 5, 1);
    m_pPoints->installEventFilter(this);
    m_pPeriod->installEventFilter(this);
    connect(m_pPointsArrows, &QScrollBar::actionTriggered, this, [this](int action) { OnArrow(true, action); });
    connect(m_pPeriodArrows, &QScrollBar::actionTriggered, this, [this](int action) { OnArrow(false, action); });
}

CTrendGEPage::~CTrendGEPage()
{
    // The edits are deleted later, by the base widget, and their last events must not reach a page
    // whose own part is gone.
    m_pPoints->removeEventFilter(this);
    m_pPeriod->removeEventFilter(this);
}

CScaleGraphPage::ScaleMembers CTrendGEPage::Members(CGraphElement& element) const
{
    // The cast relies on SetElement, which takes only trends. The returned pointers lead into the
    // element itself, so they are valid no longer than it is.
    auto& trend = static_cast<CTrendGE&>(element);
    return {&trend.m_Addr, &trend.m_DataType, &trend.m_DataWidth, &trend.m_FullScale, &trend.m_ZeroScale};
}

void CTrendGEPage::LoadOwnControls()
{
    const CTrendGE* trend = GetElement();
    SetWindowText(m_pPoints, FormatByMode(trend->m_PointCount, kModeSigned));
    SetWindowText(m_pPeriod, FormatByMode(trend->m_SampleInterval, kModeSigned));
}

// Does no range check: callers pass a count that is already limited. The field is rewritten even
// when the count is unchanged, because the typed text may differ from what was accepted.
void CTrendGEPage::SetPoints(int points)
{
    CTrendGE* trend = GetElement();
    if (points != trend->m_PointCount)
        EditElement(*trend, [points](CTrendGE& edited) { edited.m_PointCount = points; });
    SetWindowText(m_pPoints, FormatByMode(trend->m_PointCount, kModeSigned));
}

void CTrendGEPage::SetPeriod(int period)
{
    CTrendGE* trend = GetElement();
    if (period != trend->m_SampleInterval)
        EditElement(*trend, [period](CTrendGE& edited) { edited.m_SampleInterval = period; });
    SetWindowText(m_pPeriod, FormatByMode(trend->m_SampleInterval, kModeSigned));
}

void CTrendGEPage::OnPointsLeft()
{
    const CTrendGE* trend = GetElement();
    // The stored count and the trend's width go along with the text, since the largest count
    // depends on the width.
    SetPoints(TrendPointsOnLeave(FromQString(m_pPoints->text()), trend->m_PointCount, trend->GetWidth()));
}

void CTrendGEPage::OnPeriodLeft()
{
    SetPeriod(TrendPeriodOnLeave(FromQString(m_pPeriod->text()), GetElement()->m_SampleInterval));
}

void CTrendGEPage::OnArrow(bool points, int action)
{
    // actionTriggered arrives after the slider position has moved but before the value follows it,
    // so resetting the position here keeps the value at 1.
    QScrollBar* arrows = points ? m_pPointsArrows : m_pPeriodArrows;
    // The bar never moves: each arrow stays ready for the next step.
    arrows->setSliderPosition(1);
    const CTrendGE* trend = GetElement();
    if (!trend || IsLoading())
        return;
    // The upper arrow counts up.
    int step = 0;
    if (action == QAbstractSlider::SliderSingleStepSub)
        step = 1;
    else if (action == QAbstractSlider::SliderSingleStepAdd)
        step = -1;
    // Other actions, such as page steps and slider moves, leave the step at 0 and change nothing.
    if (step == 0)
        return;
    if (points)
        SetPoints(TrendPointsStep(trend->m_PointCount, step, trend->GetWidth()));
    else
        SetPeriod(TrendPeriodStep(trend->m_SampleInterval, step));
}

LRESULT CTrendGEPage::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ELEMENT_SIZE_DRAGGED) {
        // The width is read from the element, not from wParam: CSizePage resizes the element
        // before it sends this message. At width 40 the limit is 37, so 50 points become 37 while
        // 30 stay.
        if (const CTrendGE* trend = GetElement(); trend && trend->m_PointCount > TrendMaxPoints(trend->GetWidth()))
            SetPoints(TrendMaxPoints(trend->GetWidth()));
        return 0;
    }
    return CScaleGraphPage::WindowProc(message, wParam, lParam);
}

bool CTrendGEPage::eventFilter(QObject* watched, QEvent* event)
{
    // OnPointsLeft and OnPeriodLeft use the element without checking it, so the check is made
    // here. The event is not consumed; it goes on to the base class and the edit.
    if (IsFieldDoneEvent(event) && GetElement() && !IsLoading()) {
        if (watched == m_pPoints)
            OnPointsLeft();
        else if (watched == m_pPeriod)
            OnPeriodLeft();
    }
    return CScaleGraphPage::eventFilter(watched, event);
}
