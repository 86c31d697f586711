// The project's data-transfer tasks in insertion order, and image section 6
// that the panel's transfer engine executes.
#pragma once

#include "Archive.h"
#include "ByteArray.h"
#include "DataTransferItem.h"

#include <vector>

class CDataTransferList {
public:
    CDataTransferList() = default;
    virtual ~CDataTransferList() = default;
    CDataTransferList(const CDataTransferList&) = default;
    CDataTransferList& operator=(const CDataTransferList&) = default;

    // Appends a copy of the task; false, and nothing added, when the list
    // already holds the same task (CDataTransferItem::IsSameTask).
    bool AddItem(const CDataTransferItem& item);

    // Re-binds, or exchanges ports a and b of, the trigger, source and
    // destination address of every task.
    void RefreshRegisters();
    void SwapPort(int a, int b);

    // Stored form, version 2 (the version is skipped on reading): the task
    // count, then each task. Read tasks are appended to the list; damaged
    // data appends none of them (the archive error propagates).
    void Serialize(CArchive& ar);

    // Appends section 6: the task count, one offset slot per task, then each
    // task's 48-byte record, 4-aligned, its absolute offset patched into its
    // slot. An empty list is the count 0 alone.
    void CompileForDspPrm(CByteArray& image);

    std::vector<CDataTransferItem> m_Items;
};
