#include "DownloadProcedure.h"

#include "Clock.h"
#include "PackageBlocks.h"
#include "PackageReader.h"
#include "PartSender.h"
#include "TransferProtocol.h"

#include <algorithm>

namespace {

// Messages.
constexpr const char16_t* kConnectFailed = u"通信启动失败！";
constexpr const char16_t* kInfoFailed = u"获取下位机信息失败！";
constexpr const char16_t* kUnknownModel = u"未知文本硬件型号!";
constexpr const char16_t* kBootModeFailed = u"进入BOOT模式失败！";
constexpr const char16_t* kReconnectFailed = u"设备连接错误，请重启设备！";
constexpr const char16_t* kDownloadModeFailed = u"进入下载模式失败";
constexpr const char16_t* kOpenFileFailed = u"打开文件失败！";
constexpr const char16_t* kWrongPackage = u"下载包文件版本不符！";
constexpr const char16_t* kProjectTooLarge =
    u"工程过大，无法下载到文本显示器中，请尝试：\r\n1.使用尽可能少的字体种类，尽可能小的字号；\r\n2.尽可能少的使用位图!";
constexpr const char16_t* kEraseFailed = u"擦除FLASH失败！";
constexpr const char16_t* kWriteFailed = u"烧写%s失败！";

// Status texts inside the bar.
constexpr const char16_t* kReconnecting = u"设备连接，请稍候...";
constexpr const char16_t* kErasing = u"擦除FLASH";
constexpr const char16_t* kSending = u"%s%s:";
constexpr const char16_t* kDownloadWord = u"下载";
constexpr const char16_t* kWritten = u"烧写%s成功！";

// Model A: the flash left for user data, less what the firmware takes, and
// the room a second driver would take.
constexpr int64_t kModelAUserFlash = 0x18800;
constexpr int64_t kModelASecondDriver = 0x1800;
constexpr int64_t kModelBUserFlash = 0x20000;
// The panel stores a header of its own before the user data.
constexpr int64_t kUserDataHeader = 16;

// The most bytes the user data with its header may take on a panel of
// `model`; -1 for an unknown model, which takes nothing. Model A reserves
// whole kilobytes for the firmware and 6 KB for a second driver; model B
// has a fixed 128 KB.
int64_t UserDataLimit(PanelModel model, uint32_t firmwareLength, bool secondDriverPresent)
{
    if (model == PanelModel::A) {
        // The firmware's kilobytes as the panel counts them: a quarter
        // kilobyte more, rounded down, and one more for a partial one.
        const int64_t f = firmwareLength;
        const int64_t kilobytes = (f + 256) / 1024 + (f % 1024 != 0 ? 1 : 0);
        const int64_t limit = kModelAUserFlash - 1024 * kilobytes;
        return secondDriverPresent ? limit : limit + kModelASecondDriver;
    }
    if (model == PanelModel::B)
        return kModelBUserFlash;
    return -1;
}

// Reasons, for the line below the bar: what failed, in numbers the user can
// check.
CString UnknownModelReason(uint16_t model)
{
    return CString::Format(u"面板报告的型号编号为%u，不是已知的型号（1、2或65535）", model);
}

CString MissingFirmwareReason(const CPackage& package, uint16_t modelNumber, PanelModel model)
{
    if (model == PanelModel::B && package.Format() == kPackageFormat1)
        return CString::Format(u"下载包是格式1，其中没有型号%u的GUI（只有格式2的下载包带有它）", modelNumber);
    return CString::Format(u"下载包中没有型号%u的GUI（固件%d的条目为空）", modelNumber, model == PanelModel::B ? 2 : 1);
}

// The line of a message the bar can show.
CString FirstLine(const CString& text)
{
    const int end = text.Find(u'\r');
    return end < 0 ? text : text.Left(end);
}

// Shows the blocks of one part in the bar and passes cancel requests on.
class CPartProgress : public IPartProgress {
public:
    CPartProgress(IDownloadView& view, const CString& name, const std::function<bool()>& isCancelled)
        : m_view(view), m_name(name), m_isCancelled(isCancelled)
    {
    }
    void OnBlocksStart(uint32_t blockCount) override
    {
        m_view.SetPos(0);
        m_view.SetStatus(CString::Format(kSending, kDownloadWord, m_name));
        m_view.SetRange(0, static_cast<int>(blockCount));
    }
    void OnBlockSent(uint32_t) override { m_view.StepIt(); }
    bool IsCancelled() override { return m_isCancelled && m_isCancelled(); }

private:
    IDownloadView& m_view;
    const CString& m_name;
    const std::function<bool()>& m_isCancelled;
};

} // namespace

CDownloadProcedure::CDownloadProcedure(IDownloadView& view, IClock& clock, LinkFactory createLink)
    : m_view(view), m_clock(clock), m_createLink(std::move(createLink))
{
}

void CDownloadProcedure::SetStatus(const CString& text, bool waits)
{
    m_statusShown = true;
    m_statusWaits = waits;
    m_view.SetStatus(text);
}

bool CDownloadProcedure::Fail(const CString& text, const CString& reason)
{
    if (IsCancelled())
        return false;
    // The wait is over: the bar must not go on asking for patience. A bar
    // this download has not written to yet names the failure too, rather
    // than standing empty beside the message.
    if (m_statusWaits || !m_statusShown)
        SetStatus(FirstLine(text));
    if (!reason.IsEmpty())
        m_view.ShowReason(reason);
    m_view.ShowError(text);
    return false;
}

bool CDownloadProcedure::FailLink(const CString& text, const CTransferProtocol& protocol)
{
    return Fail(text, CString::FromUtf8(protocol.LastError()));
}

bool CDownloadProcedure::CheckCapacity(PanelModel model, uint32_t firmwareLength, uint32_t userDataLength,
                                       bool secondDriverPresent)
{
    const int64_t limit = UserDataLimit(model, firmwareLength, secondDriverPresent);
    return int64_t{userDataLength} + kUserDataHeader <= limit;
}

bool CDownloadProcedure::Download(const DownloadInputs& inputs)
{
    m_inputs = inputs;
    m_statusShown = false;
    m_statusWaits = false;
    // The protocol, its link and the package live for this download only;
    // leaving by any road closes the link.
    CTransferProtocol protocol(m_clock, m_createLink);
    protocol.SetModeConstant(m_modeConstant);
    protocol.SetCancelCheck(m_isCancelled);

    if (!protocol.Open(m_inputs.linkParams))
        return FailLink(kConnectFailed, protocol);
    CPackage package;
    if (!LoadPackage(protocol, package))
        return false;

    DeviceInfo info;
    PanelModel model = PanelModel::Unknown;
    if (!ReadDeviceInfo(protocol, info, model))
        return false;
    // Refused before anything changes on the panel, firmware included.
    if (!CheckProject(package, info))
        return false;

    const bool update = m_inputs.forceUpdate || info.runMode == kRunModeBootLoader ||
                        info.firmwareVersion < ReadPackageVersion(package, model);
    if (update) {
        protocol.Close();
        if (!UpdateFirmware(protocol, package))
            return false;
        if (!Reconnect(protocol) || !ReadDeviceInfo(protocol, info, model))
            return false;
        // The new firmware did not start: the panel needs the user's hand.
        if (info.runMode != kRunModeApplication)
            return Fail(kReconnectFailed,
                        CString::Format(u"写入GUI并重新连接后，面板仍停在引导程序中（运行模式%u）", info.runMode));
        if (!CheckProject(package, info))
            return false;
    }
    if (IsCancelled())
        return false;

    if (!protocol.EnterDownloadMode())
        return FailLink(kDownloadModeFailed, protocol);
    if (!SendPart(protocol, package, package.UserData(), PartType::UserData))
        return false;
    // Entry i is the driver of port i: the first entry is type 3, every
    // later one type 4, whether or not the entries before it are present.
    const std::vector<PackageEntry>& drivers = package.Drivers();
    for (size_t i = 0; i < drivers.size(); ++i) {
        if (!drivers[i].IsPresent())
            continue;
        const PartType type = i == 0 ? PartType::FirstDriver : PartType::FurtherDriver;
        if (!SendPart(protocol, package, drivers[i], type))
            return false;
    }
    // The panel may restart before it answers: the reply does not matter.
    protocol.LeaveDownloadMode();
    protocol.Close();
    return true;
}

bool CDownloadProcedure::LoadPackage(CTransferProtocol& protocol, CPackage& package)
{
    if (!package.Load(m_inputs.packagePath))
        return Fail(package.Problem() == PackageProblem::CannotOpen ? kOpenFileFailed : kWrongPackage, package.Error());
    // Every part must be numbered with 16-bit block indexes on this link.
    const int maxBlock = protocol.GetMaxBlock();
    const CString linkProblem = LinkBlocksProblem(maxBlock);
    if (!linkProblem.IsEmpty())
        return Fail(kConnectFailed, linkProblem);
    const CString partProblem = PackageBlocksProblem(package, maxBlock);
    if (!partProblem.IsEmpty())
        return Fail(kWrongPackage, partProblem);
    return true;
}

bool CDownloadProcedure::ReadDeviceInfo(CTransferProtocol& protocol, DeviceInfo& info, PanelModel& model)
{
    if (IsCancelled())
        return false;
    if (!protocol.GetDeviceInfo(info))
        return FailLink(kInfoFailed, protocol);
    model = PanelModelOf(info.model);
    if (model == PanelModel::Unknown)
        return Fail(kUnknownModel, UnknownModelReason(info.model));
    return true;
}

bool CDownloadProcedure::CheckProject(const CPackage& package, const DeviceInfo& info)
{
    const PanelModel model = PanelModelOf(info.model);
    const std::vector<PackageEntry>& drivers = package.Drivers();
    const bool secondDriver = drivers.size() > 1 && drivers[1].IsPresent();
    const uint32_t firmware = package.FirmwareLengthForCapacity(model);
    const uint32_t userData = package.UserData().length;
    if (CheckCapacity(model, firmware, userData, secondDriver))
        return true;
    const int64_t limit = UserDataLimit(model, firmware, secondDriver);
    return Fail(kProjectTooLarge,
                CString::Format(u"用户数据%u字节，加上%lld字节的头，超过了型号%u的面板能容纳的%lld字节", userData,
                                static_cast<long long>(kUserDataHeader), info.model,
                                static_cast<long long>(std::max<int64_t>(limit, 0))));
}

uint16_t CDownloadProcedure::ReadPackageVersion(const CPackage& package, PanelModel model) const
{
    // 0 when the package carries no firmware for the model: never newer.
    return package.FirmwareVersionFor(model);
}

const PackageEntry* CDownloadProcedure::FirmwareEntry(const CPackage& package, const DeviceInfo& info)
{
    const PanelModel model = PanelModelOf(info.model);
    if (model == PanelModel::Unknown) {
        Fail(kUnknownModel, UnknownModelReason(info.model));
        return nullptr;
    }
    // No firmware for this model in this format, or an empty entry: nothing
    // may be erased for it.
    const PackageEntry* entry = package.FirmwareFor(model);
    if (!entry)
        Fail(kWrongPackage, MissingFirmwareReason(package, info.model, model));
    return entry;
}

bool CDownloadProcedure::UpdateFirmware(CTransferProtocol& protocol, const CPackage& package)
{
    if (!protocol.Open(m_inputs.linkParams))
        return FailLink(kConnectFailed, protocol);
    DeviceInfo info;
    if (IsCancelled())
        return false;
    if (!protocol.GetDeviceInfo(info))
        return FailLink(kInfoFailed, protocol);
    // Checked before the panel is sent into its boot loader.
    const PackageEntry* firmware = FirmwareEntry(package, info);
    if (!firmware)
        return false;

    if (info.runMode == kRunModeApplication) {
        if (!protocol.EnterBootMode())
            return FailLink(kBootModeFailed, protocol);
        if (!Reconnect(protocol))
            return false;
        if (IsCancelled())
            return false;
        // The run mode the boot loader reports is not checked.
        if (!protocol.GetDeviceInfo(info))
            return FailLink(kInfoFailed, protocol);
        firmware = FirmwareEntry(package, info);
        if (!firmware)
            return false;
    }
    if (IsCancelled())
        return false;

    if (!protocol.EnterDownloadMode())
        return FailLink(kDownloadModeFailed, protocol);
    if (!SendPart(protocol, package, *firmware, PartType::Firmware))
        return false;
    protocol.Close();
    return true;
}

bool CDownloadProcedure::Reconnect(CTransferProtocol& protocol)
{
    SetStatus(kReconnecting, true);
    m_clock.Sleep(kRestartWaitMs);
    for (int attempt = 1; attempt <= kReconnectAttempts; ++attempt) {
        if (IsCancelled())
            return false;
        if (protocol.Open(m_inputs.linkParams))
            return true;
        if (attempt < kReconnectAttempts) {
            SetStatus(kReconnecting, true);
            m_clock.Sleep(kReconnectIntervalMs);
        }
    }
    CString reason = CString::Format(u"面板在%d次连接尝试后仍未重新连上", kReconnectAttempts);
    if (!protocol.LastError().empty())
        reason += u"：" + CString::FromUtf8(protocol.LastError());
    protocol.Close();
    return Fail(kReconnectFailed, reason);
}

bool CDownloadProcedure::SendPart(CTransferProtocol& protocol, const CPackage& package, const PackageEntry& entry,
                                  PartType type)
{
    const CString name = PartTypeName(type);
    SetStatus(kErasing);
    CMemoryPartSource source(package.PartData(entry), entry.length);
    const PartDescription part{type, entry.version, entry.length, entry.sum};
    CPartProgress progress(m_view, name, m_isCancelled);
    switch (::SendPart(protocol, part, source, &progress)) {
    case SendPartResult::Ok:
        m_view.SetPos(0);
        SetStatus(CString::Format(kWritten, name));
        return true;
    case SendPartResult::BeginFailed:
        return FailLink(kEraseFailed, protocol);
    case SendPartResult::BlockFailed:
    case SendPartResult::EndFailed:
        return FailLink(CString::Format(kWriteFailed, name), protocol);
    case SendPartResult::SourceEnded:
        return Fail(CString::Format(kWriteFailed, name),
                    CString::Format(u"下载包在%s的%u字节读完之前就结束了", name, entry.length));
    case SendPartResult::TooLarge:
        return Fail(kWrongPackage, PartBlocksProblem(name, entry.length, protocol.GetMaxBlock()));
    case SendPartResult::Cancelled:
        break;
    }
    return false;
}
