// CAsciiGEPage: the page of the ASCII string field (242): the character
// size, reverse and the character count, which the display width bounds
// and which sets the length of the field's registers; with the address
// pane (its word count from the text length) and the position pane.
#pragma once

#include "PropPage.h"

class CAddrPage;
class CAsciiGE;
class CPositionPage;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CAsciiGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 242;
    static constexpr int IDC_SIZE = 1164;
    static constexpr int IDC_REVERSE = 1041;
    static constexpr int IDC_COUNT = 1173;
    static constexpr int IDC_ADDR_PANE = 1077;
    static constexpr int IDC_POSITION_PANE = 1078;

    explicit CAsciiGEPage(QWidget* parent = nullptr);

    // Attaches the field to the page and both panes, and loads it.
    void SetElement(CAsciiGE* element);
    CAsciiGE* GetElement() const { return m_pElement; }
    void ClearElement();
    // The view's attach (null or another kind: none).
    void AttachElement(CGraphElement* element) override;

    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    CAddrPage* AddrPane() const { return m_pAddrPane; }
    CPositionPage* PositionPane() const { return m_pPositionPane; }

private:
    void OnSizeActivated(int index);
    void OnCountEdited();
    void OnReverseClicked();
    // The largest count of the size index on this display.
    int LargestCount(int sizeIndex) const;
    // The address length and position follow a new count.
    void AfterCountChange();

    QComboBox* m_pSize = nullptr;
    QCheckBox* m_pReverse = nullptr;
    QLineEdit* m_pCount = nullptr;
    CAddrPage* m_pAddrPane = nullptr;
    CPositionPage* m_pPositionPane = nullptr;
    CAsciiGE* m_pElement = nullptr;
};
