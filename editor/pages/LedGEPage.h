// CLedGEPage: the page of a lamp: its shape, size, negative logic and
// flashing, with the address pane for its bit and the position pane.
//
// Shape and negative logic change the lamp's picture: the canvas repaints
// it. A size change also repaints the area the lamp covered before and moves
// a lamp that would reach past the display back onto it. The flash settings
// do not show on the canvas; the flash mode, the period and their labels are
// shown only while the lamp flashes (hidden, they keep their values).
#pragma once

#include "PropPage.h"

class CAddrPage;
class CLedGE;
class CNumEdit;
class CPositionPage;
class QCheckBox;
class QComboBox;
class QLabel;

class CLedGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 153;
    static constexpr int IDC_SHAPE = 1065;
    static constexpr int IDC_SIZE = 1066;
    static constexpr int IDC_NEGATIVE = 1075;
    static constexpr int IDC_FLASH = 1076;
    static constexpr int IDC_FLASH_MODE = 1069;
    static constexpr int IDC_PERIOD_LABEL = 1090;
    static constexpr int IDC_PERIOD = 1081;
    static constexpr int IDC_PERIOD_UNIT = 1091;

    explicit CLedGEPage(QWidget* parent = nullptr);
    // The period edit dies with the base widget: it must not reach this part.
    ~CLedGEPage() override;

    // Attaches the lamp (null: none), hands its address and itself to the
    // panes and loads.
    void SetElement(CLedGE* lamp);
    void ClearElement();
    CLedGE* GetElement() const { return m_pLamp; }
    void AttachElement(CGraphElement* element) override;

    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    CAddrPage& AddrPane() const { return *m_pAddr; }
    CPositionPage& PositionPane() const { return *m_pPosition; }

private:
    void OnShapeActivated(int index);
    void OnSizeActivated(int index);
    void OnNegativeClicked(bool checked);
    void OnFlashClicked(bool checked);
    void OnFlashModeActivated(int index);
    void OnPeriodChanged();
    void ShowFlashControls(bool show);
    // The page reacts to the user: a lamp attached, not loading.
    bool TakesEdits() const;

    QComboBox* m_pShape = nullptr;
    QComboBox* m_pSize = nullptr;
    QCheckBox* m_pNegative = nullptr;
    QCheckBox* m_pFlash = nullptr;
    QComboBox* m_pFlashMode = nullptr;
    QLabel* m_pPeriodLabel = nullptr;
    CNumEdit* m_pPeriod = nullptr;
    QLabel* m_pPeriodUnit = nullptr;
    CAddrPage* m_pAddr = nullptr;
    CPositionPage* m_pPosition = nullptr;

    CLedGE* m_pLamp = nullptr;
    // The page writes the period edit: its change notification writes nothing.
    bool m_bWritingPeriod = false;
};
