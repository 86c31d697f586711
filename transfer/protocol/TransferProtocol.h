// The host's side of the panel's request-reply protocol: it builds each
// request frame, sends it through its link, reads one reply and accepts it
// only when it is a well-formed frame long enough for what the command needs,
// with the command's code and an accepted status. Nothing is repeated and
// nothing is shown; every failure is `false` and the caller decides.
#pragma once

#include "DeviceInfo.h"
#include "Link.h"
#include "TransferFrame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IClock;

class CTransferProtocol {
public:
    // Links from CreateLink, waits on the system clock, the built-in mode
    // constant.
    CTransferProtocol();
    // `clock` must outlive the protocol.
    CTransferProtocol(IClock& clock, LinkFactory createLink);
    ~CTransferProtocol();
    CTransferProtocol(const CTransferProtocol&) = delete;
    CTransferProtocol& operator=(const CTransferProtocol&) = delete;

    // The six bytes sent with commands 2, 4 and 5 (TransferSettings).
    void SetModeConstant(const ModeConstant& constant) { m_modeConstant = constant; }
    const ModeConstant& GetModeConstant() const { return m_modeConstant; }

    // Handed to every link Open makes: a link that waits for the panel
    // gives up as soon as it returns true.
    void SetCancelCheck(std::function<bool()> isCancelled) { m_isCancelled = std::move(isCancelled); }

    // Creates a new link for the parameters, releasing the one held before,
    // and opens it. False when no link could be made or it does not open.
    bool Open(const CLinkParams& params);
    // Closes the link, if any.
    void Close();
    // The link's largest frame in bytes; 0 without a link.
    int GetMaxBlock() const;
    // Why the last Open or command failed: what the link said when the link
    // failed ("" when it cannot tell), else what was wrong with the reply;
    // names the link type when no link could be made.
    const std::string& LastError() const { return m_lastError; }

    // Command 1; a reply with status 1 or 2 is accepted.
    bool GetDeviceInfo(DeviceInfo& info);
    // Commands 2, 4 and 5, each carrying the mode constant.
    bool EnterDownloadMode();
    bool EnterBootMode();
    bool LeaveDownloadMode();
    // Command 16: announces a part of `length` bytes whose byte sum is `sum`,
    // sent in `blockCount` blocks.
    bool BeginPart(PartType type, uint16_t blockCount, uint32_t length, uint32_t sum, uint16_t version);
    // Command 17: block `index` (from 0 in every part) with `n` data bytes.
    // Refused without sending when the frame would not fit the link.
    bool SendBlock(const uint8_t* data, uint16_t index, size_t n);
    // Command 18.
    bool EndPart();

    // The time units every send and receive passes to the link.
    static constexpr int kTimeUnits = 1;
    // The wait between sending command 1 and reading its reply.
    static constexpr uint32_t kDeviceInfoWaitMs = 100;
    // The reply buffer's size.
    static constexpr size_t kReplyBufferSize = 5020;

private:
    // Sends one request and checks the reply. `minLength` is the shortest
    // reply the command can use; on success `reply` holds the frame.
    bool Transact(uint8_t code, const uint8_t* payload, size_t payloadLength, size_t minLength,
                  bool acceptAltStatus, uint8_t* reply);
    bool SendModeCommand(uint8_t code);
    // Keeps the link's reason for its failure; always false.
    bool LinkFailed();

    IClock& m_clock;
    LinkFactory m_createLink;
    std::unique_ptr<CLink> m_link;
    int m_nLinkType = 0; // of the last Open
    ModeConstant m_modeConstant{};
    std::function<bool()> m_isCancelled;
    std::string m_lastError;
};

// The protocol's acceptance of a reply the link passed: sync bytes, a length
// of at least `minLength` (7: code, status and checksum) that fits the
// buffer, the checksum, the command code, and status 1 (or 2 when
// `acceptAltStatus`). Returns what is wrong with it, "" when it is accepted.
std::string ReplyProblem(const uint8_t* reply, size_t size, uint8_t code, size_t minLength,
                         bool acceptAltStatus);

// The shortest reply any command accepts: header, code, status, checksum.
constexpr size_t kMinReplyLength = 7;
