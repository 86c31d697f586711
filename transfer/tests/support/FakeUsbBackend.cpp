/*
 * Simulates a USB bus in memory for tests. Open matches a device by bus number and address and
 * hands out a handle that refers back to the bus by reference and device index, so the bus must
 * outlive its handles. Claims, releases, open counts and transfer records live in the bus, where
 * tests can read them after a handle is gone. A bulk transfer is recorded first, then answered by
 * the attached panel or, without one, by the device's scripted results.
 */
#include "FakeUsbBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

class FakeUsbHandle : public IUsbDeviceHandle {
public:
    FakeUsbHandle(FakeUsbBackend& bus, size_t index, int generation)
        : m_bus(bus), m_index(index), m_generation(generation)
    {
        ++Device().openHandles;
    }
    ~FakeUsbHandle() override
    {
        // Closing a device gives up its claims.
        for (uint8_t number : m_claims)
            Device().claimed.erase(number);
        --Device().openHandles;
    }

    UsbResult ClaimInterface(uint8_t number) override
    {
        if (Device().claimResult != UsbResult::Success)
            return Device().claimResult;
        // The claimed set is shared by all handles of the device, so a second claim gives Busy
        // even from the handle that already holds the interface.
        if (!Device().claimed.insert(number).second)
            return UsbResult::Busy;
        m_claims.insert(number);
        return UsbResult::Success;
    }

    UsbResult ReleaseInterface(uint8_t number) override
    {
        // Counted before the check, so releasing an interface this handle never claimed still
        // shows up in the count.
        ++Device().releases;
        if (!m_claims.erase(number))
            return UsbResult::NotFound;
        Device().claimed.erase(number);
        return UsbResult::Success;
    }

    UsbResult BulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned timeoutMs,
                           const std::function<bool()>& stopRequested) override
    {
        transferred = 0;
        FakeUsbBackend::Transfer record{m_index, endpoint, length, timeoutMs, {}};
        // Bit 7 of the endpoint address gives the direction: 0x81 is IN, 0x01 is OUT.
        const bool in = (endpoint & 0x80) != 0;
        if (!in)
            record.out.assign(data, data + length);
        // Recorded before any outcome is decided, so failed and timed-out transfers are listed
        // too.
        m_bus.m_transfers.push_back(record);

        FakeUsbBackend::Device& device = Device();
        if (device.panel) {
            // The handle keeps the panel generation it was opened with; once the panel's differs,
            // OUT transfers fail, while IN transfers first look for a reply of the old generation.
            const bool gone = device.panel->Generation() != m_generation;
            if (!in) {
                if (gone)
                    return UsbResult::NoDevice;
                device.panel->HandleFrame(data, static_cast<size_t>(length));
                transferred = length;
                return UsbResult::Success;
            }
            // A reply sent just before the panel left the bus still arrives.
            std::vector<uint8_t> packet;
            if (!device.panel->TakeReply(m_generation, packet))
                return gone ? UsbResult::NoDevice : Unanswered(timeoutMs, stopRequested);
            return Deliver(packet, data, length, transferred);
        }
        if (!in) {
            if (device.outResult != UsbResult::Success)
                return device.outResult;
            // A short write still reports Success: with outShortBy 10, a length of 64 gives 54 and
            // a length of 4 gives 0.
            transferred = std::max(0, length - device.outShortBy);
            return UsbResult::Success;
        }
        if (device.inResults.empty())
            return Unanswered(timeoutMs, stopRequested);
        FakeUsbBackend::InResult result = std::move(device.inResults.front());
        device.inResults.pop_front();
        if (result.result != UsbResult::Success)
            return result.result;
        return Deliver(result.bytes, data, length, transferred);
    }

private:
    UsbResult Unanswered(unsigned timeoutMs, const std::function<bool()>& stopRequested)
    {
        if (!Device().unansweredReadsWait)
            return UsbResult::Timeout;
        // Raised only while a read is really blocked, so another thread can wait for it before
        // asking for a stop.
        ++m_bus.m_waitingReads;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        UsbResult result = UsbResult::Timeout;
        // Sleeping in short steps lets a stop request end the wait early. A time-out of 0 returns
        // Timeout without asking stopRequested.
        while (std::chrono::steady_clock::now() < end) {
            if (stopRequested && stopRequested()) {
                result = UsbResult::Interrupted;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kStopCheckIntervalMs));
        }
        --m_bus.m_waitingReads;
        return result;
    }

    // A packet longer than the transfer asked for overflows, as on Linux.
    static UsbResult Deliver(const std::vector<uint8_t>& packet, uint8_t* data, int length, int& transferred)
    {
        // Nothing is copied on overflow and transferred stays 0, but the packet is already
        // consumed.
        if (packet.size() > static_cast<size_t>(length))
            return UsbResult::Overflow;
        if (!packet.empty())
            std::memcpy(data, packet.data(), packet.size());
        transferred = static_cast<int>(packet.size());
        return UsbResult::Success;
    }

    FakeUsbBackend::Device& Device() { return m_bus.m_devices.at(m_index); }

    FakeUsbBackend& m_bus;
    size_t m_index;
    int m_generation;
    std::set<uint8_t> m_claims;
};

UsbDevice FakeUsbBackend::PanelDevice(uint16_t vendorId, uint16_t productId, uint8_t bus, uint8_t address)
{
    UsbDevice device;
    device.vendorId = vendorId;
    device.productId = productId;
    device.busNumber = bus;
    device.address = address;
    UsbInterface interface;
    interface.number = 0;
    interface.endpoints = {{0x81, 0x02, 64}, {0x01, 0x02, 64}};
    device.interfaces.push_back(interface);
    return device;
}

size_t FakeUsbBackend::AddDevice(const UsbDevice& usb)
{
    Device device;
    device.usb = usb;
    m_devices.push_back(std::move(device));
    // Devices are only appended, so the index stays valid, whereas a reference from DeviceAt may
    // dangle after another AddDevice.
    return m_devices.size() - 1;
}

UsbResult FakeUsbBackend::ListDevices(std::vector<UsbDevice>& devices)
{
    devices.clear();
    if (listResult != UsbResult::Success)
        return listResult;
    for (const Device& device : m_devices)
        devices.push_back(device.usb);
    return UsbResult::Success;
}

UsbResult FakeUsbBackend::Open(const UsbDevice& wanted, std::unique_ptr<IUsbDeviceHandle>& handle)
{
    ++m_openAttempts;
    handle.reset();
    for (size_t i = 0; i < m_devices.size(); ++i) {
        Device& device = m_devices[i];
        // Vendor and product ids are not compared; if two devices share bus and address, the first
        // added wins.
        if (device.usb.busNumber != wanted.busNumber || device.usb.address != wanted.address)
            continue;
        if (device.openResult != UsbResult::Success)
            return device.openResult;
        // Asked only after the scripted result allows the open, and before Generation is read for
        // the new handle.
        if (device.panel && !device.panel->TryOpen())
            return UsbResult::NoDevice;
        handle = std::make_unique<FakeUsbHandle>(*this, i, device.panel ? device.panel->Generation() : 0);
        return UsbResult::Success;
    }
    return UsbResult::NoDevice;
}
