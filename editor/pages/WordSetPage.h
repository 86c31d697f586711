// CWordSetPage: the pane of a function key's word action: the mode, the
// value, the limit (for the modes that have one), and for the repeating
// modes the delay before the first repeat, the repeat speed and whether one
// step happens as the key goes down. The labels name the value and the limit
// as the mode uses them. Its changes go through the key.
#pragma once

#include "PropPage.h"

class CFunckeyGE;
class CNumEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CWordSetPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 182;
    static constexpr int IDC_MODE = 1136;
    static constexpr int IDC_VALUE_LABEL = 1157;
    static constexpr int IDC_VALUE = 1147;
    static constexpr int IDC_LIMIT_LABEL = 1158;
    static constexpr int IDC_LIMIT = 1148;
    static constexpr int IDC_DELAY_LABEL = 1160;
    static constexpr int IDC_DELAY = 1140;
    static constexpr int IDC_SPEED_LABEL = 1159;
    static constexpr int IDC_SPEED = 1141;
    static constexpr int IDC_IMMEDIATE = 1137;
    // The mode list's drop-down width in pixels.
    static constexpr int kModeListWidth = 220;

    explicit CWordSetPage(QWidget* parent = nullptr);
    // The edits die with the base widget: they must not reach this part.
    ~CWordSetPage() override;

    // Attaches the key's word action (null: none) and loads it.
    void SetAction(CFunckeyGE* key);
    void ClearAction() { m_pKey = nullptr; }

    void LoadFromElement() override;

private:
    // The mode becomes the selection (written back while loading too), then
    // the controls the mode uses show and the labels follow it.
    void OnModeChanged();
    void OnModeActivated(int index);
    // The value (or the limit) becomes the edit's value.
    void OnValueChanged(bool limit);
    void OnTimingActivated(bool speed, int index);
    void OnImmediateClicked(bool checked);
    bool TakesEdits() const;

    QComboBox* m_pMode = nullptr;
    QLabel* m_pValueLabel = nullptr;
    CNumEdit* m_pValue = nullptr;
    QLabel* m_pLimitLabel = nullptr;
    CNumEdit* m_pLimit = nullptr;
    QLabel* m_pDelayLabel = nullptr;
    QComboBox* m_pDelay = nullptr;
    QLabel* m_pSpeedLabel = nullptr;
    QComboBox* m_pSpeed = nullptr;
    QCheckBox* m_pImmediate = nullptr;
    CFunckeyGE* m_pKey = nullptr;
};
