/*
 * Carries out the command and reply exchange with the panel over the link that a factory makes.
 * Open must succeed before commands can work. Each command method packs its payload and calls
 * Transact, which builds the frame, sends it, reads one reply and lets ReplyProblem judge it. The
 * methods share the link and m_lastError; Transact clears the error at its start, and an empty
 * text after the exchange means success.
 */
#include "TransferProtocol.h"

#include "Clock.h"
#include "TransferSettings.h"

#include <algorithm>
#include <vector>

namespace {

// Made at first use and kept until the program ends, so the reference given to a protocol object
// stays good after its constructor returns.
IClock& DefaultClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace

// Gives an empty text for a good reply, otherwise the first problem found. The order matters: the
// length is held to `size` before it locates the checksum, and the checksum must match before code
// and status are believed. `minLength` is tested last, so a short refusal of command 1, whose full
// reply needs 6 + 10 + 1 = 17 bytes, is reported with its status and not as a wrong length.
std::string ReplyProblem(const uint8_t* reply, size_t size, uint8_t code, size_t minLength,
                         bool acceptAltStatus)
{
    // The texts are made only for a reply that fails: every block of a
    // download is answered.
    const auto command = [code] { return "命令" + std::to_string(code); };
    if (size < kMinReplyLength || reply[0] != kFrameSync0 || reply[1] != kFrameSync1)
        return command() + "的应答不是有效的帧";
    const size_t length = LoadU16(reply + 2);
    const auto wrongLength = [&] { return command() + "的应答长度" + std::to_string(length) + "不对"; };
    if (length < kMinReplyLength || length > size)
        return wrongLength();
    if (reply[length - 1] != FrameChecksum(reply, static_cast<uint16_t>(length - 1)))
        return command() + "的应答校验和错误";
    if (reply[4] != code)
        return command() + "的应答带有命令码" + std::to_string(reply[4]);
    // A refusal carries no data: its status says more than its length.
    if (reply[5] != kStatusDone && !(acceptAltStatus && reply[5] == kStatusDoneAlt))
        return "面板拒绝了" + command() + "（状态" + std::to_string(reply[5]) + "）";
    if (length < minLength)
        return wrongLength();
    return {};
}

CTransferProtocol::CTransferProtocol()
    : CTransferProtocol(DefaultClock(), CreateLink)
{
}

CTransferProtocol::CTransferProtocol(IClock& clock, LinkFactory createLink)
    : m_clock(clock), m_createLink(std::move(createLink)), m_modeConstant(DefaultModeConstant())
{
}

CTransferProtocol::~CTransferProtocol()
{
    Close();
}

// Can be called again: the old link is closed and dropped before the factory makes a new one. When
// the new link fails to open, its object is kept, so later commands reach it and report its error.
bool CTransferProtocol::Open(const CLinkParams& params)
{
    if (m_link) {
        m_link->Close();
        m_link.reset();
    }
    m_nLinkType = params.m_nLinkType;
    m_lastError.clear();
    if (m_createLink)
        m_link = m_createLink(params);
    if (!m_link) {
        m_lastError = "没有连接类型" + std::to_string(m_nLinkType) + "的连接";
        return false;
    }
    // Set before opening, so the link has the cancel check from its first operation on.
    m_link->SetCancelCheck(m_isCancelled);
    // LinkFailed runs only when opening failed; it copies the link's reason and gives the false
    // that is returned.
    return m_link->Open() || LinkFailed();
}

// Keeps the link object, so GetMaxBlock still answers afterwards and a later command fails in the
// link's Send, not in the check for a missing link.
void CTransferProtocol::Close()
{
    if (m_link)
        m_link->Close();
}

// Needs a link object, so it is called only after m_link has been tested.
bool CTransferProtocol::LinkFailed()
{
    m_lastError = m_link->LastError();
    return false;
}

int CTransferProtocol::GetMaxBlock() const
{
    return m_link ? m_link->GetMaxBlock() : 0;
}

// The one path by which commands reach the link. `reply` must have room for kReplyBufferSize bytes
// however small `minLength` is, since the whole buffer is cleared and offered to the link.
bool CTransferProtocol::Transact(uint8_t code, const uint8_t* payload, size_t payloadLength,
                                 size_t minLength, bool acceptAltStatus, uint8_t* reply)
{
    m_lastError.clear();
    if (!m_link) {
        m_lastError = "连接未打开";
        return false;
    }
    const CByteArray frame = BuildFrame(code, payload, payloadLength);
    if (frame.empty()) {
        m_lastError = "命令" + std::to_string(code) + "的帧太长";
        return false;
    }
    if (!m_link->Send(frame.data(), frame.size(), kTimeUnits))
        return LinkFailed();
    // Only command 1 pauses between sending and reading; the other commands go straight to
    // Receive.
    if (code == kCmdGetDeviceInfo)
        m_clock.Sleep(kDeviceInfoWaitMs);
    // Zeroed, so nothing left from an earlier reply can pass for this one.
    std::fill(reply, reply + kReplyBufferSize, uint8_t{0});
    if (!m_link->Receive(reply, kReplyBufferSize, kTimeUnits))
        return LinkFailed();
    // Receive gives no byte count, so the buffer size serves as the outer bound and the reply's
    // own length field says where it ends.
    m_lastError = ReplyProblem(reply, kReplyBufferSize, code, minLength, acceptAltStatus);
    return m_lastError.empty();
}

// `info` is written only on success. This is the one command that also accepts the alternative
// done status.
bool CTransferProtocol::GetDeviceInfo(DeviceInfo& info)
{
    std::vector<uint8_t> reply(kReplyBufferSize);
    if (!Transact(kCmdGetDeviceInfo, nullptr, 0, kDeviceInfoReplyLength, true, reply.data()))
        return false;
    info = DecodeDeviceInfo(reply.data() + kDeviceInfoOffset);
    return true;
}

// Commands 2, 4 and 5 differ only in their code; all carry the constant fetched when the object
// was made.
bool CTransferProtocol::SendModeCommand(uint8_t code)
{
    std::vector<uint8_t> reply(kReplyBufferSize);
    return Transact(code, m_modeConstant.data(), m_modeConstant.size(), kMinReplyLength, false,
                    reply.data());
}

bool CTransferProtocol::EnterDownloadMode()
{
    return SendModeCommand(kCmdEnterDownloadMode);
}

bool CTransferProtocol::EnterBootMode()
{
    return SendModeCommand(kCmdEnterBootMode);
}

bool CTransferProtocol::LeaveDownloadMode()
{
    return SendModeCommand(kCmdLeaveDownloadMode);
}

// The order of the fields differs from that of the parameters. In the frame the type is at byte 5,
// version at 6, length at 8, sum at 12 and block count at 16; the 13 payload bytes make a 19-byte
// frame.
bool CTransferProtocol::BeginPart(PartType type, uint16_t blockCount, uint32_t length, uint32_t sum,
                                  uint16_t version)
{
    CByteArray payload;
    AppendU8(payload, static_cast<uint8_t>(type));
    AppendU16(payload, version);
    AppendU32(payload, length);
    AppendU32(payload, sum);
    AppendU16(payload, blockCount);
    std::vector<uint8_t> reply(kReplyBufferSize);
    return Transact(kCmdBeginPart, payload.data(), payload.size(), kMinReplyLength, false,
                    reply.data());
}

bool CTransferProtocol::SendBlock(const uint8_t* data, uint16_t index, size_t n)
{
    // A block frame is the index, the data and the frame overhead; it must
    // travel as one frame of the link.
    const int maxBlock = GetMaxBlock();
    // On a 64-byte link n = 56 just fits (56 + 6 + 2) and 57 is refused before anything is sent.
    // Without a link the maximum is 0, so that case ends here too; testing the sign first keeps a
    // negative maximum from becoming a huge size_t.
    if (maxBlock <= 0 || n + kFrameOverhead + 2 > static_cast<size_t>(maxBlock)) {
        m_lastError = "数据块" + std::to_string(n) + "字节超出连接的一帧";
        return false;
    }
    CByteArray payload;
    AppendU16(payload, index);
    if (n != 0)
        AppendBytes(payload, data, n);
    std::vector<uint8_t> reply(kReplyBufferSize);
    return Transact(kCmdSendBlock, payload.data(), payload.size(), kMinReplyLength, false,
                    reply.data());
}

// Carries no payload, so the frame is just the 6 overhead bytes; the panel's verdict on the part
// is the status in the reply.
bool CTransferProtocol::EndPart()
{
    std::vector<uint8_t> reply(kReplyBufferSize);
    return Transact(kCmdEndPart, nullptr, 0, kMinReplyLength, false, reply.data());
}
