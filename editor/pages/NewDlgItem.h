// Makes a control of a page or dialog with its dialog item id:
//     auto* box = NewDlgItem<QCheckBox>(this, IDC_REVERSE, QStringLiteral("反相"));
// The arguments go to the control's constructor before the parent.
#pragma once

#include "WindowHelpers.h"

#include <QWidget>

#include <utility>

template <class Control, class... Args>
Control* NewDlgItem(QWidget* parent, int id, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    SetDlgItemId(control, id);
    return control;
}
