// The advanced settings of a serial port: time-outs, packing limits, the
// communication interval and what happens after errors. It edits the
// pane's current record; "恢复默认设置" shows the protocol's defaults; OK
// stores the fields, Cancel changes nothing.
#pragma once

#include "NewProjectRules.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

class CCommAdvancedDlg : public QDialog {
    Q_OBJECT

public:
    CCommAdvancedDlg(AdvancedRecord& current, const AdvancedRecord& defaults, QWidget* parent = nullptr);

    // The edit of record entry 0 to 9; the five gaps, interval, time and
    // retries (5 to 9) are numeric edits from 0 to 255.
    QLineEdit* field(int index) const { return m_Fields.at(static_cast<size_t>(index)); }
    QRadioButton* retryButton() const { return m_pRetry; }
    QRadioButton* cutOffButton() const { return m_pCutOff; }

    void OnRestoreDefaults();
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const AdvancedRecord& record);

    AdvancedRecord& m_Current;
    const AdvancedRecord& m_Default;
    std::array<QLineEdit*, 10> m_Fields{};
    QRadioButton* m_pRetry;
    QRadioButton* m_pCutOff;
};
