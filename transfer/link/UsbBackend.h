// The few USB operations the USB link needs, behind an interface so tests
// drive the link through a fake bus and run without any device. The program
// uses the libusb backend (GetLibusbBackend).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Outcomes of USB operations, one for each libusb error the link can meet.
enum class UsbResult {
    Success,
    Io,
    InvalidParam,
    Access,
    NoDevice,
    NotFound,
    Busy,
    Timeout,
    Overflow,
    Pipe,
    Interrupted,
    NoMemory,
    NotSupported,
    Other,
};

// How often a waiting transfer asks whether it should stop.
constexpr unsigned kStopCheckIntervalMs = 20;

// "LIBUSB_ERROR_TIMEOUT" and the like, for diagnostics.
const char* UsbResultName(UsbResult result);
// What happened, in the transfer tool's words, with the library's name
// after it for a report: "面板没有及时应答（LIBUSB_ERROR_TIMEOUT）".
std::string UsbResultReason(UsbResult result);

struct UsbEndpoint {
    uint8_t address = 0;        // bit 7 set: IN (device to host)
    uint8_t attributes = 0;     // bits 0-1: transfer type, 2 = bulk
    uint16_t maxPacketSize = 0;

    bool IsIn() const { return (address & 0x80) != 0; }
    bool IsBulk() const { return (attributes & 0x03) == 0x02; }
};

struct UsbInterface {
    uint8_t number = 0;
    uint8_t alternateSetting = 0;
    std::vector<UsbEndpoint> endpoints; // in descriptor order
};

// One device as the bus lists it. Bus number and address name it while it
// stays connected.
struct UsbDevice {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint8_t busNumber = 0;
    uint8_t address = 0;
    std::vector<UsbInterface> interfaces; // of the active configuration
};

// An opened device; destroying it closes it.
class IUsbDeviceHandle {
public:
    virtual ~IUsbDeviceHandle() = default;
    // Claims the interface, detaching a kernel driver that holds it.
    virtual UsbResult ClaimInterface(uint8_t number) = 0;
    virtual UsbResult ReleaseInterface(uint8_t number) = 0;
    // One bulk transfer of `length` bytes on `endpoint`, returning when it
    // ends; `transferred` is what moved, also on failure. A timeout of 0
    // would wait for ever and is never passed by the link. While it waits,
    // `stopRequested` (when given) is asked every kStopCheckIntervalMs; once
    // it returns true the transfer is cancelled and the result is
    // Interrupted.
    virtual UsbResult BulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred,
                                   unsigned timeoutMs, const std::function<bool()>& stopRequested) = 0;
};

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;
    // The present devices, in the order the system lists them.
    virtual UsbResult ListDevices(std::vector<UsbDevice>& devices) = 0;
    virtual UsbResult Open(const UsbDevice& device, std::unique_ptr<IUsbDeviceHandle>& handle) = 0;
};

// The process-wide libusb backend, created on first use.
std::shared_ptr<IUsbBackend> GetLibusbBackend();
