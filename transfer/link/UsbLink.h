// The USB link: the panel is the first present USB device whose
// vendor:product id is in the configured list and that can be opened and
// claimed. Frames go out on the first bulk OUT endpoint of the first
// interface that has both a bulk IN and a bulk OUT endpoint, and replies come
// in on its first bulk IN endpoint, one 64-byte packet per reply.
#pragma once

#include "Link.h"
#include "TransferSettings.h"
#include "UsbBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CUsbLink : public CLink {
public:
    // The libusb backend; the ids come from the transfer settings at Open.
    CUsbLink();
    CUsbLink(std::shared_ptr<IUsbBackend> backend, std::vector<UsbDeviceId> ids);
    ~CUsbLink() override;
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // 64: one frame is one USB packet.
    int GetMaxBlock() override;
    // Reads one packet (asking for exactly 64 bytes, whatever `size` is),
    // waiting up to units x 2000 ms (less when the cancel check says so),
    // checks it with CheckLinkFrame and stores at most `size` bytes of it.
    bool Receive(uint8_t* buffer, size_t size, int units) override;
    // Releases the interface and closes the device; closing again succeeds.
    bool Close() override;
    // Finds, opens and claims the panel; an open link is closed first.
    bool Open() override;
    // Writes the frame, waiting up to 2000 ms (less when the cancel check
    // says so); a frame longer than a packet, an error or a short write is
    // a failure.
    bool Send(const uint8_t* bytes, size_t count, int units) override;

    bool IsOpen() const { return m_handle != nullptr; }
    // Why the last Open, Send or Receive failed, for logs and the reason
    // line, in the transfer tool's language: no ids configured, no panel
    // found, access denied (naming the udev rule), or what the USB error
    // means with the library's name after it (UsbResultReason).
    std::string LastError() const override { return m_lastError; }

    static constexpr int kPacketSize = 64;
    static constexpr unsigned kWriteTimeoutMs = 2000;
    static constexpr unsigned kReadTimeoutPerUnitMs = 2000;
    // Time units are bounded so the wait stays finite and never overflows.
    static constexpr int kMaxTimeUnits = 60;

private:
    bool Fail(std::string reason);

    std::shared_ptr<IUsbBackend> m_backend;
    std::optional<std::vector<UsbDeviceId>> m_ids;
    std::unique_ptr<IUsbDeviceHandle> m_handle;
    uint8_t m_interface = 0;
    uint8_t m_endpointIn = 0;
    uint8_t m_endpointOut = 0;
    std::string m_lastError;
};

// The udev rule shipped with the sources that gives the logged-in user
// access to the panel.
constexpr const char* kUdevRule = "transfer/udev/70-kqconfig-panel.rules";
// Why a link cannot start without ids, and where to set them.
std::string NoUsbIdsReason();

// The interface the link talks through and its endpoints: the first
// interface (alternate setting 0) with a bulk IN and a bulk OUT endpoint, and
// the first of each in descriptor order. False when the device has none.
bool FindBulkEndpoints(const UsbDevice& device, uint8_t& interfaceNumber, uint8_t& endpointIn,
                       uint8_t& endpointOut);
