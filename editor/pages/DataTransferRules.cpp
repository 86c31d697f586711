/*
 * Works out, without widgets or stored state, how a transfer task reads in the list, what a
 * trigger choice stores, which number fields need checking, and whether a task already exists. The
 * results depend only on the arguments, which are left unchanged.
 */
#include "DataTransferRules.h"

#include "AddrListText.h"
#include "TranslatedText.h"

CString TransferTriggerText(const CDataTransferItem& task)
{
    // The list shows these texts in English in both languages; they still
    // go through the translator so that another set may replace them.
    if (task.m_bPeriodical)
        return TranslatedText("CDataTransferListDlg", "Periodical Trigger");
    // Periodical is tested first, so it wins if a condition is set too.
    if (task.m_nCondition > 0)
        return TranslatedText("CDataTransferListDlg", "Register Trigger");
    return CString();
}

std::vector<CString> TransferRowTexts(const CDataTransferItem& task, int row)
{
    // The list places these by position, so their order must match its column titles. The row
    // number shown starts at 0.
    return {CString::Format(u"%d", row),
            TransferTriggerText(task),
            AddrListText(task.m_SourceAddr),
            AddrListText(task.m_DestAddr),
            CString::Format(u"%d", task.m_nCount),
            CString::Format(u"%d", task.m_nTimes),
            CString::Format(u"%d", task.m_nWindowScreen)};
}

TransferTiming ApplyTransferTrigger(TransferTiming stored, TransferTrigger trigger, int conditionIndex,
                                    int typedPeriod)
{
    switch (trigger) {
    case TransferTrigger::Periodical:
        return {1, 0, typedPeriod};
    case TransferTrigger::Register:
        // Condition 0 means no register trigger, hence the shift by one: index 2 with a stored
        // period of 10 gives {0, 3, 10}.
        return {0, conditionIndex + 1, stored.period};
    case TransferTrigger::None:
        break;
    }
    return stored;
}

TransferFieldChecks TransferCheckedFields(TransferTrigger trigger)
{
    return {trigger == TransferTrigger::Register, trigger == TransferTrigger::Periodical, true};
}

// The default `except` of -1 equals no index, so every task is compared.
int FindSameTask(const std::vector<CDataTransferItem>& tasks, const CDataTransferItem& task, int except)
{
    for (size_t i = 0; i < tasks.size(); ++i)
        if (static_cast<int>(i) != except && tasks[i].IsSameTask(task))
            return static_cast<int>(i);
    return -1;
}
