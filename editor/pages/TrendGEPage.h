// CTrendGEPage: the property page of the trend graph: the shared type,
// width and scale controls and panes (CScaleGraphPage), the number of
// points and the sampling period, each with arrows that step it by one.
// The points stay within 2..width - 3 (a narrower trend takes fewer), the
// period is at least 1 (in the panel's ticks). A typed number is taken when
// the field is left or Enter is pressed in it.
#pragma once

#include "ScaleGraphPage.h"
#include "TrendGE.h"

class QScrollBar;

class CTrendGEPage : public CScaleGraphPage {
    Q_OBJECT

public:
    static constexpr int IDD = 239;
    static constexpr int IDC_WIDTH = 1167;
    static constexpr int IDC_POINTS = 1090;
    static constexpr int IDC_PERIOD = 1092;
    static constexpr int IDC_POINTS_ARROWS = 1187;
    static constexpr int IDC_PERIOD_ARROWS = 1188;
    // The trend's smallest size.
    static constexpr int kMinWidth = 16;
    static constexpr int kMinHeight = 16;

    explicit CTrendGEPage(QWidget* parent = nullptr);
    ~CTrendGEPage() override;

    // Attaches the trend (null detaches) and loads it.
    void SetElement(CTrendGE* trend) { Attach(trend); }
    CTrendGE* GetElement() const { return static_cast<CTrendGE*>(CScaleGraphPage::GetElement()); }
    void AttachElement(CGraphElement* element) override { SetElement(dynamic_cast<CTrendGE*>(element)); }

    // WM_ELEMENT_SIZE_DRAGGED: a trend made narrower than its points take
    // keeps width - 3 points.
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

protected:
    ScaleMembers Members(CGraphElement& element) const override;
    void LoadOwnControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPointsLeft();
    void OnPeriodLeft();
    // One arrow step of the points (`points`) or the period.
    void OnArrow(bool points, int action);
    void SetPoints(int points);
    void SetPeriod(int period);

    CRegisterEdit* m_pPoints = nullptr;
    CRegisterEdit* m_pPeriod = nullptr;
    QScrollBar* m_pPointsArrows = nullptr;
    QScrollBar* m_pPeriodArrows = nullptr;
};
