// CFocusPage: the pane of a function key that edits its place in the focus
// chain and its width and height. Every change of a field is written at once;
// an empty field gives its minimum (order 1, size 4).
#pragma once

#include "NumberField.h"
#include "PropPage.h"

class CFocusPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 190;
    static constexpr int IDC_ORDER = 1173;
    static constexpr int IDC_WIDTH = 1723;
    static constexpr int IDC_HEIGHT = 1178;
    static constexpr int IDC_ORDER_SPIN = 1181;
    static constexpr int IDC_WIDTH_SPIN = 1049;
    static constexpr int IDC_HEIGHT_SPIN = 1200;

    explicit CFocusPage(QWidget* parent = nullptr);

    void SetElement(CGraphElement* element);
    void ClearElement() { m_pElement = nullptr; }
    CGraphElement* GetElement() const { return m_pElement; }

    void LoadFromElement() override;
    void OnElementResized() override { LoadFromElement(); }

private:
    NumberField m_Order;
    NumberField m_Width;
    NumberField m_Height;
    CGraphElement* m_pElement = nullptr;
};
