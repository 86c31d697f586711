// A USB bus for tests of the USB link: devices with their descriptors, open
// and claim results to script, transfers recorded with the length and
// time-out asked for. A device either answers IN transfers from a script or
// is attached to a FakePanel, which then receives the OUT frames and
// supplies the IN packets. An IN transfer that gets nothing times out at
// once, or, for a device that waits, after its time-out on the real clock
// as a real bus does (its stop check is asked meanwhile).
#pragma once

#include "FakePanel.h"
#include "UsbBackend.h"

#include <atomic>
#include <deque>
#include <memory>
#include <set>
#include <vector>

class FakeUsbBackend : public IUsbBackend {
public:
    struct InResult {
        UsbResult result = UsbResult::Success;
        std::vector<uint8_t> bytes;
    };

    struct Device {
        UsbDevice usb;
        UsbResult openResult = UsbResult::Success;
        UsbResult claimResult = UsbResult::Success;
        UsbResult outResult = UsbResult::Success;
        int outShortBy = 0;              // bytes an OUT transfer leaves unwritten
        std::deque<InResult> inResults;  // the next IN transfers; none left: time-out
        FakePanel* panel = nullptr;
        bool unansweredReadsWait = false;

        std::set<uint8_t> claimed;       // interfaces claimed through any handle
        int openHandles = 0;
        int releases = 0;
    };

    struct Transfer {
        size_t device = 0;
        uint8_t endpoint = 0;
        int length = 0;
        unsigned timeoutMs = 0;
        std::vector<uint8_t> out;        // the bytes of an OUT transfer
    };

    // A device with one interface 0 whose endpoints are bulk IN 0x81 and
    // bulk OUT 0x01 of 64 bytes.
    static UsbDevice PanelDevice(uint16_t vendorId, uint16_t productId, uint8_t bus, uint8_t address);

    size_t AddDevice(const UsbDevice& usb);
    Device& DeviceAt(size_t index) { return m_devices.at(index); }

    UsbResult listResult = UsbResult::Success;
    const std::vector<Transfer>& Transfers() const { return m_transfers; }
    int OpenAttempts() const { return m_openAttempts; }
    // IN transfers waiting now for a device that does not answer; read
    // from any thread.
    int WaitingReads() const { return m_waitingReads.load(); }

    UsbResult ListDevices(std::vector<UsbDevice>& devices) override;
    UsbResult Open(const UsbDevice& device, std::unique_ptr<IUsbDeviceHandle>& handle) override;

private:
    friend class FakeUsbHandle;
    std::vector<Device> m_devices;
    std::vector<Transfer> m_transfers;
    int m_openAttempts = 0;
    std::atomic<int> m_waitingReads{0};
};
