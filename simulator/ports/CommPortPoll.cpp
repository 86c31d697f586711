// The port thread's side of a port: the poll step, the exchange with the
// PLC in packets and the thread itself. Exchanges run outside the port
// mutex on requests no other thread sees; results are handed over under it.
#include "CommPort.h"

#include "BitBytes.h"
#include "Clock.h"
#include "Platform.h"
#include "PlcDriver.h"
#include "StatusLine.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// A request for `count` registers of `like` from `address` on.
CAddressRef PacketAddress(const CAddressRef& like, uint32_t address, uint32_t count)
{
    return CAddressRef(like.GetFlags(), like.GetPort(), like.GetStation(), like.GetRegId(), like.GetType(),
                       static_cast<uint16_t>(count), address);
}

} // namespace

void CCommPort::ThreadMain()
{
    Initialise();
    while (!IsStopping()) {
        const uint64_t callsBefore = m_nDriverCalls;
        const bool did = Poll();
        if (IsStopping())
            break;
        // Every turn rests. After an exchange the next exchange takes the
        // rest with its own time; a turn that reached no PLC (nothing to do,
        // or only requests refused before the driver) rests now, so the
        // thread can neither spin nor pile rest up.
        OweRest(did ? kTurnSleepMs : kIdleSleepMs + kTurnSleepMs);
        if (!did || m_nDriverCalls == callsBefore)
            PayRest();
        m_nTurns.fetch_add(1);
    }
}

void CCommPort::PayRest()
{
    if (m_owedRestMs)
        m_pClock->Sleep(std::exchange(m_owedRestMs, 0u));
}

void CCommPort::Initialise()
{
    // Only a protocol that addresses its PLC by station gets them; their
    // results do not matter.
    if (!GetRecord().bSlave)
        return;
    CallDriver(nullptr, 0, nullptr, 0, kPlcInit1);
    CallDriver(nullptr, 0, nullptr, 0, kPlcInit2);
}

bool CCommPort::Poll()
{
    if (IsCutOff() || IsStopping())
        return false;
    bool did = ExecuteWrites();
    did = ExecuteOperations() || did;
    did = ExecuteOneShots() || did;
    if (GetFlags() & kPolling)
        did = PollNext() || did;
    return did;
}

bool CCommPort::ExecuteWrites()
{
    {
        // Only the writes waiting now; the oldest first, so they go out in
        // the order they were queued.
        CPortLock lock(*m_pPlatform);
        if (lock.Owns())
            for (size_t n = m_writesWaiting.Count(); n > 0; --n)
                m_writesExecuting.PushBack(*m_writesWaiting.PopBack());
    }
    bool did = false;
    while (!IsStopping()) {
        CCommRequest* queued = nullptr;
        std::unique_ptr<CCommRequest> work;
        {
            CPortLock lock(*m_pPlatform);
            if (!lock.Owns())
                return did;
            queued = CCommRequest::FromListLink(m_writesExecuting.First());
            if (!queued)
                break;
            work = std::make_unique<CCommRequest>(queued->GetAddress());
            queued->GetData(work->Data(), work->GetByteLength());
        }
        did = true;
        const uint32_t status = Exchange(*work, kPlcWrite);
        if (status == kAbandoned)
            break;
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            return did; // it stays queued and goes out in a later step
        queued->SetStatus(status);
        FreeQueuedWrite(queued);
    }
    return did;
}

bool CCommPort::ExecuteOperations()
{
    std::deque<OperationWrite> operations;
    {
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            return false;
        operations.swap(m_operations);
    }
    for (OperationWrite& item : operations) { // newest first
        if (IsStopping())
            break;
        CCommRequest& request = *item.request;
        if (Exchange(request, kPlcRead) != CCommRequest::kStatusOk)
            continue;
        if (ApplyWordOp(request.GetAddress(), request.Data(), request.GetByteLength(), item.op, SettingsFlags()))
            Exchange(request, kPlcWrite);
    }
    return !operations.empty();
}

bool CCommPort::ExecuteOneShots()
{
    {
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            return false;
        for (OneShot& one : m_oneShotsWaiting) // newest first
            m_oneShotsRunning.push_back(std::move(one));
        m_oneShotsWaiting.clear();
        if (m_oneShotsRunning.empty())
            return false;
    }
    // The running reads are the port's own; the user-interface thread only
    // looks at whose they are, under the lock.
    while (!IsStopping()) {
        CCommRequest* request = nullptr;
        {
            CPortLock lock(*m_pPlatform);
            if (!lock.Owns() || m_oneShotsRunning.empty())
                break;
            request = m_oneShotsRunning.front().request.get();
        }
        if (Exchange(*request, kPlcRead) == kAbandoned)
            break;
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            break;
        m_oneShotsAnswered.push_front(std::move(m_oneShotsRunning.front()));
        m_oneShotsRunning.pop_front();
    }
    return true;
}

bool CCommPort::PollNext()
{
    CCommRequest* item = nullptr;
    CAddressRef address;
    {
        CPortLock lock(*m_pPlatform);
        if (!lock.Owns())
            return false;
        // Round-robin over the block list and the standing reads: at the end
        // of the current list the index returns to 0 and the other list
        // becomes current, at most twice.
        for (int switches = 0; !item;) {
            const bool blocks = (GetFlags() & kBlocksCurrent) != 0;
            const size_t count = blocks ? m_blocks.size() : m_standingReads.size();
            if (m_nPollIndex < count) {
                item = blocks ? m_blocks[m_nPollIndex].get() : m_standingReads[m_nPollIndex].get();
                ++m_nPollIndex;
            } else if (switches++ < 2) {
                m_nPollIndex = 0;
                m_nFlags.fetch_xor(kBlocksCurrent);
            } else {
                break;
            }
        }
        if (!item)
            return false;
        item->SetStateBits(CCommRequest::kTaken);
        address = item->GetAddress();
    }
    CCommRequest work(address);
    const uint32_t status = Exchange(work, kPlcRead);

    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return true;
    item->ClearStateBits(CCommRequest::kTaken);
    const auto old = std::find_if(m_oldBlocks.begin(), m_oldBlocks.end(),
                                  [item](const std::unique_ptr<CCommRequest>& block) { return block.get() == item; });
    if (old != m_oldBlocks.end()) {
        // The screen changed meanwhile: nobody reads this block any more.
        m_oldBlocks.erase(old);
        return true;
    }
    if (status == kAbandoned)
        return true;
    // A failed read keeps the data last read.
    if (status == CCommRequest::kStatusOk)
        item->SetData(work.Data(), work.GetByteLength());
    item->SetStatus(status);
    return true;
}

uint32_t CCommPort::Exchange(CCommRequest& request, int operation)
{
    if (!m_pDriver)
        TakeServices(); // a port used without being started (tests)
    const uint32_t result = TransferPackets(request, operation);
    if (result == kAbandoned)
        return kAbandoned;
    request.SetStatus(result);
    const CAddressRef& address = request.GetAddress();
    const PortRecord record = GetRecord();
    if (result != CCommRequest::kStatusOk) {
        m_pStatusLine->PostCommEvent(result == CCommRequest::kStatusTimeout ? CStatusLine::kEventTimeout
                                                                             : CStatusLine::kEventError,
                                     address.GetPort(), address.GetStation());
        if (record.bCutOff)
            CountFailure();
        return result;
    }
    m_pStatusLine->PostCommEvent(CStatusLine::kEventSuccess, address.GetPort(), address.GetStation());
    const uint32_t bytes = request.GetByteLength();
    if (address.IsBitRegister() && bytes > 0 && address.GetCount() % 8 != 0)
        request.Data()[bytes - 1] &= static_cast<uint8_t>((1u << (address.GetCount() % 8)) - 1);
    if (operation == kPlcWrite)
        WriteThrough(request);
    if (record.bCutOff)
        m_nFlags.fetch_and(~kFailureMask);
    return result;
}

void CCommPort::CountFailure()
{
    const uint32_t retries = GetRecord().retries;
    uint32_t flags = m_nFlags.load();
    uint32_t next = flags;
    do {
        const uint32_t before = (flags & kFailureMask) >> kFailureShift;
        next = flags;
        if (before < 0xFF)
            next += 1u << kFailureShift;
        if (before >= retries)
            next |= kCutOff;
    } while (!m_nFlags.compare_exchange_weak(flags, next));
    if (!(flags & kCutOff) && (next & kCutOff))
        m_pStatusLine->PostCutOffNotice(GetNumber());
}

void CCommPort::WriteThrough(const CCommRequest& request)
{
    const uint8_t* data = request.DataIfAny();
    if (!data)
        return;
    const uint32_t bytes = request.GetByteLength();
    CPortLock lock(*m_pPlatform);
    if (!lock.Owns())
        return;
    for (const auto& standing : m_standingReads)
        if (Contains(*standing, request))
            CCommRequest::InsertInto(*standing, request, data, bytes);
    if (auto* block = static_cast<CCommRequest*>(m_blockMap.Find(request)))
        CCommRequest::InsertInto(*block, request, data, bytes);
}

uint32_t CCommPort::TransferPackets(CCommRequest& request, int operation)
{
    const CAddressRef& address = request.GetAddress();
    const PortRecord record = GetRecord();
    const uint32_t bytes = address.GetByteLength();
    if (bytes == 0)
        return CCommRequest::kStatusError; // no register to exchange
    uint8_t* data = request.Data();

    if (address.IsBitRegister()) {
        // Packets of at most the bits per packet (0: all). A packet need not
        // start on a byte, so it goes through a buffer of its own.
        const uint32_t total = address.GetCount();
        const uint32_t perPacket = record.maxBits ? record.maxBits : total;
        for (uint32_t done = 0; done < total;) {
            if (IsStopping())
                return kAbandoned;
            const uint32_t count = std::min(perPacket, total - done);
            std::vector<uint8_t> packet((count + 7) / 8, 0);
            if (operation == kPlcWrite)
                for (uint32_t i = 0; i < count; ++i)
                    PutBit(packet.data(), i, GetBit(data, done + i));
            const CAddressRef part = PacketAddress(address, address.GetAddress() + done, count);
            const int result = CallWithRetries(part, packet.data(), packet.size(), operation);
            if (result != kPlcOk)
                return static_cast<uint32_t>(result);
            if (operation == kPlcRead)
                for (uint32_t i = 0; i < count; ++i)
                    PutBit(data, done + i, GetBit(packet.data(), i));
            done += count;
        }
        return CCommRequest::kStatusOk;
    }

    // Packets of at most the words per packet x 2 bytes (0: all), kept to
    // whole registers and whole address units.
    const uint32_t size = static_cast<uint32_t>(address.GetSize());
    const uint32_t perUnit = address.GetBytesPerUnit();
    const uint32_t step = std::lcm(size, perUnit);
    uint32_t perPacket = bytes;
    if (record.maxWords)
        perPacket = std::max(step, uint32_t{record.maxWords} * 2 / step * step);
    for (uint32_t done = 0; done < bytes;) {
        if (IsStopping())
            return kAbandoned;
        const uint32_t length = std::min(perPacket, bytes - done);
        const CAddressRef part = PacketAddress(address, address.GetAddress() + done / perUnit, length / size);
        const int result = CallWithRetries(part, data + done, length, operation);
        if (result != kPlcOk)
            return static_cast<uint32_t>(result);
        done += length;
    }
    return CCommRequest::kStatusOk;
}

int CCommPort::CallWithRetries(const CAddressRef& address, uint8_t* buffer, size_t length, int operation)
{
    const int tries = operation == kPlcWrite ? kWriteTries : 1;
    int result = kPlcError;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0 && IsStopping())
            break;
        result = CallDriver(&address, address.GetCount(), buffer, length, operation);
        OweRest(GetRecord().pauseMs);
        if (result == kPlcOk)
            break;
    }
    return result;
}

int CCommPort::CallDriver(const CAddressRef* address, uint32_t count, uint8_t* buffer, size_t length, int operation)
{
    PlcCall call;
    call.address = address;
    call.count = count;
    call.buffer = buffer;
    call.length = length;
    call.port = GetNumber();
    call.operation = operation;
    call.restMs = std::exchange(m_owedRestMs, 0u);
    ++m_nDriverCalls;
    const int result = m_pDriver->Call(call);
    // Anything but ok or timeout from a driver counts as an error.
    return result == kPlcOk || result == kPlcTimeout ? result : kPlcError;
}
