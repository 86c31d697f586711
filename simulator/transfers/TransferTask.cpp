/*
 * Copies a block of registers from a source to a destination when its task is armed and due. On
 * each pass Check arms or disarms the task from its screen window and trigger, IsDue spaces the
 * runs, and Transfer does the copy. A panel source is copied within the pass; a PLC source is
 * queued first, and the pending state carries the copy over to a later pass.
 */
#include "TransferTask.h"

#include "CommPort.h"
#include "DisplayManager.h"
#include "ImageBytes.h"

#include <algorithm>

// Keeps the address but lowers its unit count until the block fits. With 4-byte units and a limit
// of 10 bytes, 2 units remain; a bit register gets 8 units per byte.
CAddressRef CapByteLength(const CAddressRef& address, uint32_t maxBytes)
{
    if (address.GetByteLength() <= maxBytes)
        return address;
    const uint32_t units = address.IsBitRegister() ? maxBytes * 8 : maxBytes / address.GetSize();
    return CAddressRef(address.GetFlags(), address.GetPort(), address.GetStation(), address.GetRegId(),
                       address.GetType(), static_cast<uint16_t>(std::min<uint32_t>(units, 0xFFFF)),
                       address.GetAddress());
}

// Swaps whole units from both ends inwards and keeps the bytes inside each unit: A B C becomes C B
// A, the middle one staying put. Bytes after the last whole unit are not moved.
void ReverseRegisterOrder(const CAddressRef& address, uint8_t* data, size_t length)
{
    const size_t size = static_cast<size_t>(address.GetSize());
    if (!address.IsSwapped() || address.IsBitRegister() || !data)
        return;
    const size_t units = length / size;
    for (size_t low = 0, high = units; low + 1 < high; ++low, --high)
        std::swap_ranges(data + low * size, data + (low + 1) * size, data + (high - 1) * size);
}

CTransferTask::CTransferTask(const uint8_t* record)
    : m_pRecord(record), m_nFlags(LoadU32(record)), m_nPeriod(LoadU32(record + 40)),
      m_nWindowScreen(LoadU16(record + 44)), m_nRuns(LoadU16(record + 46)),
      m_source(CapByteLength(CAddressRef::FromRecord(record + 4), kMaxBlockBytes)),
      m_trigger(CAddressRef::FromRecord(record + 28)),
      m_destination(CapByteLength(CAddressRef::FromRecord(record + 16), kMaxBlockBytes))
{
    m_destination.SetStateBits(CCommRequest::kHeld);
    m_destination.Data();
    if (IsEdgeTriggered())
        GetRequestPort(m_trigger).Queue(m_trigger, CCommPort::kReadStanding);
}

bool CTransferTask::TestWindow()
{
    if ((m_nFlags & kFlagWindow) == 0)
        return true;
    if (GetDisplayManager().GetCurrentScreen() == m_nWindowScreen)
        return true;
    // Puts a limited task at its limit while outside the window; arming sets the count back to 0.
    m_nRunCount = m_nRuns;
    return false;
}

void CTransferTask::Disarm()
{
    // Dropping the timed bit makes the next arming due at once. The pending bit stays, so a PLC
    // read already queued can still be copied.
    m_nState &= ~(kStateArmed | kStateTimed);
}

void CTransferTask::ReadTrigger(bool inWindow)
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    const uint32_t read = GetRequestPort(m_trigger).Read(m_trigger, bytes, sizeof bytes, CCommPort::kReadStanding);
    // A trigger that cannot be read shows no edge.
    if (read == 0 || m_trigger.GetStatus() != CCommRequest::kStatusOk)
        return;
    const bool bit = (bytes[0] & 1) != 0;
    if (bit == ((m_nState & kStateTrigger) != 0))
        return;
    // The level is stored even outside the window or while armed, so an edge that passes then is
    // used up and does not arm the task later.
    m_nState = bit ? (m_nState | kStateTrigger) : (m_nState & ~kStateTrigger);
    const bool edge = (m_nFlags & (bit ? kFlagRising : kFlagFalling)) != 0;
    if (edge && inWindow && !IsArmed()) {
        m_nState |= kStateArmed;
        m_nRunCount = 0;
    }
}

void CTransferTask::Check()
{
    const bool inWindow = TestWindow();
    const bool windowOpened = inWindow && (m_nState & kStateInWindow) == 0;
    m_nState = inWindow ? (m_nState | kStateInWindow) : (m_nState & ~kStateInWindow);
    if (IsEdgeTriggered()) {
        ReadTrigger(inWindow);
    } else if (windowOpened) {
        // Only when the window opens: re-arming on every pass would restart
        // the run count each time, and a limited task would never stop.
        m_nState |= kStateArmed;
        m_nRunCount = 0;
    }
    if (!inWindow)
        Disarm();
}

bool CTransferTask::IsDue(uint32_t tick)
{
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 is 32 ticks.
    if ((m_nState & kStateTimed) && tick - m_nLastTick < m_nPeriod)
        return false;
    // A yes also starts the next period, so Run asks only once the destination is free and the
    // task is armed.
    m_nLastTick = tick;
    m_nState |= kStateTimed;
    return true;
}

bool CTransferTask::IsDestinationBusy() const
{
    return GetRequestPort(m_destination).IsWriteWaiting(m_destination);
}

void CTransferTask::Transfer()
{
    if (IsDestinationBusy())
        return;
    const bool panelSource = m_source.GetAddress().IsPanelRegister();
    uint8_t buffer[kMaxBlockBytes] = {};
    const uint32_t read = GetRequestPort(m_source).Read(m_source, buffer, sizeof buffer,
                                                        panelSource ? CCommPort::kReadStanding
                                                                    : CCommPort::kReadOneShot);
    // Without data the pending bit stays set, so a PLC source is tried again on the next pass and
    // no run is counted.
    if (read == 0)
        return;
    const size_t length = std::min<size_t>(read, m_destination.GetByteLength());
    // The source is reversed over all that was read, before the cut to the destination's length.
    // With a swapped source, A B C D read for a two-unit destination gives D C, not B A.
    ReverseRegisterOrder(m_source.GetAddress(), buffer, read);
    ReverseRegisterOrder(m_destination.GetAddress(), buffer, length);
    GetRequestPort(m_destination).Write(m_destination, buffer, length);
    ++m_nTransfers;
    m_nState &= ~kStatePending;
    if (m_nFlags & kFlagLimited) {
        // The limit comes before the edge rule: an edge-triggered task limited to 3 makes three
        // transfers per edge.
        if (++m_nRunCount >= m_nRuns)
            Disarm();
    } else if (IsEdgeTriggered()) {
        Disarm(); // once per edge
    }
}

void CTransferTask::Run(uint32_t tick)
{
    Check();
    if (m_source.GetAddress().IsPanelRegister()) {
        if (!IsDestinationBusy() && IsArmed() && IsDue(tick)) {
            m_nState |= kStatePending;
            Transfer();
        }
        return;
    }
    // A PLC source is read by a one-shot read; its answer comes in a later pass.
    if (IsPending())
        Transfer();
    CCommPort& port = GetRequestPort(m_source);
    // The pending copy was tried first, and no new read is queued while the last one is still
    // open.
    if (!IsDestinationBusy() && IsArmed() && IsDue(tick) && !port.IsOneShotPending(m_source)) {
        port.Queue(m_source, CCommPort::kReadOneShot);
        m_nState |= kStatePending;
    }
}
