// CBarGEPage: the property page of the bar graph: the shared type, width
// and scale controls and panes (CScaleGraphPage), and the direction. A
// change between vertical (up, down) and horizontal (left, right) turns the
// bar: its width and height are exchanged and the view refreshes the size.
#pragma once

#include "BarGE.h"
#include "ScaleGraphPage.h"

class CBarGEPage : public CScaleGraphPage {
    Q_OBJECT

public:
    static constexpr int IDD = 237;
    static constexpr int IDC_WIDTH = 1090;
    static constexpr int IDC_DIRECTION = 1066;
    // The bar's smallest size.
    static constexpr int kMinWidth = 4;
    static constexpr int kMinHeight = 8;

    explicit CBarGEPage(QWidget* parent = nullptr);

    // Attaches the bar (null detaches) and loads it.
    void SetElement(CBarGE* bar) { Attach(bar); }
    CBarGE* GetElement() const { return static_cast<CBarGE*>(CScaleGraphPage::GetElement()); }
    void AttachElement(CGraphElement* element) override { SetElement(dynamic_cast<CBarGE*>(element)); }

protected:
    ScaleMembers Members(CGraphElement& element) const override;
    void LoadOwnControls() override;

private:
    void OnDirectionActivated(int index);

    QComboBox* m_pDirection = nullptr;
};
