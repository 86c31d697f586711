// The USB backend over libusb-1.0: one context for the whole process, devices
// listed with their active configuration's interfaces, bulk transfers that
// the thread making them waits for and can cancel.
#include "UsbBackend.h"

#include <libusb.h>

#include <sys/time.h>

#include <functional>
#include <mutex>

namespace {

// Codes without a case of their own, LIBUSB_ERROR_OTHER included, come out as Other, so a caller
// gets a defined result for an unexpected number too.
UsbResult FromLibusb(int code)
{
    switch (code) {
    case LIBUSB_SUCCESS:
        return UsbResult::Success;
    case LIBUSB_ERROR_IO:
        return UsbResult::Io;
    case LIBUSB_ERROR_INVALID_PARAM:
        return UsbResult::InvalidParam;
    case LIBUSB_ERROR_ACCESS:
        return UsbResult::Access;
    case LIBUSB_ERROR_NO_DEVICE:
        return UsbResult::NoDevice;
    case LIBUSB_ERROR_NOT_FOUND:
        return UsbResult::NotFound;
    case LIBUSB_ERROR_BUSY:
        return UsbResult::Busy;
    case LIBUSB_ERROR_TIMEOUT:
        return UsbResult::Timeout;
    case LIBUSB_ERROR_OVERFLOW:
        return UsbResult::Overflow;
    case LIBUSB_ERROR_PIPE:
        return UsbResult::Pipe;
    case LIBUSB_ERROR_INTERRUPTED:
        return UsbResult::Interrupted;
    case LIBUSB_ERROR_NO_MEM:
        return UsbResult::NoMemory;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return UsbResult::NotSupported;
    default:
        return UsbResult::Other;
    }
}

// A cancelled transfer reads as Interrupted, whether a stop request or a failure in event handling
// cancelled it. A general transfer error leaves the switch and ends as Io, as would a status
// outside the list.
UsbResult FromTransferStatus(libusb_transfer_status status)
{
    switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
        return UsbResult::Success;
    case LIBUSB_TRANSFER_TIMED_OUT:
        return UsbResult::Timeout;
    case LIBUSB_TRANSFER_CANCELLED:
        return UsbResult::Interrupted;
    case LIBUSB_TRANSFER_STALL:
        return UsbResult::Pipe;
    case LIBUSB_TRANSFER_NO_DEVICE:
        return UsbResult::NoDevice;
    case LIBUSB_TRANSFER_OVERFLOW:
        return UsbResult::Overflow;
    case LIBUSB_TRANSFER_ERROR:
        break;
    }
    return UsbResult::Io;
}

// libusb calls this while some thread handles events, once the transfer has ended in whatever way.
// user_data points at the `completed` variable of the waiting BulkTransfer call, so that call may
// not return before this has run.
void LIBUSB_CALL MarkCompleted(libusb_transfer* transfer)
{
    *static_cast<int*>(transfer->user_data) = 1;
}

class LibusbDeviceHandle : public IUsbDeviceHandle {
public:
    // The handle is owned and closed by the destructor; the context is only borrowed, so the
    // backend that made this object must outlive it.
    LibusbDeviceHandle(libusb_context* context, libusb_device_handle* handle) : m_context(context), m_handle(handle)
    {
        // Not supported on every platform; claiming then fails on its own
        // when a kernel driver holds the interface.
        libusb_set_auto_detach_kernel_driver(m_handle, 1);
    }
    ~LibusbDeviceHandle() override { libusb_close(m_handle); }

    UsbResult ClaimInterface(uint8_t number) override
    {
        return FromLibusb(libusb_claim_interface(m_handle, number));
    }
    UsbResult ReleaseInterface(uint8_t number) override
    {
        return FromLibusb(libusb_release_interface(m_handle, number));
    }
    // What libusb's synchronous transfer does, with the events handled in
    // short slices so a stop request can cancel the transfer in between.
    UsbResult BulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned timeoutMs,
                           const std::function<bool()>& stopRequested) override
    {
        transferred = 0;
        libusb_transfer* transfer = libusb_alloc_transfer(0);
        if (!transfer)
            return UsbResult::NoMemory;
        int completed = 0;
        libusb_fill_bulk_transfer(transfer, m_handle, endpoint, data, length, MarkCompleted, &completed, timeoutMs);
        const int submitted = libusb_submit_transfer(transfer);
        // A transfer that was not submitted gets no callback, so it is freed here without waiting.
        if (submitted != LIBUSB_SUCCESS) {
            libusb_free_transfer(transfer);
            return FromLibusb(submitted);
        }
        bool cancelling = false;
        while (!completed) {
            // Cancelling only asks: the transfer stays in flight until its callback runs, so the
            // loop goes on handling events. `cancelling` keeps the cancel from being repeated and
            // the stop request from being asked again.
            if (!cancelling && stopRequested && stopRequested()) {
                libusb_cancel_transfer(transfer);
                cancelling = true;
            }
            // 20 ms times 1000 gives a slice of 20000 microseconds, about the longest wait before
            // the stop request is asked again.
            timeval slice{0, static_cast<suseconds_t>(kStopCheckIntervalMs * 1000)};
            // Passing the flag makes libusb check it under its event lock, so when another thread
            // has handled this transfer's completion the call returns instead of sleeping out the
            // slice.
            const int handled = libusb_handle_events_timeout_completed(m_context, &slice, &completed);
            // The transfer must end before its buffer and its flag go away.
            if (handled < 0 && handled != LIBUSB_ERROR_INTERRUPTED && !cancelling) {
                libusb_cancel_transfer(transfer);
                cancelling = true;
            }
        }
        // Length and status must be read before the transfer is freed. A transfer that finished
        // before the cancel took hold has the status COMPLETED, so Success can come back even
        // after a stop request.
        transferred = transfer->actual_length;
        const UsbResult result = FromTransferStatus(transfer->status);
        libusb_free_transfer(transfer);
        return result;
    }

private:
    libusb_context* m_context;
    libusb_device_handle* m_handle;
};

class LibusbBackend : public IUsbBackend {
public:
    // A constructor cannot return an error, so the code is kept, and ListDevices and Open hand it
    // to their callers.
    LibusbBackend() { m_initResult = libusb_init(&m_context); }
    ~LibusbBackend() override
    {
        if (m_initResult == LIBUSB_SUCCESS)
            libusb_exit(m_context);
    }

    UsbResult ListDevices(std::vector<UsbDevice>& devices) override
    {
        devices.clear();
        if (m_initResult != LIBUSB_SUCCESS)
            return FromLibusb(m_initResult);
        // Declared before the list, so the list is released while the lock is still held.
        // Transfers do not take this lock, so a long wait on one device does not hold up a
        // listing.
        std::lock_guard lock(m_mutex);
        DeviceList list(m_context);
        if (list.count < 0)
            return FromLibusb(static_cast<int>(list.count));
        for (ssize_t i = 0; i < list.count; ++i)
            devices.push_back(Describe(list.devices[i]));
        return UsbResult::Success;
    }

    UsbResult Open(const UsbDevice& device, std::unique_ptr<IUsbDeviceHandle>& handle) override
    {
        // Drops whatever handle the caller passed in, so `handle` is null on each failure path.
        handle.reset();
        if (m_initResult != LIBUSB_SUCCESS)
            return FromLibusb(m_initResult);
        std::lock_guard lock(m_mutex);
        DeviceList list(m_context);
        if (list.count < 0)
            return FromLibusb(static_cast<int>(list.count));
        // Stays the answer when no listed device matches, as after an unplugging since the
        // caller's own listing.
        int result = LIBUSB_ERROR_NO_DEVICE;
        for (ssize_t i = 0; i < list.count; ++i) {
            libusb_device* candidate = list.devices[i];
            // A UsbDevice holds no libusb pointer, so the device is looked up again in a fresh
            // list by bus number and address.
            if (libusb_get_bus_number(candidate) != device.busNumber ||
                libusb_get_device_address(candidate) != device.address)
                continue;
            libusb_device_handle* opened = nullptr;
            result = libusb_open(candidate, &opened);
            // libusb_open takes its own reference to the device, so the handle stays valid after
            // the list is released.
            if (result == LIBUSB_SUCCESS)
                handle = std::make_unique<LibusbDeviceHandle>(m_context, opened);
            break;
        }
        return FromLibusb(result);
    }

private:
    // The devices on the bus, released when it goes; a negative count is
    // libusb's error.
    struct DeviceList {
        explicit DeviceList(libusb_context* context) : count(libusb_get_device_list(context, &devices)) {}
        ~DeviceList()
        {
            // The 1 drops the list's reference to each device as well as freeing the array; after
            // an error there is no array to free.
            if (count >= 0)
                libusb_free_device_list(devices, 1);
        }
        DeviceList(const DeviceList&) = delete;
        DeviceList& operator=(const DeviceList&) = delete;

        // Must stay declared above `count`: members are initialised in declaration order, and the
        // call that initialises `count` writes the list here. The other way round, nullptr would
        // overwrite it.
        libusb_device** devices = nullptr;
        ssize_t count;
    };

    // Returns as much as could be read: the ids stay 0 when the device descriptor fails, and the
    // interfaces stay empty when no active configuration can be read. Such a device is still
    // listed.
    static UsbDevice Describe(libusb_device* device)
    {
        UsbDevice out;
        out.busNumber = libusb_get_bus_number(device);
        out.address = libusb_get_device_address(device);
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS)
            return out;
        out.vendorId = descriptor.idVendor;
        out.productId = descriptor.idProduct;
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS || !config)
            return out;
        for (int i = 0; i < config->bNumInterfaces; ++i) {
            const libusb_interface& interface = config->interface[i];
            for (int a = 0; a < interface.num_altsetting; ++a) {
                const libusb_interface_descriptor& setting = interface.altsetting[a];
                UsbInterface described;
                described.number = setting.bInterfaceNumber;
                described.alternateSetting = setting.bAlternateSetting;
                for (int e = 0; e < setting.bNumEndpoints; ++e) {
                    const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
                    described.endpoints.push_back(
                        {endpoint.bEndpointAddress, endpoint.bmAttributes, endpoint.wMaxPacketSize});
                }
                // One entry for each alternate setting, so an interface with settings 0 and 1
                // appears twice under the same number.
                out.interfaces.push_back(std::move(described));
            }
        }
        libusb_free_config_descriptor(config);
        return out;
    }

    libusb_context* m_context = nullptr;
    int m_initResult = LIBUSB_ERROR_OTHER;
    std::mutex m_mutex;
};

} // namespace

// The static pointer keeps a reference of its own, so the backend lives on after the last link
// lets go of it. The lock makes concurrent first calls build just one.
std::shared_ptr<IUsbBackend> GetLibusbBackend()
{
    static std::mutex mutex;
    static std::shared_ptr<IUsbBackend> backend;
    std::lock_guard lock(mutex);
    if (!backend)
        backend = std::make_shared<LibusbBackend>();
    return backend;
}
