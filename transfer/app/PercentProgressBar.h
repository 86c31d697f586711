// A progress bar that shows its status text and percentage inside itself.
// The text is drawn twice with clipping, in the window colour over the
// filled part and in the highlight colour over the rest, so it stays
// readable where the bar passes under it. What is drawn comes from the
// pure functions of PercentBarText.h.
//
// Used from the user-interface thread only; the download's worker reaches
// it through queued calls.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class CPercentProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit CPercentProgressBar(QWidget* parent = nullptr);

    // Back to how the bar was made: range 0 to 100, position 0, no status
    // text (a new download starts from there).
    void Reset();
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Returns the position before.
    int SetPos(int position);
    int GetPos() const { return m_nPos; }
    // Returns the step before.
    int SetStep(int step);
    // Moves on by the step; returns the position before.
    int StepIt();
    void SetShowText(bool show);
    // The status text shown inside the bar.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_strText; }

    // The text the bar draws now.
    QString DisplayText() const;
    // Pixels of the client width that are filled now.
    int FilledWidth() const;

    // One line of text high; the bar takes the width it is given and keeps
    // its height however tall the window grows.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AssertGuiThread() const;

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    int m_nStep = 1;
    bool m_bShowText = true;
    QString m_strText;
    int m_nLastFill = -1; // unknown
    QColor m_clrBar;
    QColor m_clrBk;
    QColor m_clrTextOnBk;
    QColor m_clrTextOnBar;
};
