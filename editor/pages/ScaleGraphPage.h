// CScaleGraphPage: what the bar graph page and the trend graph page share:
// the data type and width of the register shown, its zero- and full-scale
// values, and the address, position and size panes. Each value is written
// into the element through the document the moment it is accepted.
//
// - Type and width: the single float is always a double word, the double
//   float four words ("4WORD", shown only then), and the combo is disabled
//   for both; the address pane is told the width (its word count).
// - The scale values are whole numbers within the range of the type and
//   width (GraphScaleRange); a type or width change pulls a value outside
//   the new range to its edge. A zero scale is taken within [range minimum,
//   full scale], a full scale within [zero scale, range maximum]; any other
//   entry brings the previous text back when the field is left or Enter is
//   pressed in it.
//
// A derived page adds its own rows to OwnControls(), loads them in
// LoadOwnControls and names the members of its element in Members.
#pragma once

#include "Addr.h"
#include "PropPage.h"
#include "RegisterFieldRules.h"

class CAddrPage;
class CPositionPage;
class CRegisterEdit;
class CSizePage;
class QComboBox;
class QGridLayout;

class CScaleGraphPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDC_TYPE = 1088;
    static constexpr int IDC_ZERO_SCALE = 1091;
    static constexpr int IDC_FULL_SCALE = 1089;
    static constexpr int IDC_ADDR_PLACE = 1077;
    static constexpr int IDC_POSITION_PLACE = 1078;
    static constexpr int IDC_SIZE_PLACE = 1080;

    ~CScaleGraphPage() override;

    CGraphElement* GetElement() const { return m_pElement; }
    // Detaches the element and clears the panes.
    void ClearElement();

    // Type, width and both scales, the page's own controls, then the panes.
    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    // The range the two scale values must keep to.
    DecimalRange GetScaleRange() const { return m_Range; }
    CAddrPage* GetAddrPane() const { return m_pAddrPane; }
    CPositionPage* GetPositionPane() const { return m_pPositionPane; }
    CSizePage* GetSizePane() const { return m_pSizePane; }

protected:
    // The members of a bar or trend the shared controls edit.
    struct ScaleMembers {
        CAddr* addr;
        int* type;
        int* width;
        double* fullScale;
        double* zeroScale;
    };

    // `widthId` is the width combo's item id; the size pane keeps the
    // element at least minWidth x minHeight.
    CScaleGraphPage(int templateId, int widthId, int minWidth, int minHeight, QWidget* parent);

    // Stores the element (null detaches) and loads it.
    void Attach(CGraphElement* element);
    virtual ScaleMembers Members(CGraphElement& element) const = 0;
    // The grid of the settings group: rows 0 to 3 are taken.
    QGridLayout* OwnControls() const { return m_pGrid; }
    virtual void LoadOwnControls() {}

    // Changes a member of the attached element through the document.
    template <class Edit>
    void EditScaleElement(Edit&& edit)
    {
        EditElement(*m_pElement, [&](CGraphElement& element) { edit(Members(element)); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user chose a data type (`type`) or a width.
    void OnDataActivated(bool type, int index);
    // The width the type allows, the "4WORD" item, the combo's state, and
    // the address pane's word count.
    void UpdateWidthControls();
    void UpdateRange();
    // Values outside the range go to its edge (element and fields).
    void ValidateScales();
    void OnZeroLeft();
    void OnFullLeft();
    void ShowScales();

    QGridLayout* m_pGrid = nullptr;
    QComboBox* m_pType = nullptr;
    QComboBox* m_pWidth = nullptr;
    CRegisterEdit* m_pZero = nullptr;
    CRegisterEdit* m_pFull = nullptr;
    CAddrPage* m_pAddrPane = nullptr;
    CPositionPage* m_pPositionPane = nullptr;
    CSizePage* m_pSizePane = nullptr;
    CGraphElement* m_pElement = nullptr;
    DecimalRange m_Range;
};
