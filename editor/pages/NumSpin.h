// CNumSpin: the up/down arrows beside a numeric edit (its buddy). An arrow
// steps the buddy (CNumEdit::Step), which keeps its range; the spin's own
// position never changes. It takes no focus, so clicking it does not leave
// the edit, and the edit sees no focus change: a pane that acts only when its
// field is left follows `stepped` too. SetupSpinEdit (WindowHelpers.h) gives
// it its base and range. The arrows follow the buddy's enabled state: a
// disabled field changes through none of its controls (arrows, wheel, keys),
// unless its page made it a field that only shows what its arrows step
// (SetArrowsOnlyField).
#pragma once

#include <QPointer>
#include <QSpinBox>

class CNumSpin : public QSpinBox {
    Q_OBJECT

public:
    explicit CNumSpin(QWidget* parent = nullptr);

    void SetBuddy(QWidget* buddy);
    // The buddy is disabled only to take no typing: the arrows step it
    // whatever its enabled state.
    void SetArrowsOnlyField();
    QWidget* GetBuddy() const { return m_pBuddy; }

    // One step of `delta`: 1 (handled) when the buddy is a numeric edit,
    // which steps; else 0 and nothing happens.
    int OnDeltaPos(int delta);

    void stepBy(int steps) override;

signals:
    // The buddy took a step (its text shows the new value).
    void stepped();

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the buddy takes steps: a numeric edit that is enabled.
    bool BuddyEnabled() const;

    QPointer<QWidget> m_pBuddy;
    bool m_bArrowsOnly = false;
};
