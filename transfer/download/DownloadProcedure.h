// The download: what the transfer tool does when the user presses
// "下载工程". It connects to the panel, checks the whole package before the
// first command, reads the panel's device information, brings the panel's
// firmware up to date through its boot loader when that is asked for or
// needed, checks that the project fits the model, and sends the user data
// and the protocol drivers as parts, showing each step in the view.
//
// Every failure ends the download after one message box with its reason,
// and the link is always closed at the end. Nothing here waits on its own:
// every delay goes through the clock, and a cancel request is honoured
// between steps, between blocks and by a link waiting for a reply (the user
// closed the window; no message follows a cancel).
#pragma once

#include "DeviceInfo.h"
#include "DownloadView.h"
#include "Link.h"
#include "TransferFrame.h"

#include <cstdint>
#include <functional>
#include <string>

class CPackage;
class CTransferProtocol;
class IClock;
struct PackageEntry;

// What the dialog hands over when the button is pressed.
struct DownloadInputs {
    CString packagePath;
    bool forceUpdate = false; // the check box "强制更新GUI"
    CLinkParams linkParams;   // the dialog sets the USB link
};

class CDownloadProcedure {
public:
    // `view` and `clock` must outlive the procedure.
    CDownloadProcedure(IDownloadView& view, IClock& clock, LinkFactory createLink);

    void SetModeConstant(const ModeConstant& constant) { m_modeConstant = constant; }
    // Asked between steps and while the link waits for the panel; true
    // stops the download without a message.
    void SetCancelCheck(std::function<bool()> isCancelled) { m_isCancelled = std::move(isCancelled); }

    // The whole download; true when the user data and every driver were
    // stored and the panel was told to leave download mode.
    bool Download(const DownloadInputs& inputs);

    // Whether user data of `userDataLength` bytes fits a panel of `model`
    // whose firmware is `firmwareLength` bytes long. Model A reserves whole
    // kilobytes for the firmware and 6 KB for a second driver; model B has
    // a fixed 128 KB. An unknown model fits nothing.
    static bool CheckCapacity(PanelModel model, uint32_t firmwareLength, uint32_t userDataLength,
                              bool secondDriverPresent);

    // The waits around a mode change: before the first attempt to reach the
    // panel again, and between the attempts.
    static constexpr uint32_t kRestartWaitMs = 3000;
    static constexpr uint32_t kReconnectIntervalMs = 100;
    static constexpr int kReconnectAttempts = 100;

private:
    bool LoadPackage(CTransferProtocol& protocol, CPackage& package);
    bool ReadDeviceInfo(CTransferProtocol& protocol, DeviceInfo& info, PanelModel& model);
    bool CheckProject(const CPackage& package, const DeviceInfo& info);
    uint16_t ReadPackageVersion(const CPackage& package, PanelModel model) const;
    bool UpdateFirmware(CTransferProtocol& protocol, const CPackage& package);
    const PackageEntry* FirmwareEntry(const CPackage& package, const DeviceInfo& info);
    bool Reconnect(CTransferProtocol& protocol);
    bool SendPart(CTransferProtocol& protocol, const CPackage& package, const PackageEntry& entry,
                  PartType type);

    // The status text; `waits` when it tells the user to wait.
    void SetStatus(const CString& text, bool waits = false);
    bool IsCancelled() const { return m_isCancelled && m_isCancelled(); }
    // Shows `text` unless the download was cancelled; always false. The
    // `reason` says what failed (ShowReason) just before. A bar that still
    // asks the user to wait, or that this download has not written to yet,
    // shows the message's first line instead.
    bool Fail(const CString& text, const CString& reason);
    // The same, with the reason the protocol gives for its last failure
    // (the link's, or what was wrong with the reply).
    bool FailLink(const CString& text, const CTransferProtocol& protocol);

    IDownloadView& m_view;
    IClock& m_clock;
    LinkFactory m_createLink;
    ModeConstant m_modeConstant{};
    std::function<bool()> m_isCancelled;
    DownloadInputs m_inputs;
    bool m_statusShown = false; // this download has set a status
    bool m_statusWaits = false;
};
