// The data transfers of the panel: runs every task of the image's
// data-transfer table once per idle pass, in table order.
//
// Transfer section: u32 count n, then n u32 offsets of 48-byte task
// records (Load reads them only for n below 256; an offset of 0 has no
// task).
#pragma once

#include "TransferTask.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDataTransferEngine {
public:
    static constexpr uint32_t kMaxTasks = 255;

    // The ports outlive the engine: a destination whose write still waits
    // in a port leaves it before the port goes.
    CDataTransferEngine();
    CDataTransferEngine(const CDataTransferEngine&) = delete;
    CDataTransferEngine& operator=(const CDataTransferEngine&) = delete;

    // Reads the transfer section of the current image (nothing when it has
    // none); called once, after the image and its ports.
    void Load();
    // One idle pass: every task in order.
    void Run();

    size_t GetTaskCount() const { return m_tasks.size(); }
    // Task n of those the section names (offsets of 0 make none).
    CTransferTask* GetTask(size_t n) const { return n < m_tasks.size() ? m_tasks[n].get() : nullptr; }

private:
    std::vector<std::unique_ptr<CTransferTask>> m_tasks;
};

// The data-transfer engine of the current runtime.
CDataTransferEngine& GetDataTransferEngine();
