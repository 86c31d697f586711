// The serial-setting combo boxes of the communication panes: each is emptied,
// gets its table's texts in index order (so a selection is the table index
// the port stores) and selects entry 0. Signals are blocked while filling.
#pragma once

class QComboBox;

namespace CommuUtils {

void FillBaudRateCombo(QComboBox* combo);
void FillDataBitCombo(QComboBox* combo);
void FillStopBitCombo(QComboBox* combo);
// The parity texts come from the string table (252 to 254).
void FillVerifyBitCombo(QComboBox* combo);

} // namespace CommuUtils
