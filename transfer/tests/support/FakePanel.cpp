/*
 * Plays the device end of the protocol. HandleFrame records a frame, checks its framing, lets
 * Execute apply the command to the panel's state, bends the reply if a fault is due, and queues it
 * for TakeReply. Commands 16, 17 and 18 announce, fill and close a part, and need command 2 first.
 * A restart is only marked by Execute and carried out after the reply is queued, so that the reply
 * belongs to the connection that asked. Queued replies carry a generation number, which keeps
 * connections from before and after a restart apart.
 */
#include "FakePanel.h"

#include <algorithm>

namespace {

// The panel's own frame writer: sync, length, code, status, data, sum.
std::vector<uint8_t> PanelFrame(uint8_t code, const uint8_t* status, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> frame = {0x5A, 0xA5, 0, 0, code};
    if (status)
        frame.push_back(*status);
    frame.insert(frame.end(), data.begin(), data.end());
    // The length counts the sum byte too, which is not appended yet: status and no data give 5 + 1
    // + 1 = 7.
    const size_t length = frame.size() + 1;
    frame[2] = static_cast<uint8_t>(length & 0xFF);
    frame[3] = static_cast<uint8_t>(length >> 8);
    // Summed only now because the sum covers the length bytes; the cast below keeps the low 8
    // bits.
    unsigned sum = 0;
    for (uint8_t b : frame)
        sum += b;
    frame.push_back(static_cast<uint8_t>(sum));
    return frame;
}

// Makes the last byte match again after a header byte was altered, so that the checksum does not
// give the alteration away. The frame must not be empty.
void Resum(std::vector<uint8_t>& frame)
{
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < frame.size(); ++i)
        sum += frame[i];
    frame.back() = static_cast<uint8_t>(sum);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] + 256 * p[1]);
}

uint32_t Le32(const uint8_t* p)
{
    return p[0] + 256u * p[1] + 65536u * p[2] + 16777216u * p[3];
}

void PutLe16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

} // namespace

bool FakePanel::TryOpen()
{
    ++m_openAttempts;
    // Injected failures are used up before the restart countdown moves: with 2 injected and 3
    // refusals due, the sixth attempt is the first to succeed.
    if (m_failOpens > 0) {
        --m_failOpens;
        return false;
    }
    if (m_opensToRefuse > 0) {
        --m_opensToRefuse;
        return false;
    }
    return true;
}

void FakePanel::InjectFault(uint8_t code, Fault fault, int occurrence)
{
    m_faults.push_back({code, fault, std::max(occurrence, 1)});
}

bool FakePanel::TakeFault(uint8_t code, Fault& fault)
{
    bool hit = false;
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        // The countdown drops only when the code matches, as && skips it otherwise. The loop goes
        // on after a hit so that later entries count this request as well; if two fall due
        // together, the one injected first wins and the other is discarded.
        if (it->code == code && --it->remaining == 0) {
            if (!hit) {
                fault = it->fault;
                hit = true;
            }
            it = m_faults.erase(it);
        } else {
            ++it;
        }
    }
    return hit;
}

std::vector<uint8_t> FakePanel::RequestCodes() const
{
    std::vector<uint8_t> codes;
    // A frame too short to hold a code yields 0, which keeps this list in step with Requests().
    for (const auto& request : m_requests)
        codes.push_back(request.size() > 4 ? request[4] : 0);
    return codes;
}

bool FakePanel::TakeReply(int generation, std::vector<uint8_t>& packet)
{
    // Replies to connections older than this one are lost for good; newer
    // ones wait for their own connection.
    for (auto it = m_replies.begin(); it != m_replies.end();) {
        if (it->generation < generation) {
            it = m_replies.erase(it);
        } else if (it->generation == generation) {
            packet = std::move(it->packet);
            m_replies.erase(it);
            return true;
        } else {
            ++it;
        }
    }
    return false;
}

// Returns status 0, so a caller can record the reason and refuse in one statement.
uint8_t FakePanel::Reject(const std::string& reason)
{
    ++m_rejections;
    m_lastRejection = reason;
    return 0;
}

void FakePanel::Restart()
{
    // Replies already queued keep the old number, so the old connection can still take them until
    // a newer one calls TakeReply.
    ++m_generation;
    m_opensToRefuse = opensWhileRestarting;
    m_downloadMode = false;
    m_inPart = false;
    runMode = m_runModeAfterRestart;
    m_restartPending = false;
}

void FakePanel::HandleFrame(const uint8_t* bytes, size_t count)
{
    // Recorded before any check, so malformed frames show up in Requests() too.
    m_requests.emplace_back(bytes, bytes + count);
    // The held reply goes out ahead of this request's own, under the generation current now.
    if (m_hasLate) {
        m_replies.push_back({m_generation, std::move(m_late)});
        m_hasLate = false;
    }
    // Five header bytes and the sum are the least a frame can have. Anything shorter is counted as
    // a rejection but gets no reply.
    if (count < 6) {
        Reject("a frame of " + std::to_string(count) + " bytes");
        return;
    }
    const uint8_t code = bytes[4];
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < count; ++i)
        sum += bytes[i];

    uint8_t status = 0;
    std::vector<uint8_t> data;
    Fault fault{};
    bool faulted = false;
    if (bytes[0] != 0x5A || bytes[1] != 0xA5) {
        status = Reject("bad sync bytes");
    } else if (Le16(bytes + 2) != count) {
        status = Reject("length field " + std::to_string(Le16(bytes + 2)) + " for " +
                        std::to_string(count) + " bytes");
    } else if (static_cast<uint8_t>(sum) != bytes[count - 1]) {
        status = Reject("bad checksum");
    } else {
        // Reached only by well-formed frames, so damaged ones do not use up a fault's occurrences.
        faulted = TakeFault(code, fault);
        // Status0 skips Execute: the state stays as it was and no rejection is counted.
        status = faulted && fault == Fault::Status0 ? 0 : Execute(code, bytes + 5, count - 6, data);
        // Only an accepted command turns into 2; a genuine refusal stays 0.
        if (faulted && fault == Fault::Status2 && status == 1)
            status = 2;
    }

    std::vector<uint8_t> reply = PanelFrame(code, &status, data);
    bool send = true;
    if (faulted) {
        switch (fault) {
        case Fault::NoReply:
            send = false;
            break;
        case Fault::BadChecksum:
            // Wraps from 0xFF to 0, so the byte is wrong in either case.
            ++reply.back();
            break;
        case Fault::WrongCode:
            reply[4] = static_cast<uint8_t>(reply[4] + 1);
            Resum(reply);
            break;
        case Fault::ShortFrame:
            // Command 1 loses the last of its 10 data bytes, giving 16 bytes instead of 17. A
            // reply without data gives up its status byte instead, leaving 6 bytes.
            if (!data.empty()) {
                data.pop_back();
                reply = PanelFrame(code, &status, data);
            } else {
                reply = PanelFrame(code, nullptr, {});
            }
            break;
        case Fault::LengthBeyondData:
            reply[2] = static_cast<uint8_t>(reply[2] + 1);
            Resum(reply);
            break;
        case Fault::TrailingJunk:
            reply.resize(kPacketSize, 0xEE);
            break;
        case Fault::DelayedReply:
            m_late = reply;
            m_hasLate = true;
            send = false;
            break;
        case Fault::Status0:
        case Fault::Status2:
            break;
        }
    }
    if (send)
        m_replies.push_back({m_generation, std::move(reply)});
    // Must follow the queueing above: Restart raises the generation, and a reply stamped
    // afterwards would not reach the connection that sent the request. It happens even when a
    // fault suppressed the reply.
    if (m_restartPending)
        Restart();
}

uint8_t FakePanel::Execute(uint8_t code, const uint8_t* payload, size_t payloadLength,
                           std::vector<uint8_t>& data)
{
    // The length is compared first, so std::equal never reads past the payload.
    const auto modeCommandOk = [&]() {
        return payloadLength == modeConstant.size() &&
               std::equal(modeConstant.begin(), modeConstant.end(), payload);
    };
    switch (code) {
    case 1:
        if (payloadLength != 0)
            return Reject("command 1 with a payload");
        data.push_back(runMode);
        data.push_back(0);
        PutLe16(data, 0);
        PutLe16(data, model);
        PutLe16(data, 0);
        PutLe16(data, firmwareVersion);
        return 1;
    case 2:
        if (!modeCommandOk())
            return Reject("command 2 without the mode constant");
        m_downloadMode = true;
        // Entering download mode again drops a part that was still open; parts already stored
        // stay.
        m_inPart = false;
        return 1;
    case 4:
        if (!modeCommandOk())
            return Reject("command 4 without the mode constant");
        if (runMode != 1)
            return Reject("command 4 in the boot loader");
        // Run mode changes only in Restart, after the answer is queued.
        m_restartPending = true;
        m_runModeAfterRestart = 0;
        return 1;
    case 5:
        if (!modeCommandOk())
            return Reject("command 5 without the mode constant");
        m_downloadMode = false;
        m_inPart = false;
        if (restartAfterLeave) {
            m_restartPending = true;
            // Leaving download mode restarts into the same run mode, unlike command 4, which goes
            // to 0.
            m_runModeAfterRestart = runMode;
        }
        return 1;
    case 16: {
        if (payloadLength != 13)
            return Reject("command 16 of the wrong length");
        if (!m_downloadMode)
            return Reject("command 16 outside download mode");
        // Built in a local and copied to m_part only after the checks, so a refused announcement
        // leaves the current part untouched. The 13 bytes are type 1, version 2, length 4, sum 4
        // and block count 2.
        Part part;
        part.type = payload[0];
        part.version = Le16(payload + 1);
        part.length = Le32(payload + 3);
        part.sum = Le32(payload + 7);
        part.blockCount = Le16(payload + 11);
        if (part.type < 1 || part.type > 4)
            return Reject("part type " + std::to_string(part.type));
        // Refuses both mismatches at once: type 1 outside run mode 0, and types 2 to 4 inside it.
        if ((part.type == 1) != (runMode == 0))
            return Reject("part type " + std::to_string(part.type) + " in run mode " + std::to_string(runMode));
        // Rounds up, in 64 bits so that a length near the 32-bit limit cannot wrap. 100 bytes need
        // (100 + 55) / 56 = 2 blocks, and 0 bytes need none.
        if (part.blockCount != (uint64_t{part.length} + kBlockData - 1) / kBlockData)
            return Reject("block count " + std::to_string(part.blockCount) + " for " +
                          std::to_string(part.length) + " bytes");
        m_part = part;
        m_inPart = true;
        m_nextBlock = 0;
        return 1;
    }
    case 17: {
        if (payloadLength < 2)
            return Reject("command 17 without an index");
        if (!m_downloadMode || !m_inPart)
            return Reject("command 17 outside a part");
        const uint16_t index = Le16(payload);
        const size_t n = payloadLength - 2;
        // The second test refuses a block beyond the announced count even if its index is the next
        // in order.
        if (index != m_nextBlock || m_nextBlock >= m_part.blockCount)
            return Reject("block " + std::to_string(index) + " where " + std::to_string(m_nextBlock) +
                          " was due");
        // For a 100-byte part, block 0 must bring 56 bytes and block 1 the remaining 44.
        const size_t expected = std::min<size_t>(kBlockData, m_part.length - m_part.bytes.size());
        if (n != expected)
            return Reject("block of " + std::to_string(n) + " bytes where " + std::to_string(expected) +
                          " were due");
        m_part.bytes.insert(m_part.bytes.end(), payload + 2, payload + payloadLength);
        ++m_nextBlock;
        return 1;
    }
    case 18: {
        if (payloadLength != 0)
            return Reject("command 18 with a payload");
        if (!m_downloadMode || !m_inPart)
            return Reject("command 18 outside a part");
        if (m_part.bytes.size() != m_part.length || m_nextBlock != m_part.blockCount)
            return Reject("part ended after " + std::to_string(m_part.bytes.size()) + " bytes");
        uint32_t sum = 0;
        for (uint8_t b : m_part.bytes)
            sum += b;
        // A refusal here leaves the part open, since m_inPart is cleared only once the part is
        // stored.
        if (sum != m_part.sum)
            return Reject("part sum differs");
        m_stored.push_back(m_part);
        m_inPart = false;
        if (m_part.type == 1) {
            // A firmware part takes effect at once in the reported version, but the run mode waits
            // for the restart.
            firmwareVersion = m_part.version;
            m_restartPending = true;
            m_runModeAfterRestart = runModeAfterFirmware;
        }
        return 1;
    }
    default:
        return Reject("unknown command " + std::to_string(code));
    }
}
