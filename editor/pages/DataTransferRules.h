// The rules of the data-transfer dialogs that need no widget: the row
// texts of the task list, what the trigger radios store, which fields OK
// checks and the duplicate search.
#pragma once

#include "Addr.h"
#include "CString.h"
#include "DataTransferItem.h"

#include <vector>

// The trigger column: "Periodical Trigger", "Register Trigger" for a task
// with a trigger condition, else empty.
CString TransferTriggerText(const CDataTransferItem& task);
// The seven columns of a task's row: the row index, the trigger, source
// and destination (AddrListText), count, times and valid screen.
std::vector<CString> TransferRowTexts(const CDataTransferItem& task, int row);

// Which trigger radio is checked; None when neither is (a new task).
enum class TransferTrigger { None, Periodical, Register };
// What OK stores for the trigger choice: periodical gives mode 1,
// condition 0 and the period typed; register gives mode 0, the condition
// of the selected entry (index + 1) and keeps the period; neither keeps
// all three.
struct TransferTiming {
    int periodical = 0;
    int condition = 0;
    int period = 0;

    bool operator==(const TransferTiming&) const = default;
};
TransferTiming ApplyTransferTrigger(TransferTiming stored, TransferTrigger trigger, int conditionIndex,
                                    int typedPeriod);

// The number fields OK checks for the trigger chosen: only those the task
// uses. The count always; the period only for a periodical task (another
// keeps its stored period); the times only for a register trigger (their
// field is closed otherwise, and OK takes them as they stand).
struct TransferFieldChecks {
    bool times = false;
    bool period = false;
    bool count = false;

    bool operator==(const TransferFieldChecks&) const = default;
};
TransferFieldChecks TransferCheckedFields(TransferTrigger trigger);

// The index of the first task in `tasks` that is the same task as `task`
// (CDataTransferItem::IsSameTask), skipping index `except`; -1 when none.
int FindSameTask(const std::vector<CDataTransferItem>& tasks, const CDataTransferItem& task, int except = -1);
