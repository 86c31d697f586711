// A simulated panel for the transfer tool's tests. It reads what the host
// sends with its own parsing (it shares nothing with the host's frame
// builder) and is strict: a request it cannot accept gets a reply with
// status 0 and is recorded as a rejection, so a faulty host cannot pass.
//
// What it checks: sync bytes, the length field equal to the bytes received,
// the checksum, a known code with its exact request length; the mode
// constant in commands 2, 4 and 5; commands 16 to 18 only in download mode;
// a firmware part (type 1) only in the boot loader and other parts only in
// the application; the block count announced for 56-byte blocks; blocks in
// order from 0, each 56 bytes but the last; at command 18 the length and the
// byte sum announced by command 16.
//
// Assumptions about the real panel that the protocol leaves open: a refused
// command changes nothing; after command 4 (and after a firmware part, and
// after command 5 when `restartAfterLeave` is set) the panel answers, then
// leaves the bus and comes back after `opensWhileRestarting` refused opens,
// as a new device that old connections no longer reach.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class FakePanel {
public:
    // What can go wrong with the reply to one request. Unless said otherwise
    // the panel carries the command out and only its reply suffers.
    enum class Fault {
        NoReply,          // no reply at all
        BadChecksum,      // the last byte off by one
        WrongCode,        // another code, with a good checksum
        Status0,          // the panel refuses (and does nothing)
        Status2,          // status 2 instead of 1
        ShortFrame,       // a good frame one byte shorter than the command needs
        LengthBeyondData, // the length field one more than the bytes sent
        TrailingJunk,     // a full 64-byte packet with junk after the frame
        DelayedReply,     // the reply comes only after the next request
    };

    struct Part {
        uint8_t type = 0;
        uint16_t version = 0;
        uint32_t length = 0;
        uint32_t sum = 0;
        uint16_t blockCount = 0;
        std::vector<uint8_t> bytes;
    };

    // The panel as the tests set it up.
    uint8_t runMode = 1;
    uint16_t model = 1;
    uint16_t firmwareVersion = 0x0100;
    std::array<uint8_t, 6> modeConstant{};
    int opensWhileRestarting = 3;
    uint8_t runModeAfterFirmware = 1;
    bool restartAfterLeave = false;

    static constexpr size_t kBlockData = 56;
    static constexpr size_t kPacketSize = 64;

    // The bus. A connection made in one generation stops working when the
    // panel restarts.
    bool IsOnBus() const { return m_opensToRefuse == 0; }
    // One attempt to open the panel: false while it restarts or while
    // injected open failures last.
    bool TryOpen();
    void FailNextOpens(int count) { m_failOpens = count; }
    int Generation() const { return m_generation; }
    int OpenAttempts() const { return m_openAttempts; }

    // One frame from the host (one OUT transfer); the replies it causes are
    // queued.
    void HandleFrame(const uint8_t* bytes, size_t count);
    // The next packet for the host (one IN transfer); false when none.
    // A connection made before the panel restarted gets nothing.
    bool TakeReply(int generation, std::vector<uint8_t>& packet);

    // `fault` hits the `occurrence`-th next request with `code`.
    void InjectFault(uint8_t code, Fault fault, int occurrence = 1);

    bool InDownloadMode() const { return m_downloadMode; }
    // Parts received completely, with a matching sum, in order.
    const std::vector<Part>& StoredParts() const { return m_stored; }
    // Every request frame as received, and their codes.
    const std::vector<std::vector<uint8_t>>& Requests() const { return m_requests; }
    std::vector<uint8_t> RequestCodes() const;
    // Requests refused because they broke a rule, with the last reason.
    int Rejections() const { return m_rejections; }
    const std::string& LastRejection() const { return m_lastRejection; }

private:
    struct PendingFault {
        uint8_t code;
        Fault fault;
        int remaining;
    };

    // Carries out one well-formed request; returns its status and fills the
    // data that follows the status.
    uint8_t Execute(uint8_t code, const uint8_t* payload, size_t payloadLength, std::vector<uint8_t>& data);
    uint8_t Reject(const std::string& reason);
    void Restart();
    bool TakeFault(uint8_t code, Fault& fault);

    struct Reply {
        int generation;
        std::vector<uint8_t> packet;
    };
    std::deque<Reply> m_replies;
    std::vector<uint8_t> m_late;
    bool m_hasLate = false;
    std::vector<PendingFault> m_faults;
    std::vector<std::vector<uint8_t>> m_requests;
    std::vector<Part> m_stored;

    bool m_downloadMode = false;
    bool m_inPart = false;
    Part m_part;
    uint32_t m_nextBlock = 0;
    bool m_restartPending = false;
    uint8_t m_runModeAfterRestart = 1;

    int m_opensToRefuse = 0;
    int m_failOpens = 0;
    int m_generation = 0;
    int m_openAttempts = 0;
    int m_rejections = 0;
    std::string m_lastRejection;
};
