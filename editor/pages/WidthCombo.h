// The data width combo of the pages that show a register value (register
// field, bar graph, trend graph): "单字", "双字", and the third item "4WORD"
// only while the data type is the double-precision float.
#pragma once

class QComboBox;

// Empties the combo and adds the one- and double-word items.
void FillWidthCombo(QComboBox* combo);
// Adds "4WORD" when `fourWords` and it is missing, removes it when not;
// true when it was removed.
bool ShowFourWordItem(QComboBox* combo, bool fourWords);
