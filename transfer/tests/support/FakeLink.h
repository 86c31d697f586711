// A link to a FakePanel, for tests of the protocol and the download: Open
// asks the panel whether it can be reached, Send hands it the frame, Receive
// takes its next reply packet and checks it as every link does
// (CheckLinkFrame). Without a reply, Receive lets the clock run for the
// link's wait (units x 2000 ms) and fails. A failure says why in LastError,
// as the USB link does.
#pragma once

#include "FakePanel.h"
#include "Link.h"

#include <memory>
#include <string>

class IClock;

class FakeLink : public CLink {
public:
    FakeLink(FakePanel& panel, IClock& clock) : m_panel(panel), m_clock(clock) {}

    int GetMaxBlock() override { return 64; }
    bool Receive(uint8_t* buffer, size_t size, int units) override;
    bool Close() override;
    bool Open() override;
    bool Send(const uint8_t* bytes, size_t count, int units) override;
    std::string LastError() const override { return m_lastError; }

    bool IsOpen() const { return m_open; }

    static constexpr unsigned kWaitPerUnitMs = 2000;
    // What LastError says.
    static constexpr const char* kNoReply = "接收失败：面板没有应答";
    static constexpr const char* kDamagedReply = "接收失败：应答已损坏";
    static constexpr const char* kSendFailed = "发送失败：面板不在连接上";
    static constexpr const char* kNotFound = "打开失败：没有找到面板";

private:
    FakePanel& m_panel;
    IClock& m_clock;
    bool m_open = false;
    int m_generation = -1;
    std::string m_lastError;
};

// A LinkFactory that makes FakeLinks to `panel` for link type 2 and counts
// them in `*created` when given.
LinkFactory FakeLinkFactory(FakePanel& panel, IClock& clock, int* created = nullptr);
