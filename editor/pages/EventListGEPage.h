// CEventListGEPage: the page of the alarm/event list (244): which parts
// each line shows (serial number, date with its order, separator, year
// width and zero suppression, time with its format), past alarms, and the
// marquee with its step and speed; with the position and size panes. The
// list has no address. Each change is one edit of the document, which
// repaints the list.
#pragma once

#include "PropPage.h"

class CEventListGE;
class CNumEdit;
class CPositionPage;
class CSizePage;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CEventListGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 244;
    static constexpr int IDC_SERIAL = 1169;
    static constexpr int IDC_DATE = 1170;
    static constexpr int IDC_DATE_ORDER = 1204;
    static constexpr int IDC_SEPARATOR_POINT = 1205;
    static constexpr int IDC_SEPARATOR_SLASH = 1206;
    static constexpr int IDC_SEPARATOR_DASH = 1207;
    static constexpr int IDC_FOUR_DIGIT_YEAR = 1171;
    static constexpr int IDC_NO_LEADING_ZERO = 1172;
    static constexpr int IDC_TIME = 1174;
    static constexpr int IDC_TIME_FORMAT = 1208;
    static constexpr int IDC_HISTORY = 1178;
    static constexpr int IDC_MARQUEE = 1175;
    static constexpr int IDC_MARQUEE_STEP = 1176;
    static constexpr int IDC_MARQUEE_SPEED = 1177;
    static constexpr int IDC_POSITION_PANE = 1078;
    static constexpr int IDC_SIZE_PANE = 1080;

    explicit CEventListGEPage(QWidget* parent = nullptr);

    void SetElement(CEventListGE* element);
    CEventListGE* GetElement() const { return m_pElement; }
    void ClearElement();
    // The view's attach (null or another kind: none).
    void AttachElement(CGraphElement* element) override;

    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

private:
    // Writes one option of the list through the document.
    template <class Edit>
    void EditList(Edit&& edit);
    // The date orders for the list's separator and year, its order chosen.
    void FillDateOrders();
    void UpdateEnables();
    void OnSeparatorClicked(int separator);
    void OnMarqueeFieldChanged(bool step);

    QCheckBox* m_pSerial = nullptr;
    QCheckBox* m_pDate = nullptr;
    QComboBox* m_pDateOrder = nullptr;
    QRadioButton* m_pSeparators[3] = {};
    QCheckBox* m_pFourDigitYear = nullptr;
    QCheckBox* m_pNoLeadingZero = nullptr;
    QCheckBox* m_pTime = nullptr;
    QComboBox* m_pTimeFormat = nullptr;
    QCheckBox* m_pHistory = nullptr;
    QCheckBox* m_pMarquee = nullptr;
    CNumEdit* m_pMarqueeStep = nullptr;
    CNumEdit* m_pMarqueeSpeed = nullptr;
    CPositionPage* m_pPositionPane = nullptr;
    CSizePage* m_pSizePane = nullptr;
    CEventListGE* m_pElement = nullptr;
};
