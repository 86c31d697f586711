// A link moves whole frames of the transfer protocol between the host and the
// panel. The protocol talks to the abstract CLink; CreateLink makes the
// concrete link for the link type in the parameters. The only link there is
// is the USB link (type 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

constexpr int kLinkTypeUsb = 2;

class CLinkParams {
public:
    int m_nLinkType = 0;
};

// Every operation reports failure as false and shows nothing; the download
// turns failures into its messages. The base operations do nothing and
// succeed.
class CLink {
public:
    virtual ~CLink() = default;

    // The largest frame in bytes that one Send may carry.
    virtual int GetMaxBlock();
    // Reads one whole frame into `buffer` (at most `size` bytes are stored)
    // and checks its length and checksum (CheckLinkFrame). `units` scales
    // the wait for it.
    virtual bool Receive(uint8_t* buffer, size_t size, int units);
    // Releases the connection; closing a closed link succeeds.
    virtual bool Close();
    // Takes the parameters before opening.
    virtual bool SetParams(const CLinkParams& params);
    virtual bool Open();
    // Writes one whole frame.
    virtual bool Send(const uint8_t* bytes, size_t count, int units);
    // Why the last operation failed, for the status line and the log; ""
    // when the link cannot tell.
    virtual std::string LastError() const;

    // Asked while Send or Receive waits for the panel: when it returns true
    // the wait ends at once and the operation fails, so a download can be
    // stopped without waiting out a panel that does not answer. Asked on
    // the thread that uses the link.
    void SetCancelCheck(std::function<bool()> isCancelled) { m_isCancelled = std::move(isCancelled); }

protected:
    // Empty when nothing may cancel.
    const std::function<bool()>& CancelCheck() const { return m_isCancelled; }

private:
    std::function<bool()> m_isCancelled;
};

// Makes the link for the parameters' link type, with the parameters applied;
// null for an unknown type or when the link refuses the parameters.
std::unique_ptr<CLink> CreateLink(const CLinkParams& params);

// How the protocol gets its links: CreateLink in the programs, a link to a
// simulated panel in tests.
using LinkFactory = std::function<std::unique_ptr<CLink>(const CLinkParams&)>;
