/*
 * Connects the user-interface thread to the PLC ports: reads are answered from data a port already
 * holds, while writes, operations and one-shot reads are queued for Poll, which runs on a worker
 * thread or inside Pump. Screen elements' requests are first collected without a lock, then merged
 * into blocks that both sides reach through the block map. The shared lists are used under
 * CPortLock; a method that does not get the lock gives up and reports nothing done, or still
 * pending where a caller waits for completion.
 */
#include "CommPort.h"

#include "BlockBuilder.h"
#include "Clock.h"
#include "PanelMemory.h"
#include "Platform.h"
#include "PlcDriver.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SimPlcMemory.h"
#include "StatusLine.h"

#include <algorithm>
#include <cstring>

CCommPort& GetCommPort(int index)
{
    const int number = index & 1;
    CRuntime& runtime = CRuntime::Current();
    CCommPort& port = runtime.Manager<CCommPort>(number);
    // A negative number marks a port just made, so the number is set and the shutdown hook added
    // once per port object.
    if (port.GetNumber() < 0) {
        port.SetNumber(number);
        // Whatever a port thread touches (requests of later managers
        // included) still exists when this runs.
        runtime.AddShutdownHook([&port] { port.StopThread(); });
    }
    return port;
}

CCommPort& GetRequestPort(const CCommRequest& request)
{
    // Port byte 255 of a panel register gives port 1, which is as good as port 0 there: Read,
    // Write and WriteOp hand such requests to panel memory.
    return GetCommPort(request.GetAddress().GetPort() % 2);
}

bool StartPortThread(int port)
{
    if (port != 0 && port != 1)
        return false;
    CCommPort& commPort = GetCommPort(port);
    return GetPlatform().IsThreaded() ? commPort.StartThread() : commPort.StartSynchronous();
}

void StartPortThreads()
{
    // If both slots name the same port, the second start returns false and changes nothing,
    // because the port is already started.
    CProjectImage& image = GetProjectImage();
    for (int slot = 0; slot < CProjectImage::kPortSlotCount; ++slot)
        if (const uint8_t* record = image.GetPortRecord(slot))
            if (record[0] == 0 || record[0] == 1)
                StartPortThread(record[0]);
}

void StopPortThreads()
{
    GetCommPort(0).RequestStop();
    GetCommPort(1).RequestStop();
    GetCommPort(0).StopThread();
    GetCommPort(1).StopThread();
}

int PumpPorts(int maxSteps)
{
    return GetCommPort(0).Pump(maxSteps) + GetCommPort(1).Pump(maxSteps);
}

// The managers a port uses are made before it, so they go after it.
CCommPort::CCommPort()
    : m_pPlatform(&GetPlatform()), m_pImage(&GetProjectImage()), m_pPanelMemory(&GetPanelMemory()),
      m_pStatusLine(&GetStatusLine()), m_pPlcMemory(&GetSimPlcMemory())
{
}

CCommPort::~CCommPort()
{
    // The thread must be joined first since it uses everything released below. The map is cleared
    // next because it refers to the requests in m_blocks, which are destroyed before the map
    // itself.
    StopThread();
    m_blockMap.Clear();
    // FreeQueuedWrite unlinks the node, so the loop asks for the first one again instead of
    // stepping on from a node that may be deleted.
    for (CListNode* node = m_writesWaiting.First(); node; node = m_writesWaiting.First())
        FreeQueuedWrite(CCommRequest::FromListLink(node));
    for (CListNode* node = m_writesExecuting.First(); node; node = m_writesExecuting.First())
        FreeQueuedWrite(CCommRequest::FromListLink(node));
}

void CCommPort::FreeQueuedWrite(CCommRequest* request)
{
    // Unlinking comes before the delete so the list keeps no link to freed memory. A held request
    // belongs to its owner and only loses its waiting bit, whether or not it was written; any
    // other is the port's own copy.
    request->ListLink().List()->Remove(request->ListLink());
    if (request->GetState() & CCommRequest::kHeld)
        request->ClearStateBits(CCommRequest::kWriteWaiting);
    else
        delete request;
}

PortRecord CCommPort::GetRecord() const
{
    const int number = GetNumber();
    return PortRecord::FromRecord(number < 0 ? nullptr : m_pImage->FindPort(number));
}

uint32_t CCommPort::SettingsFlags() const
{
    const uint8_t* settings = m_pImage->GetSettingsBlock();
    return settings ? LoadU32(settings) : 0;
}

uint32_t CCommPort::Read(CCommRequest& request, void* destination, size_t length, int type)
{
    const CAddressRef& address = request.GetAddress();
    const size_t wanted = std::min<size_t>(length, address.GetByteLength());
    if (!destination || wanted == 0)
        return 0;
    uint32_t delivered = 0;
    if (address.IsPanelRegister()) {
        const uint32_t moved = m_pPanelMemory->Read(address, destination, wanted);
        // For bit registers the count moved is in bits: 10 bits give (10 + 7) / 8 = 2 bytes,
        // capped at what the caller asked for.
        delivered = address.IsBitRegister() ? static_cast<uint32_t>(std::min<size_t>((moved + 7) / 8, wanted)) : moved;
        // A panel register outside the panel's memory reads nothing: that is
        // an error, not a value of 0.
        request.SetStatus(delivered ? CCommRequest::kStatusOk : CCommRequest::kStatusError);
    } else {
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            return 0;
        if (type == kReadElement) {
            if (auto* block = static_cast<CCommRequest*>(m_blockMap.Find(request))) {
                delivered = CCommRequest::ExtractFrom(*block, request, destination, wanted);
                // The block's status is passed on even if no bytes were extracted, so the caller
                // can tell a failed poll from one that never ran.
                request.SetStatus(block->GetStatus());
            }
        } else if (type == kReadStanding) {
            for (const auto& standing : m_standingReads)
                if (Contains(*standing, request)) {
                    delivered = CCommRequest::ExtractFrom(*standing, request, destination, wanted);
                    request.SetStatus(standing->GetStatus());
                    break;
                }
        } else if (type == kReadOneShot) {
            // The answer is matched by the address of the caller's request object, not by its
            // registers, so the same object must be passed to Queue and Read.
            auto answer = std::find_if(m_oneShotsAnswered.begin(), m_oneShotsAnswered.end(),
                                       [&](const OneShot& one) { return one.origin == &request; });
            if (answer != m_oneShotsAnswered.end()) {
                const uint32_t status = answer->request->GetStatus();
                request.SetStatus(status);
                if (status == CCommRequest::kStatusOk && answer->request->GetData(destination, wanted))
                    delivered = static_cast<uint32_t>(std::min<size_t>(wanted, answer->request->GetByteLength()));
                // Dropped on failure too: an answer is handed out once, and its status stays in
                // the request.
                m_oneShotsAnswered.erase(answer);
            }
        }
    }
    // The port lock has been released by now; decoding changes only the caller's bytes, so the
    // stored data stays in its raw form for other readers.
    if (delivered)
        DecodeValue(address, static_cast<uint8_t*>(destination), delivered, SettingsFlags());
    return delivered;
}

bool CCommPort::Queue(const CCommRequest& request, int type)
{
    const CAddressRef& address = request.GetAddress();
    // A request of no units (a damaged image) has nothing to exchange: it
    // would only keep the port thread busy.
    if (address.IsPanelRegister() || address.GetByteLength() == 0)
        return false;
    if (type == kReadElement) {
        // No lock is needed: this list belongs to the user-interface thread, and the port sees its
        // requests only after BuildBlocks merges them.
        InsertByKey(m_elementRequests, address);
        return true;
    }
    if (type != kReadStanding && type != kReadOneShot)
        return false;
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return false;
    // The request may be one its owner holds with a write waiting, whose
    // state the port thread changes: it is read under the lock.
    std::unique_ptr<CCommRequest> copy = request.Copy();
    // Replacing the whole state drops the held and waiting bits the original may carry; they
    // describe the owner's object, not this copy.
    copy->SetState(CCommRequest::kStatusNever | CCommRequest::kPrivateAddress);
    copy->Data();
    if (type == kReadStanding)
        m_standingReads.push_front(std::move(copy));
    else
        m_oneShotsWaiting.push_front(OneShot{&request, std::move(copy)});
    return true;
}

bool CCommPort::MayQueueWrite() const
{
    // A port that is not started or is cut off never executes a write, so
    // queueing one would only pile it up.
    return IsStarted() && !IsCutOff();
}

bool CCommPort::Write(CCommRequest& request, const void* data, size_t length)
{
    const CAddressRef& address = request.GetAddress();
    const uint32_t bytes = address.GetByteLength();
    if (!data || bytes == 0)
        return false;
    // Zero filling covers short input: 2 bytes given for a 4-byte request leave the last 2 at
    // zero. Encoding works on this buffer, so the caller's data is unchanged.
    std::vector<uint8_t> value(bytes, 0);
    std::memcpy(value.data(), data, std::min<size_t>(length, bytes));
    EncodeValue(address, value.data(), value.size(), SettingsFlags());
    if (address.IsPanelRegister())
        return m_pPanelMemory->Write(address, value.data(), value.size()) != 0;
    if (!MayQueueWrite())
        return false;

    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return false;
    if (request.GetState() & CCommRequest::kHeld) {
        // Being written already: the port has taken its data, so new data
        // would be lost. Its owner waits until IsWriteWaiting says false.
        if (request.ListLink().List() == &m_writesExecuting)
            return false;
        // Already waiting: it goes out once, with the newest data.
        request.SetData(value.data(), value.size());
        request.SetStateBits(CCommRequest::kWriteWaiting);
        // A request still linked from an earlier write keeps its place in the queue; linking it a
        // second time would corrupt the list.
        if (!request.ListLink().List())
            m_writesWaiting.PushFront(request.ListLink());
        return true;
    }
    std::unique_ptr<CCommRequest> copy = request.Copy();
    copy->SetData(value.data(), value.size());
    copy->SetStateBits(CCommRequest::kWriteWaiting);
    // The list links requests without owning them through a smart pointer, so ownership is
    // released here and FreeQueuedWrite deletes the copy if it is still queued when the port goes.
    m_writesWaiting.PushFront(copy.release()->ListLink());
    return true;
}

bool CCommPort::WriteOp(CCommRequest& request, const WordOp& op)
{
    if (request.GetAddress().IsPanelRegister())
        return m_pPanelMemory->WriteOp(request, op);
    if (request.GetAddress().GetByteLength() == 0 || !MayQueueWrite())
        return false;
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return false;
    OperationWrite item{request.Copy(), op};
    // The copy may come from a request with a write of its own waiting; those bits would wrongly
    // mark the copy as held or queued.
    item.request->ClearStateBits(CCommRequest::kHeld | CCommRequest::kWriteWaiting | CCommRequest::kTaken);
    m_operations.push_front(std::move(item));
    return true;
}

bool CCommPort::IsWriteWaiting(const CCommRequest& request) const
{
    CPortLock lock(*m_pPlatform);
    // Without the lock the bit cannot be read safely; say it still waits.
    return !lock.Owns() || (request.GetState() & CCommRequest::kWriteWaiting) != 0;
}

bool CCommPort::IsOneShotPending(const CCommRequest& request) const
{
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return true;
    // A one-shot read passes through three lists, and one lock over all three searches keeps it
    // from being missed while it moves between them. It counts as pending until Read collects the
    // answer.
    const auto mine = [&](const OneShot& one) { return one.origin == &request; };
    return std::any_of(m_oneShotsWaiting.begin(), m_oneShotsWaiting.end(), mine) ||
           std::any_of(m_oneShotsRunning.begin(), m_oneShotsRunning.end(), mine) ||
           std::any_of(m_oneShotsAnswered.begin(), m_oneShotsAnswered.end(), mine);
}

void CCommPort::ClearElementRequests()
{
    m_elementRequests.clear();
}

void CCommPort::RebuildAfterScreenChange()
{
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return;
    m_nFlags.fetch_and(~kPolling);
    // The map is emptied before the blocks are freed, since it refers to them. Read then finds no
    // element data until BuildBlocks fills it again.
    m_blockMap.Clear();
    for (auto& block : m_blocks)
        m_oldBlocks.push_back(std::move(block));
    m_blocks.clear();
    // The block the poll step holds stays until the step lets it go.
    std::erase_if(m_oldBlocks, [](const std::unique_ptr<CCommRequest>& block) {
        return (block->GetState() & CCommRequest::kTaken) == 0;
    });
}

void CCommPort::BuildBlocks()
{
    // Merging happens before the lock is taken, as it uses only the user-interface thread's list
    // and new objects; the port thread is held up just for the insertion.
    std::vector<std::unique_ptr<CCommRequest>> blocks = MergeRequests(m_elementRequests, GetRecord());
    m_elementRequests.clear();
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return;
    // Moving the unique_ptr leaves the request at its address, so the map's reference stays valid.
    // Blocks the map refuses are freed with the local vector.
    for (auto& block : blocks) {
        // A block inside one already polled adds nothing (a lost screen
        // change leaves the old blocks in place).
        if (m_blockMap.Insert(*block))
            m_blocks.push_back(std::move(block));
    }
}

void CCommPort::StartPolling()
{
    // The flags word also holds the cut-off bit and the failure count, so single bits are changed
    // atomically rather than storing a new word.
    m_nFlags.fetch_or(kPolling);
}

void CCommPort::StopPolling()
{
    m_nFlags.fetch_and(~kPolling);
}

size_t CCommPort::GetBlockCount() const
{
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return 0;
    return m_blocks.size();
}

std::vector<RequestKey> CCommPort::GetBlockKeys() const
{
    CPortLock lock(*m_pPlatform);
    std::vector<RequestKey> keys;
    if (!lock.Owns())
        return keys;
    for (const auto& block : m_blocks)
        keys.push_back(block->GetKey());
    return keys;
}

size_t CCommPort::GetOldBlockCount() const
{
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return 0;
    return m_oldBlocks.size();
}

size_t CCommPort::GetWaitingWriteCount() const
{
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return 0;
    // A write counts while it waits and while it is being executed; operations from WriteOp are
    // not included.
    return m_writesWaiting.Count() + m_writesExecuting.Count();
}

void CCommPort::TakeServices()
{
    // The clock is fetched first because the simulated driver is built with it. Starting a port
    // comes through here, which replaces anything set earlier by UseServices.
    m_pClock = m_pPlatform->GetClock();
    m_pDriver = m_pPlatform->GetDriver();
    if (!m_pDriver)
        m_pDriver = std::make_shared<CSimPlcDriver>(*m_pPanelMemory, *m_pPlcMemory, m_pClock);
}

void CCommPort::UseServices(std::shared_ptr<IPlcDriver> driver, std::shared_ptr<IClock> clock)
{
    // The port thread reads both pointers without a lock, so they may change only while no thread
    // exists.
    if (IsThreadRunning())
        return;
    m_pClock = clock ? std::move(clock) : m_pPlatform->GetClock();
    // With no driver given this goes straight to the simulated one, without asking the platform
    // for its driver as TakeServices does.
    m_pDriver = driver ? std::move(driver) : std::make_shared<CSimPlcDriver>(*m_pPanelMemory, *m_pPlcMemory, m_pClock);
}

bool CCommPort::StartThread()
{
    // After a mere RequestStop the port still counts as started, so a restart is refused until
    // StopThread has joined the old thread.
    if (IsStarted() || m_thread.joinable())
        return false;
    TakeServices();
    m_bStop.store(false);
    m_bSynchronous = false;
    m_bInitialised = false;
    m_bStarted.store(true);
    // Created last: the new thread reads the services and flags set above.
    m_thread = std::thread([this] { ThreadMain(); });
    return true;
}

bool CCommPort::StartSynchronous()
{
    if (IsStarted() || m_thread.joinable())
        return false;
    TakeServices();
    m_bStop.store(false);
    m_bSynchronous = true;
    // Makes the next Pump run Initialise again, also after a stop and restart.
    m_bInitialised = false;
    m_bStarted.store(true);
    return true;
}

void CCommPort::StopThread()
{
    RequestStop();
    // A repeated call finds nothing to join, so the shutdown hook and the destructor may both come
    // here. It must not run on the port thread, which cannot join itself.
    if (m_thread.joinable())
        m_thread.join();
    m_bStarted.store(false);
    m_bSynchronous = false;
}

int CCommPort::Pump(int maxSteps)
{
    if (!IsStarted() || !m_bSynchronous)
        return 0;
    if (!m_bInitialised) {
        Initialise();
        m_bInitialised = true;
    }
    int steps = 0;
    // With maxSteps 5 and work for two steps, the third Poll returns false and the result is 2.
    // With maxSteps 0 only the initialisation runs.
    while (steps < maxSteps && Poll())
        ++steps;
    return steps;
}
