#include "NumSpin.h"

#include "NumEdit.h"

#include <QLineEdit>

CNumSpin::CNumSpin(QWidget* parent) : QSpinBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->setReadOnly(true);
    // Only the arrows show: the number is the buddy's.
    setFixedWidth(18);
}

int CNumSpin::OnDeltaPos(int delta)
{
    auto* edit = qobject_cast<CNumEdit*>(m_pBuddy.data());
    if (!edit)
        return 0;
    if (edit->Step(delta))
        emit stepped();
    return 1;
}

void CNumSpin::stepBy(int steps)
{
    OnDeltaPos(steps);
}

QAbstractSpinBox::StepEnabled CNumSpin::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
