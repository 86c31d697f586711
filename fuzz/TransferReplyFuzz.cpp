// The transfer tool's reading of the panel's replies: each frame the link
// receives is the next piece of the input (one length byte, then that many
// bytes), through a whole download conversation.
#include "Clock.h"
#include "DeviceInfo.h"
#include "FuzzSupport.h"
#include "Link.h"
#include "TransferProtocol.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

class ReplayLink : public CLink {
public:
    ReplayLink(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Receive(uint8_t* buffer, size_t size, int) override
    {
        if (m_pos >= m_size)
            return false;
        const size_t wanted = m_data[m_pos];
        ++m_pos;
        const size_t length = std::min(wanted, m_size - m_pos);
        std::memcpy(buffer, m_data + m_pos, std::min(length, size));
        m_pos += length;
        return CheckLinkFrame(buffer, std::min(length, size));
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ManualClock clock;
    CTransferProtocol protocol(clock, [data, size](const CLinkParams&) -> std::unique_ptr<CLink> {
        return std::make_unique<ReplayLink>(data, size);
    });
    CLinkParams params;
    params.m_nLinkType = kLinkTypeUsb;
    if (!protocol.Open(params))
        return 0;
    DeviceInfo info;
    protocol.GetDeviceInfo(info);
    (void)PanelModelOf(info.model);
    protocol.EnterDownloadMode();
    const uint8_t block[32] = {1, 2, 3, 4, 5, 6, 7, 8};
    protocol.BeginPart(PartType::UserData, 1, sizeof block, 36, 0x0100);
    protocol.SendBlock(block, 0, sizeof block);
    protocol.EndPart();
    protocol.EnterBootMode();
    protocol.LeaveDownloadMode();
    protocol.Close();
    return 0;
}
