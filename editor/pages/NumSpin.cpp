/*
 * Passes each arrow step on to the buddy edit instead of changing the spin box's own value.
 * SetBuddy copies the buddy's enabled state and an event filter keeps following it, until
 * SetArrowsOnlyField cuts that link.
 */
#include "NumSpin.h"

#include "NumEdit.h"

#include <QEvent>
#include <QLineEdit>

CNumSpin::CNumSpin(QWidget* parent) : QSpinBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->setReadOnly(true);
    // Only the arrows show: the number is the buddy's.
    setFixedWidth(18);
}

void CNumSpin::SetBuddy(QWidget* buddy)
{
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = buddy;
    if (buddy) {
        buddy->installEventFilter(this);
        // Ignores the arrows-only setting, so SetArrowsOnlyField has to come after this call when
        // the buddy is disabled.
        setEnabled(buddy->isEnabled());
    }
}

void CNumSpin::SetArrowsOnlyField()
{
    m_bArrowsOnly = true;
    setEnabled(true);
}

bool CNumSpin::BuddyEnabled() const
{
    return m_pBuddy && (m_bArrowsOnly || m_pBuddy->isEnabled()) && isEnabled();
}

bool CNumSpin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pBuddy && event->type() == QEvent::EnabledChange && !m_bArrowsOnly)
        setEnabled(m_pBuddy->isEnabled());
    return QSpinBox::eventFilter(watched, event);
}

int CNumSpin::OnDeltaPos(int delta)
{
    auto* edit = qobject_cast<CNumEdit*>(m_pBuddy.data());
    if (!edit)
        return 0;
    // A disabled field keeps its value; the step is still handled.
    if (!BuddyEnabled())
        return 1;
    // A step refused by the range sends no signal, yet still counts as handled.
    if (edit->Step(delta))
        emit stepped();
    return 1;
}

void CNumSpin::stepBy(int steps)
{
    // Several steps arrive as one delta, taken whole or not at all: from 95 with maximum 99, a
    // step of 10 leaves 95.
    OnDeltaPos(steps);
}

QAbstractSpinBox::StepEnabled CNumSpin::stepEnabled() const
{
    // The base class would judge by its own unmoving value and could block a direction for good.
    return BuddyEnabled() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}
