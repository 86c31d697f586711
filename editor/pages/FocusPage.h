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
    // The fields die with the base widget: they must not reach this part.
    ~CFocusPage() override;

    void SetElement(CGraphElement* element);
    void ClearElement() { m_pElement = nullptr; }
    CGraphElement* GetElement() const { return m_pElement; }

    void LoadFromElement() override { Load(false); }
    // The size's range follows the key's place; after any change of place or
    // size (this pane's own too) a field whose text already reads as the
    // key's value keeps what the user typed.
    void OnElementMoved() override { Load(true); }
    void OnElementResized() override { Load(true); }

private:
    void Load(bool keepTyped);
    NumberField m_Order;
    NumberField m_Width;
    NumberField m_Height;
    CGraphElement* m_pElement = nullptr;
};
