// One labelled number field of a pane: a numeric edit with its spin beside
// it, in a row of a grid, each with its dialog item id; and the group box
// that holds a pane's fields.
#pragma once

#include "PaneRanges.h"

#include <QString>

class CNumEdit;
class CNumSpin;
class QGridLayout;
class QWidget;

struct NumberField {
    CNumEdit* edit = nullptr;
    CNumSpin* spin = nullptr;

    // Decimal mode and the range for both (SetupSpinEdit).
    void Setup(const PaneRange& range) const;
    // Shows `value`. With `keepTyped` a text that already reads as `value`
    // (an empty one as the range's minimum) stays as the user typed it: the
    // refresh that follows the field's own edit changes neither the text nor
    // the caret.
    void Show(int value, bool keepTyped) const;
};

// Fills the pane with a group box captioned `title`; the grid inside it.
QGridLayout* AddPaneGroupBox(QWidget& pane, const QString& title);

// Adds "label [edit][spin]" as row `row` of `grid`; the parent of the grid's
// widget owns the controls.
NumberField AddNumberField(QGridLayout& grid, int row, const QString& label, int editId, int spinId);
