// CPositionPage: the pane that edits the left and top of its host page's
// element. The range keeps the element on the display; every keystroke moves
// the element (an empty field counts as 0).
#pragma once

#include "NumberField.h"
#include "PropPage.h"

class QGroupBox;

class CPositionPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 152;
    static constexpr int IDC_LEFT = 1079;
    static constexpr int IDC_TOP = 1080;
    static constexpr int IDC_LEFT_SPIN = 1044;
    static constexpr int IDC_TOP_SPIN = 1043;

    explicit CPositionPage(QWidget* parent = nullptr);
    // The fields die with the base widget: they must not reach this part.
    ~CPositionPage() override;

    // Attaches the element and loads it.
    void SetElement(CGraphElement* element);
    void ClearElement() { m_pElement = nullptr; }
    // The group box's caption ("位置" unless the host names it otherwise).
    void SetCaption(const QString& caption);
    CGraphElement* GetElement() const { return m_pElement; }

    // Sets the ranges from the display and the element's size, moves an
    // element that lies beyond them back onto the display, shows left and top.
    void LoadFromElement() override { Load(false); }
    // As loading, after any change of the element's place or size (this
    // pane's own too): a field whose text already reads as the element's
    // value keeps what the user typed.
    void OnElementMoved() override { Load(true); }
    void OnElementResized() override { Load(true); }

private:
    void Load(bool keepTyped);
    void OnLeftChanged();
    void OnTopChanged();

    QGroupBox* m_pGroup = nullptr;
    NumberField m_Left;
    NumberField m_Top;
    CGraphElement* m_pElement = nullptr;
};
