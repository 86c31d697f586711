/*
 * Builds a pane's rows of label, edit and spin, and hands back pointers through which the pane
 * sets ranges and values. AddNumberField links the pair; Setup then gives both their bounds, which
 * Show relies on.
 */
#include "NumberField.h"

#include "NumEdit.h"
#include "NumSpin.h"
#include "WindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void NumberField::Setup(const PaneRange& range) const
{
    SetupSpinEdit(edit, spin, range.minimum, range.maximum, true);
}

void NumberField::Show(int value, bool keepTyped) const
{
    // Compares values, not texts: with minimum 0, an emptied field survives a refresh to 0.
    if (keepTyped && edit->GetValue() == value)
        return;
    edit->SetValue(value);
}

QGridLayout* AddPaneGroupBox(QWidget& pane, const QString& title)
{
    auto* box = new QGroupBox(title);
    // Installs the pane's top-level layout, so the pane must not have one yet.
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    return new QGridLayout(box);
}

NumberField AddNumberField(QGridLayout& grid, int row, const QString& label, int editId, int spinId)
{
    NumberField field{new CNumEdit, new CNumSpin};
    SetDlgItemId(field.edit, editId);
    SetDlgItemId(field.spin, spinId);
    field.spin->SetBuddy(field.edit);
    field.edit->setMinimumWidth(56);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(field.edit);
    pair->addWidget(field.spin);
    grid.addWidget(new QLabel(label), row, 0);
    grid.addLayout(pair, row, 1);
    return field;
}
