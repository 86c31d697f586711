/*
 * Moves protocol frames over USB, one bulk packet per frame. Open settles which ids count as a
 * panel, lists the devices and keeps the first match whose interface it can claim; Send and
 * Receive then use the handle and endpoints it stored, and Close gives them back. Without an open
 * handle Send and Receive fail at once. Failures go through Fail, which stores the reason and
 * returns false, so each can be a single return statement.
 */
#include "UsbLink.h"

#include "TransferFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

std::string DescribeDevice(const UsbDevice& device)
{
    return FormatUsbId({device.vendorId, device.productId}) + "（总线" + std::to_string(device.busNumber) + "，地址" +
           std::to_string(device.address) + "）";
}

} // namespace

std::string NoUsbIdsReason()
{
    return "未设置面板的USB标识：请在" + TransferSettingsPath().ToUtf8() + "中设置usb_ids，或设置环境变量" +
           kUsbIdsVariable + "（厂商:产品，例如1234:5678）";
}

// Takes the first interface that has both a bulk IN and a bulk OUT endpoint, and the first of each
// in it: bulk endpoints 0x81, 0x02 and 0x83 give 0x81 and 0x02. The outputs are written only on
// success.
bool FindBulkEndpoints(const UsbDevice& device, uint8_t& interfaceNumber, uint8_t& endpointIn,
                       uint8_t& endpointOut)
{
    for (const UsbInterface& interface : device.interfaces) {
        // The link claims an interface but never selects another alternate setting, so only
        // endpoints of setting 0 can be used.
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

// Leaves m_ids unset, which makes Open read them from the settings; the other constructor supplies
// them and so bypasses file and environment.
CUsbLink::CUsbLink()
    : m_backend(GetLibusbBackend())
{
}

CUsbLink::CUsbLink(std::shared_ptr<IUsbBackend> backend, std::vector<UsbDeviceId> ids)
    : m_backend(std::move(backend)), m_ids(std::move(ids))
{
}

// Closes the handle in the destructor's body, while m_backend, whose context the handle may use,
// is still held.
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
    // Opening an open link starts over: the old interface is released first, so it cannot make the
    // new claim fail as busy.
    Close();
    m_lastError.clear();
    if (!m_ids) {
        TransferSettings settings;
        std::string error;
        if (!LoadTransferSettings(settings, error))
            return Fail(error);
        // Kept for later calls, so changed settings are not seen by a link that has loaded them
        // once. After a failed load m_ids stays unset and the next Open tries again.
        m_ids = settings.usbIds;
    }
    if (m_ids->empty())
        return Fail(NoUsbIdsReason());
    if (!m_backend)
        return Fail("无法使用USB");

    std::vector<UsbDevice> devices;
    const UsbResult listed = m_backend->ListDevices(devices);
    if (listed != UsbResult::Success)
        return Fail("无法列出USB设备：" + UsbResultReason(listed));

    std::string tried;
    std::string denied;
    // A matching device that cannot be used adds its reason to `tried` and the search goes on, so
    // one busy panel does not hide another. The local handle closes the device on each `continue`.
    for (const UsbDevice& device : devices) {
        const UsbDeviceId id{device.vendorId, device.productId};
        if (std::find(m_ids->begin(), m_ids->end(), id) == m_ids->end())
            continue;
        uint8_t interfaceNumber = 0, endpointIn = 0, endpointOut = 0;
        if (!FindBulkEndpoints(device, interfaceNumber, endpointIn, endpointOut)) {
            tried += "；" + DescribeDevice(device) + "：没有批量输入和输出端点";
            continue;
        }
        std::unique_ptr<IUsbDeviceHandle> handle;
        const UsbResult opened = m_backend->Open(device, handle);
        // A backend that reports success without giving a handle is treated as a failure too.
        if (opened != UsbResult::Success || !handle) {
            tried += "；" + DescribeDevice(device) + "：打开失败：" + UsbResultReason(opened);
            if (opened == UsbResult::Access && denied.empty())
                denied = DescribeDevice(device);
            continue;
        }
        const UsbResult claimed = handle->ClaimInterface(interfaceNumber);
        if (claimed != UsbResult::Success) {
            tried += "；" + DescribeDevice(device) + "：占用接口失败：" + UsbResultReason(claimed);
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
    // An empty `tried` means that no listed device had a configured id, since each match that
    // fails leaves an entry.
    if (tried.empty()) {
        std::string ids;
        for (const UsbDeviceId& id : *m_ids)
            ids += (ids.empty() ? "" : ",") + FormatUsbId(id);
        return Fail("未找到面板（USB标识" + ids + "）：请检查面板是否已连接并通电");
    }
    // Without the rule only root may open the panel: say how to get access.
    if (!denied.empty())
        return Fail("无权访问面板" + denied + "：请在udev规则" + kUdevRule +
                    "中填入面板的USB标识，将其复制到/etc/udev/rules.d/，运行'udevadm control "
                    "--reload-rules && udevadm trigger'，然后重新插入面板" + tried);
    return Fail("无法打开面板" + tried);
}

bool CUsbLink::Close()
{
    if (m_handle) {
        // Released before the handle closes. The result is ignored, so closing also succeeds when
        // the panel has been unplugged.
        m_handle->ReleaseInterface(m_interface);
        m_handle.reset();
    }
    return true;
}

bool CUsbLink::Send(const uint8_t* bytes, size_t count, int)
{
    if (!m_handle)
        return Fail("连接未打开");
    // Checked before the copy, which would otherwise run past the packet array.
    if (count == 0 || count > static_cast<size_t>(kPacketSize))
        return Fail(std::to_string(count) + "字节的帧超出一个数据包");
    // The transfer API takes a writable buffer even for output.
    std::array<uint8_t, kPacketSize> packet{};
    std::memcpy(packet.data(), bytes, count);
    int written = 0;
    const UsbResult result = m_handle->BulkTransfer(m_endpointOut, packet.data(),
                                                    static_cast<int>(count), written, kWriteTimeoutMs,
                                                    CancelCheck());
    if (result != UsbResult::Success)
        return Fail("发送失败：" + UsbResultReason(result));
    // A transfer can end without error yet move fewer bytes; part of a frame is no frame, so that
    // fails as well.
    if (written != static_cast<int>(count))
        return Fail("发送失败：" + std::to_string(count) + "字节只发送了" + std::to_string(written) + "字节");
    return true;
}

bool CUsbLink::Receive(uint8_t* buffer, size_t size, int units)
{
    if (!m_handle)
        return Fail("连接未打开");
    // Raises 0 and negative units to 1: a timeout of 0 would wait for ever, and a negative count
    // would turn huge in the unsigned product below.
    const int boundedUnits = std::clamp(units, 1, kMaxTimeUnits);
    // Exactly one packet: asking for more would join packets, asking for
    // less would overflow.
    std::array<uint8_t, kPacketSize> packet{};
    int read = 0;
    const UsbResult result =
        m_handle->BulkTransfer(m_endpointIn, packet.data(), kPacketSize, read,
                               kReadTimeoutPerUnitMs * static_cast<unsigned>(boundedUnits), CancelCheck());
    if (result != UsbResult::Success)
        return Fail("接收失败：" + UsbResultReason(result));
    // Holds the reported count within the packet, whatever the backend returned, before it is used
    // as a length.
    const size_t got = static_cast<size_t>(std::clamp(read, 0, kPacketSize));
    // The whole packet is checked before anything is copied, so `buffer` stays untouched on
    // failure. With a null buffer or size 0 the frame is checked and dropped.
    if (!CheckLinkFrame(packet.data(), got))
        return Fail("接收失败：" + std::to_string(got) + "字节的应答已损坏");
    if (buffer && size != 0)
        std::memcpy(buffer, packet.data(), std::min(size, got));
    return true;
}
