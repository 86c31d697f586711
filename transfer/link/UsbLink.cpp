#include "UsbLink.h"

#include "TransferFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

std::string DescribeDevice(const UsbDevice& device)
{
    return FormatUsbId({device.vendorId, device.productId}) + " (bus " +
           std::to_string(device.busNumber) + ", address " + std::to_string(device.address) + ")";
}

} // namespace

std::string NoUsbIdsReason()
{
    return "no USB ids are configured for the panel: set usb_ids in " + TransferSettingsPath().ToUtf8() + " or "
           "the environment variable " + kUsbIdsVariable + " (vendor:product pairs such as 1234:5678)";
}

bool FindBulkEndpoints(const UsbDevice& device, uint8_t& interfaceNumber, uint8_t& endpointIn,
                       uint8_t& endpointOut)
{
    for (const UsbInterface& interface : device.interfaces) {
        if (interface.alternateSetting != 0)
            continue;
        const UsbEndpoint* in = nullptr;
        const UsbEndpoint* out = nullptr;
        for (const UsbEndpoint& endpoint : interface.endpoints) {
            if (!endpoint.IsBulk())
                continue;
            if (endpoint.IsIn() && !in)
                in = &endpoint;
            else if (!endpoint.IsIn() && !out)
                out = &endpoint;
        }
        if (in && out) {
            interfaceNumber = interface.number;
            endpointIn = in->address;
            endpointOut = out->address;
            return true;
        }
    }
    return false;
}

CUsbLink::CUsbLink()
    : m_backend(GetLibusbBackend())
{
}

CUsbLink::CUsbLink(std::shared_ptr<IUsbBackend> backend, std::vector<UsbDeviceId> ids)
    : m_backend(std::move(backend)), m_ids(std::move(ids))
{
}

CUsbLink::~CUsbLink()
{
    Close();
}

int CUsbLink::GetMaxBlock()
{
    return kPacketSize;
}

bool CUsbLink::Fail(std::string reason)
{
    m_lastError = std::move(reason);
    return false;
}

bool CUsbLink::Open()
{
    Close();
    m_lastError.clear();
    if (!m_ids) {
        TransferSettings settings;
        std::string error;
        if (!LoadTransferSettings(settings, error))
            return Fail(error);
        m_ids = settings.usbIds;
    }
    if (m_ids->empty())
        return Fail(NoUsbIdsReason());
    if (!m_backend)
        return Fail("no USB access");

    std::vector<UsbDevice> devices;
    const UsbResult listed = m_backend->ListDevices(devices);
    if (listed != UsbResult::Success)
        return Fail(std::string("cannot list USB devices: ") + UsbResultName(listed));

    std::string tried;
    std::string denied;
    for (const UsbDevice& device : devices) {
        const UsbDeviceId id{device.vendorId, device.productId};
        if (std::find(m_ids->begin(), m_ids->end(), id) == m_ids->end())
            continue;
        uint8_t interfaceNumber = 0, endpointIn = 0, endpointOut = 0;
        if (!FindBulkEndpoints(device, interfaceNumber, endpointIn, endpointOut)) {
            tried += "; " + DescribeDevice(device) + ": no bulk IN and OUT endpoints";
            continue;
        }
        std::unique_ptr<IUsbDeviceHandle> handle;
        const UsbResult opened = m_backend->Open(device, handle);
        if (opened != UsbResult::Success || !handle) {
            tried += "; " + DescribeDevice(device) + ": open: " + UsbResultName(opened);
            if (opened == UsbResult::Access && denied.empty())
                denied = DescribeDevice(device);
            continue;
        }
        const UsbResult claimed = handle->ClaimInterface(interfaceNumber);
        if (claimed != UsbResult::Success) {
            tried += "; " + DescribeDevice(device) + ": claim: " + UsbResultName(claimed);
            if (claimed == UsbResult::Access && denied.empty())
                denied = DescribeDevice(device);
            continue;
        }
        m_handle = std::move(handle);
        m_interface = interfaceNumber;
        m_endpointIn = endpointIn;
        m_endpointOut = endpointOut;
        return true;
    }
    if (tried.empty()) {
        std::string ids;
        for (const UsbDeviceId& id : *m_ids)
            ids += (ids.empty() ? "" : ",") + FormatUsbId(id);
        return Fail("no panel found (USB ids " + ids + "): is it connected and switched on?");
    }
    // Without the rule only root may open the panel: say how to get access.
    if (!denied.empty())
        return Fail("access to the panel " + denied + " denied: install the udev rule " + kUdevRule +
                    " with the panel's USB ids (copy it to /etc/udev/rules.d/, run 'udevadm control "
                    "--reload-rules && udevadm trigger' and plug the panel in again)" + tried);
    return Fail("no panel could be opened" + tried);
}

bool CUsbLink::Close()
{
    if (m_handle) {
        m_handle->ReleaseInterface(m_interface);
        m_handle.reset();
    }
    return true;
}

bool CUsbLink::Send(const uint8_t* bytes, size_t count, int)
{
    if (!m_handle)
        return Fail("the link is not open");
    if (count == 0 || count > static_cast<size_t>(kPacketSize))
        return Fail("a frame of " + std::to_string(count) + " bytes does not fit one packet");
    // The transfer API takes a writable buffer even for output.
    std::array<uint8_t, kPacketSize> packet{};
    std::memcpy(packet.data(), bytes, count);
    int written = 0;
    const UsbResult result = m_handle->BulkTransfer(m_endpointOut, packet.data(),
                                                    static_cast<int>(count), written, kWriteTimeoutMs);
    if (result != UsbResult::Success)
        return Fail(std::string("write: ") + UsbResultName(result));
    if (written != static_cast<int>(count))
        return Fail("write: " + std::to_string(written) + " of " + std::to_string(count) + " bytes");
    return true;
}

bool CUsbLink::Receive(uint8_t* buffer, size_t size, int units)
{
    if (!m_handle)
        return Fail("the link is not open");
    const int boundedUnits = std::clamp(units, 1, kMaxTimeUnits);
    // Exactly one packet: asking for more would join packets, asking for
    // less would overflow.
    std::array<uint8_t, kPacketSize> packet{};
    int read = 0;
    const UsbResult result = m_handle->BulkTransfer(m_endpointIn, packet.data(), kPacketSize, read,
                                                    kReadTimeoutPerUnitMs * static_cast<unsigned>(boundedUnits));
    if (result != UsbResult::Success)
        return Fail(std::string("read: ") + UsbResultName(result));
    const size_t got = static_cast<size_t>(std::clamp(read, 0, kPacketSize));
    if (!CheckLinkFrame(packet.data(), got))
        return Fail("read: a damaged reply of " + std::to_string(got) + " bytes");
    if (buffer && size != 0)
        std::memcpy(buffer, packet.data(), std::min(size, got));
    return true;
}
