// CRegisterGEPage: the property page of the register field. It edits the
// display type, the integer and decimal digits, the data width, the
// character size, alignment, leading zeros and reverse, whether the
// operator may enter a value (with a password level), the input limits
// (two constants, or two registers chosen in the address dialog) and the
// scaling, and embeds the address and position panes.
//
// The controls are coupled; each handler runs its steps in this order:
// type (resets the digits the new type cannot show) -> digits -> the
// enabling and the limit and scale ranges -> the maximum, then the minimum
// re-checked as if left. The digit combos offer only counts the type and
// width can show, and the two counts are never both 0. The password type
// forces input on and the limits and scaling off. The field's size follows
// its digits and character size; after a change the position pane keeps it
// on the display. The four number fields (limits, scaling) take a typed
// value when they are left or Enter is pressed in them.
#pragma once

#include "PropPage.h"
#include "RegisterFieldRules.h"
#include "RegisterGE.h"

class CAddrPage;
class CDisabledItemCombo;
class CPositionPage;
class CRegisterEdit;
class QCheckBox;
class QComboBox;
class QPushButton;

class CRegisterGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 184;
    static constexpr int IDC_TYPE = 1088;
    static constexpr int IDC_INT_DIGITS = 1165;
    static constexpr int IDC_DEC_DIGITS = 1166;
    static constexpr int IDC_WIDTH = 1167;
    static constexpr int IDC_SIZE = 1168;
    static constexpr int IDC_ALIGNMENT = 1201;
    static constexpr int IDC_LEADING_ZEROS = 1169;
    static constexpr int IDC_REVERSE = 1041;
    static constexpr int IDC_INPUT = 1085;
    static constexpr int IDC_LEVEL = 1183;
    static constexpr int IDC_KEEP_LEVEL = 1208;
    static constexpr int IDC_LIMITS = 1086;
    static constexpr int IDC_LIMITS_FROM_REGISTERS = 1087;
    static constexpr int IDC_MIN = 1091;
    static constexpr int IDC_MAX = 1089;
    static constexpr int IDC_LOWER_ADDR = 1226;
    static constexpr int IDC_UPPER_ADDR = 1227;
    static constexpr int IDC_SCALING = 1187;
    static constexpr int IDC_SCALE_MIN = 1188;
    static constexpr int IDC_SCALE_MAX = 1189;
    static constexpr int IDC_ADDR_PLACE = 1077;
    static constexpr int IDC_POSITION_PLACE = 1078;

    explicit CRegisterGEPage(QWidget* parent = nullptr);
    ~CRegisterGEPage() override;

    // Attaches the field (null detaches) and loads it.
    void SetElement(CRegisterGE* field);
    void ClearElement();
    CRegisterGE* GetElement() const { return m_pElement; }
    void AttachElement(CGraphElement* element) override { SetElement(dynamic_cast<CRegisterGE*>(element)); }

    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    DecimalRange GetLimitRange() const { return m_LimitRange; }
    DecimalRange GetScaleRange() const { return m_ScaleRange; }
    CAddrPage* GetAddrPane() const { return m_pAddrPane; }
    CPositionPage* GetPositionPane() const { return m_pPositionPane; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RegisterDigits Digits() const;
    // Writes the digits (and what `also` changes) and gives the field the
    // size of its new sample text; the canvas repaints the old area too.
    template <class Edit>
    void EditSized(Edit&& also);
    // After the user's change: the rules written into the field
    // (ApplyTypeRules, ApplyRanges), then shown (ShowRules).
    void UpdateAll();
    // Writes what the type requires: its width (and digits), the input
    // settings a password allows, the limit registers' word count.
    void ApplyTypeRules();
    // Writes the stored limits and scale values into their ranges.
    void ApplyRanges();
    // Shows the width, the digit items, the checks and the enabling the
    // rules give (RegisterFieldRules.h) and the value ranges; writes
    // nothing.
    void ShowRules();
    void UpdateDigitItems(int width);
    // Shows the four values of the element.
    void ShowValues();

    void OnTypeActivated(int type);
    void OnWidthActivated(int width);
    void OnIntDigitsActivated(int digits);
    void OnDecDigitsActivated(int digits);
    void OnSizeActivated(int index);
    void OnReverseClicked();
    void OnLeadingZerosClicked();
    void OnInputClicked();
    void OnLimitsClicked();
    void OnLimitsFromRegistersClicked();
    void OnScalingClicked();
    void OnLimitAddress(bool upper);
    void OnMinLeft();
    void OnMaxLeft();
    void OnScaleMinLeft();
    void OnScaleMaxLeft();

    QComboBox* m_pType = nullptr;
    CDisabledItemCombo* m_pIntDigits = nullptr;
    CDisabledItemCombo* m_pDecDigits = nullptr;
    QComboBox* m_pWidth = nullptr;
    QComboBox* m_pSize = nullptr;
    QComboBox* m_pAlignment = nullptr;
    QCheckBox* m_pLeadingZeros = nullptr;
    QCheckBox* m_pReverse = nullptr;
    QCheckBox* m_pInput = nullptr;
    QComboBox* m_pLevel = nullptr;
    QCheckBox* m_pKeepLevel = nullptr;
    QCheckBox* m_pLimits = nullptr;
    QCheckBox* m_pLimitsFromRegisters = nullptr;
    CRegisterEdit* m_pMin = nullptr;
    CRegisterEdit* m_pMax = nullptr;
    QPushButton* m_pLowerAddr = nullptr;
    QPushButton* m_pUpperAddr = nullptr;
    QCheckBox* m_pScaling = nullptr;
    CRegisterEdit* m_pScaleMin = nullptr;
    CRegisterEdit* m_pScaleMax = nullptr;
    CAddrPage* m_pAddrPane = nullptr;
    CPositionPage* m_pPositionPane = nullptr;

    CRegisterGE* m_pElement = nullptr;
    DecimalRange m_LimitRange;
    DecimalRange m_ScaleRange;
};
