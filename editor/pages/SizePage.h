// CSizePage: the pane that edits the width and height of its host page's
// element. A field acts when it is left, when Enter is pressed in it and at
// each step of its arrows, so a half-typed size never resizes the element:
// an empty field gives the minimum, a value outside the range brings the
// element's size back into the field, a value inside resizes the element and
// the host page is shown again. A stored size outside the range shows as
// it is and is kept while the field keeps it. The host is told the width
// (WM_ELEMENT_SIZE_DRAGGED) after each resize.
#pragma once

#include "NumberField.h"
#include "PropPage.h"

class CSizePage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 238;
    static constexpr int IDC_WIDTH = 1723;
    static constexpr int IDC_HEIGHT = 1728;
    static constexpr int IDC_WIDTH_SPIN = 1049;
    static constexpr int IDC_HEIGHT_SPIN = 1050;

    explicit CSizePage(QWidget* parent = nullptr);
    // The fields die with the base widget: they must not reach this part.
    ~CSizePage() override;

    // The host's smallest width and height (0 until set).
    void SetMinWidth(int width) { m_Width.minimum = width; }
    void SetMinHeight(int height) { m_Height.minimum = height; }
    PaneRange GetWidthRange() const { return m_Width; }
    PaneRange GetHeightRange() const { return m_Height; }

    void SetElement(CGraphElement* element);
    void ClearElement() { m_pElement = nullptr; }
    CGraphElement* GetElement() const { return m_pElement; }

    // The largest sizes reach the display's edge from the element's corner;
    // an element beyond them is made smaller; the fields show its size.
    void LoadFromElement() override;
    void OnElementMoved() override { LoadFromElement(); }
    void OnElementResized() override { LoadFromElement(); }

private:
    // The width's or the height's field is done with: left, Enter, an arrow.
    void ApplyField(bool width);
    // Gives the element the width or height through the document.
    void ApplySize(bool width, int value);

    NumberField m_WidthField;
    NumberField m_HeightField;
    PaneRange m_Width;
    PaneRange m_Height;
    CGraphElement* m_pElement = nullptr;
};
