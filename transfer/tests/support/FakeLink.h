// A link to a FakePanel, for tests of the protocol and the download: Open
// asks the panel whether it can be reached, Send hands it the frame, Receive
// takes its next reply packet and checks it as every link does
// (CheckLinkFrame). Without a reply, Receive lets the clock run for the
// link's wait (units x 2000 ms) and fails.
#pragma once

#include "FakePanel.h"
#include "Link.h"

#include <memory>

class IClock;

class FakeLink : public CLink {
public:
    FakeLink(FakePanel& panel, IClock& clock) : m_panel(panel), m_clock(clock) {}

    int GetMaxBlock() override { return 64; }
    bool Receive(uint8_t* buffer, size_t size, int units) override;
    bool Close() override;
    bool Open() override;
    bool Send(const uint8_t* bytes, size_t count, int units) override;

    bool IsOpen() const { return m_open; }

    static constexpr unsigned kWaitPerUnitMs = 2000;

private:
    FakePanel& m_panel;
    IClock& m_clock;
    bool m_open = false;
    int m_generation = -1;
};

// A LinkFactory that makes FakeLinks to `panel` for link type 2 and counts
// them in `*created` when given.
LinkFactory FakeLinkFactory(FakePanel& panel, IClock& clock, int* created = nullptr);
