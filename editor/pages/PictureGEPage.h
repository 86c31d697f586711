// CPictureGEPage: the page of a picture element: its place through the
// position pane (captioned "坐标") and its size in two fields that take no
// typing; their spin arrows step the width between 16 and the room to the
// display's right edge and the height between 16 and the room to its bottom
// edge (a picture already smaller than 16 steps from its own size). The picture's
// pixels stay: a smaller element shows the picture's top-left part, a larger
// one adds background. Each step repaints the area the element covered
// before and the one it covers after.
#pragma once

#include "NumberField.h"
#include "PropPage.h"

class CPictureGE;
class CPositionPage;

class CPictureGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 137;
    static constexpr int IDC_WIDTH = 1723;
    static constexpr int IDC_HEIGHT = 1728;
    static constexpr int IDC_WIDTH_SPIN = 1049;
    static constexpr int IDC_HEIGHT_SPIN = 1050;
    // The smallest width and height.
    static constexpr int kMinimumSide = 16;

    explicit CPictureGEPage(QWidget* parent = nullptr);
    // The fields die with the base widget: they must not reach this part.
    ~CPictureGEPage() override;

    // Attaches the element (null: none), hands it to the position pane and
    // loads it.
    void SetElement(CPictureGE* picture);
    void ClearElement();
    CPictureGE* GetElement() const { return m_pPicture; }
    void AttachElement(CGraphElement* element) override;

    void LoadFromElement() override;
    void OnElementMoved() override;
    // Resized elsewhere (the canvas), the fields show the new size.
    void OnElementResized() override;

    CPositionPage& PositionPane() const { return *m_pPosition; }

protected:
    // Showing the page shows the element's size.
    void showEvent(QShowEvent* event) override;

private:
    // The fields' ranges from the element's place on the display.
    void SetupSizeFields();
    // The fields show the element's width and height.
    void ShowSize();
    void OnSizeChanged(const NumberField& field, int (CGraphElement::*get)() const,
                       void (CGraphElement::*set)(int));

    NumberField m_Width;
    NumberField m_Height;
    CPositionPage* m_pPosition = nullptr;
    CPictureGE* m_pPicture = nullptr;
};
