/*
 * Builds one task for each readable record that the image's transfer table names, then runs them
 * all on every pass. A table that is absent, too long or cut short leaves the task list empty.
 */
#include "DataTransferEngine.h"

#include "CommPort.h"
#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "TickCounter.h"

CDataTransferEngine& GetDataTransferEngine()
{
    return CRuntime::Current().Manager<CDataTransferEngine>();
}

CDataTransferEngine::CDataTransferEngine()
{
    // Asked for only so that both ports are complete before the engine, since the runtime destroys
    // managers in reverse.
    GetCommPort(0);
    GetCommPort(1);
}

void CDataTransferEngine::Load()
{
    m_tasks.clear();
    CProjectImage& image = GetProjectImage();
    const uint32_t section = image.GetTransfersOffset();
    const uint8_t* head = section ? image.At(section, 4) : nullptr;
    if (!head)
        return;
    const uint32_t count = LoadU32(head);
    if (count > kMaxTasks)
        return;
    const uint8_t* offsets = image.At(uint64_t{section} + 4, 4 * uint64_t{count});
    if (!offsets)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = LoadU32(offsets + 4 * i);
        if (const uint8_t* record = offset ? image.At(offset, CTransferTask::kRecordSize) : nullptr)
            m_tasks.push_back(std::make_unique<CTransferTask>(record));
    }
}

void CDataTransferEngine::Run()
{
    // Read once, so all tasks of a pass measure their periods against the same tick.
    const uint32_t tick = GetTickCounter().GetCount();
    for (const auto& task : m_tasks)
        task->Run(tick);
}
