/*
 * Joins a caller to a FakePanel through the panel generation noted at Open. Once the panel
 * restarts, Send fails until Open is called again, while Receive can still fetch replies queued
 * under the old generation. The factory yields null for other link types and counts only the links
 * it makes.
 */
#include "FakeLink.h"

#include "Clock.h"
#include "TransferFrame.h"

#include <algorithm>
#include <cstring>

bool FakeLink::Open()
{
    m_open = m_panel.TryOpen();
    m_generation = m_panel.Generation();
    if (!m_open)
        m_lastError = kNotFound;
    return m_open;
}

bool FakeLink::Close()
{
    m_open = false;
    return true;
}

bool FakeLink::Send(const uint8_t* bytes, size_t count, int)
{
    // A connection from before a restart reaches nothing.
    if (!m_open || m_generation != m_panel.Generation() || count > 64) {
        m_lastError = kSendFailed;
        return false;
    }
    m_panel.HandleFrame(bytes, count);
    return true;
}

bool FakeLink::Receive(uint8_t* buffer, size_t size, int units)
{
    std::vector<uint8_t> packet;
    if (!m_open || !m_panel.TakeReply(m_generation, packet)) {
        // Zero or negative units still wait one unit, 2000 ms; 3 units wait 6000 ms.
        m_clock.Sleep(kWaitPerUnitMs * static_cast<unsigned>(std::max(units, 1)));
        m_lastError = kNoReply;
        return false;
    }
    if (!CheckLinkFrame(packet.data(), packet.size())) {
        m_lastError = kDamagedReply;
        return false;
    }
    // A buffer smaller than the packet gets only its first bytes.
    std::memcpy(buffer, packet.data(), std::min(size, packet.size()));
    return true;
}

LinkFactory FakeLinkFactory(FakePanel& panel, IClock& clock, int* created)
{
    return [&panel, &clock, created](const CLinkParams& params) -> std::unique_ptr<CLink> {
        if (params.m_nLinkType != kLinkTypeUsb)
            return nullptr;
        if (created)
            ++*created;
        return std::make_unique<FakeLink>(panel, clock);
    };
}
