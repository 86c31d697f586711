// The download procedure against the simulated panel: the order of the
// commands, the parts the panel stores, the firmware road through the boot
// loader, the capacity limits, and the one message each failure shows.
#include "Clock.h"
#include "DownloadProcedure.h"
#include "FakeLink.h"
#include "FakePanel.h"
#include "FakeUsbBackend.h"
#include "UsbLink.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Fault = FakePanel::Fault;

// Six different bytes, so a swapped or dropped one no longer matches. The fixture gives this value
// to the panel and RunPath gives it to the procedure; the two must agree.
constexpr ModeConstant kConstant = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

// A package laid out by hand as the format describes it, independent of the
// package writer: header, driver table, then every part padded to 4.
struct PackageSpec {
    // Selects the layout: 1 has an 88-byte header without a second firmware entry, any other value
    // the 108-byte one. Format 3 therefore yields a well-laid-out package that differs only in its
    // format number.
    uint32_t format = 2;
    Bytes userData = Pattern(100, 1);
    std::vector<Bytes> drivers = {Pattern(30, 2), Pattern(57, 3)}; // empty: an absent entry
    Bytes firmware1;
    uint16_t version1 = 0;
    Bytes firmware2;
    uint16_t version2 = 0;

    // Fills a part with repeatable bytes that differ by seed. Since 256 * 13 is a multiple of 256,
    // the first two terms alone would repeat every 256 bytes; `i >> 8` breaks that: with seed 1,
    // byte 0 is 37 and byte 256 is 38.
    static Bytes Pattern(size_t size, uint8_t seed)
    {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(seed * 37 + i * 13 + (i >> 8));
        return bytes;
    }
};

// Writes little-endian in place. The four bytes must already exist, since indexing does not grow
// the vector. The damaged-package test uses it too, to overwrite single fields of a finished
// package.
void PutU32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Fills one 20-byte entry: offset at 0, length at 4, version at 8, sum at 12. Bytes 10, 11 and 16
// to 19 are not written and keep the zeros the package was created with.
void PutEntry(Bytes& out, size_t at, uint32_t offset, uint32_t length, uint16_t version, uint32_t sum)
{
    PutU32(out, at, offset);
    PutU32(out, at + 4, length);
    out[at + 8] = static_cast<uint8_t>(version);
    out[at + 9] = static_cast<uint8_t>(version >> 8);
    PutU32(out, at + 12, sum);
}

// Adds the bytes as unsigned values, wrapping at 32 bits. Zero padding adds nothing, so a part has
// the same sum before and after Padded.
uint32_t Sum(const Bytes& bytes)
{
    uint32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return sum;
}

// Rounds the size up to a multiple of 4 with zeros: 57 becomes 60, while 100 and 0 stay as they
// are.
Bytes Padded(Bytes bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    return bytes;
}

// Reserves header and driver table first, then appends the parts, so each offset is simply the
// size reached so far. For the default spec the table ends at 108 + 2 * 20 = 148: user data lies
// at 148, the drivers at 248 (30 bytes padded to 32) and 280 (57 padded to 60), and the package
// ends at 340.
Bytes BuildPackage(const PackageSpec& spec)
{
    const size_t headerSize = spec.format == 1 ? 88 : 108;
    Bytes out(headerSize + 20 * spec.drivers.size(), 0);
    const char magic[] = "zorvek-qw";
    // Copies nine characters without the terminator; the bytes up to the format field at 16 stay
    // zero.
    std::copy(magic, magic + 9, out.begin());
    PutU32(out, 16, spec.format);
    // Adds one part and fills its entry. An empty part appends nothing and leaves offset, length
    // and sum zero, but its version is still written; the rows with an empty entry that carries a
    // version depend on this.
    const auto append = [&](const Bytes& part, size_t entryAt, uint16_t version) {
        if (part.empty()) {
            out[entryAt + 8] = static_cast<uint8_t>(version);
            out[entryAt + 9] = static_cast<uint8_t>(version >> 8);
            return;
        }
        const Bytes padded = Padded(part);
        // The offset must be taken before the insert below, while `out.size()` is still the place
        // where the part will start. The entry holds the padded length.
        PutEntry(out, entryAt, static_cast<uint32_t>(out.size()), static_cast<uint32_t>(padded.size()),
                 version, Sum(part));
        out.insert(out.end(), padded.begin(), padded.end());
    };
    append(spec.userData, 20, 0);
    for (size_t i = 0; i < spec.drivers.size(); ++i)
        append(spec.drivers[i], headerSize + 20 * i, 0);
    append(spec.firmware1, 60, spec.version1);
    if (spec.format == 2)
        append(spec.firmware2, 80, spec.version2);
    // Format 1 keeps the driver count at 80 and the table offset at 84, where format 2 has its
    // second firmware entry. That is why the second firmware is appended for format 2 only.
    PutU32(out, spec.format == 1 ? 80 : 100, static_cast<uint32_t>(spec.drivers.size()));
    PutU32(out, spec.format == 1 ? 84 : 104, static_cast<uint32_t>(headerSize));
    return out;
}

// Everything the procedure showed, in order.
class RecordingView : public IDownloadView {
public:
    // Each status goes into `events`, but one set while ShowReason runs stays out of `barStatus`.
    // LastStatus can therefore return a reason that `barStatus` never shows.
    void SetStatus(const CString& text) override
    {
        events.push_back("status " + text.ToUtf8());
        if (!m_inReason)
            barStatus = text.ToUtf8();
    }
    void SetRange(int lower, int upper) override
    {
        events.push_back("range " + std::to_string(lower) + ".." + std::to_string(upper));
    }
    void SetPos(int position) override { events.push_back("pos " + std::to_string(position)); }
    // Counts the step before comparing, so `cancelAtStep` 3 cancels during the third step and the
    // default -1 never matches. The procedure learns of it when it next calls the cancel check.
    void StepIt() override
    {
        events.push_back("step");
        ++steps;
        if (cancelAtStep == steps)
            cancelled = true;
    }
    // Also notes how many links are open at the moment of the message, so a test can tell whether
    // the link was closed before the user was kept waiting. `openLinks` must be set by then, as it
    // is dereferenced here.
    void ShowError(const CString& text) override
    {
        errors.push_back(text.ToUtf8());
        openLinksAtError.push_back(*openLinks);
    }
    // Calls the base version so that its effect on the status is recorded as well; the flag marks
    // those calls for SetStatus.
    void ShowReason(const CString& reason) override
    {
        reasons.push_back(reason.ToUtf8());
        m_inReason = true;
        IDownloadView::ShowReason(reason);
        m_inReason = false;
    }

    // Searches backwards for the newest entry that begins with "status " and returns what follows
    // those seven characters, or an empty string when no status was set.
    std::string LastStatus() const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->rfind("status ", 0) == 0)
                return it->substr(7);
        return {};
    }

    std::vector<std::string> events;
    // The status as the procedure set it, without the reasons that the
    // base view also shows there (the dialog shows them on a line of their
    // own).
    std::string barStatus;
    std::vector<std::string> errors;
    std::vector<std::string> reasons;
    std::vector<int> openLinksAtError;
    // Points at the fixture's counter and is not owned. A fresh view starts with null, so a test
    // that replaces the view must set it again before a download can fail.
    const int* openLinks = nullptr;
    int steps = 0;
    int cancelAtStep = -1;
    bool cancelled = false;

private:
    bool m_inReason = false;
};

// A link to the panel that counts how many links are open at a time; its
// frames hold `maxBlock` bytes.
class CountingLink : public CLink {
public:
    // Keeps references to the panel's link count and to the objects behind the inner link, so the
    // fixture must outlive each link the factory makes.
    CountingLink(FakePanel& panel, IClock& clock, int& openLinks, int maxBlock)
        : m_link(panel, clock), m_openLinks(openLinks), m_maxBlock(maxBlock)
    {
    }
    // Closing here lowers the count for a link that is released without a Close, so only a link
    // still held and open counts as left open.
    ~CountingLink() override { Close(); }
    int GetMaxBlock() override { return m_maxBlock; }
    bool Receive(uint8_t* buffer, size_t size, int units) override { return m_link.Receive(buffer, size, units); }
    bool Send(const uint8_t* bytes, size_t count, int units) override { return m_link.Send(bytes, count, units); }
    std::string LastError() const override { return m_link.LastError(); }
    // Closes first, so opening twice counts once, and counts only after the inner link has opened;
    // a refused open leaves the counter as it was.
    bool Open() override
    {
        Close();
        if (!m_link.Open())
            return false;
        m_open = true;
        ++m_openLinks;
        return true;
    }
    // `m_open` keeps the count right when Close is called repeatedly or before any Open. The inner
    // link is closed in either case and its result returned.
    bool Close() override
    {
        if (m_open)
            --m_openLinks;
        m_open = false;
        return m_link.Close();
    }

private:
    FakeLink m_link;
    int& m_openLinks;
    int m_maxBlock;
    bool m_open = false;
};

// One download of a package to a panel, with everything a test looks at.
class Download : public testing::Test {
protected:
    // Tests that assign a new panel or a new view lose these two settings and have to repeat them.
    Download()
    {
        panel.modeConstant = kConstant;
        view.openLinks = &openLinks;
    }

    // Writes the package to the temporary folder and downloads it. The stream is a temporary that
    // ends with its statement, so the file is flushed and closed before RunPath reads it.
    bool Run(const PackageSpec& spec, bool force = false)
    {
        const Bytes bytes = BuildPackage(spec);
        std::ofstream(folder.Path() / "p.qw", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return RunPath(folder.Text("p.qw"), force);
    }

    // Runs one download with a new procedure, while panel, clock and view belong to the fixture
    // and keep what earlier runs in the same test left. The checks at the end apply to failed and
    // cancelled downloads as well as to successful ones.
    bool RunPath(const CString& path, bool force = false)
    {
        // Makes no link for another link type, so a procedure that did not hand on the parameters
        // from the inputs would fail at once. `maxBlock` is read when a link is made, so tests
        // must change it before the run.
        LinkFactory factory = [this](const CLinkParams& params) -> std::unique_ptr<CLink> {
            if (params.m_nLinkType != kLinkTypeUsb)
                return nullptr;
            return std::make_unique<CountingLink>(panel, clock, openLinks, maxBlock);
        };
        CDownloadProcedure procedure(view, clock, factory);
        procedure.SetModeConstant(kConstant);
        procedure.SetCancelCheck([this] { return view.cancelled; });
        DownloadInputs inputs;
        inputs.packagePath = path;
        inputs.forceUpdate = force;
        inputs.linkParams.m_nLinkType = kLinkTypeUsb;
        const bool ok = procedure.Download(inputs);
        // Checked while the procedure still exists, so its destructor cannot hide a link that
        // Download itself failed to close.
        EXPECT_EQ(openLinks, 0) << "a link was left open";
        EXPECT_EQ(panel.Rejections(), 0) << panel.LastRejection();
        return ok;
    }

    // The request codes with each run of blocks shown once as 17.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (uint8_t code : panel.RequestCodes())
            if (code != 17 || codes.empty() || codes.back() != 17)
                codes.push_back(code);
        return codes;
    }

    std::vector<int> StoredTypes() const
    {
        std::vector<int> types;
        for (const FakePanel::Part& part : panel.StoredParts())
            types.push_back(part.type);
        return types;
    }

    // Counts each request, blocks included, where Codes folds a run of blocks into one. The
    // comparison adds 1 or 0.
    int Count(uint8_t code) const
    {
        int n = 0;
        for (uint8_t c : panel.RequestCodes())
            n += c == code;
        return n;
    }

    TempFolder folder;
    ManualClock clock;
    FakePanel panel;
    RecordingView view;
    int openLinks = 0;
    // A block's frame needs 8 bytes besides its data: 64 leaves 56 data bytes, 9 leaves one, and 8
    // leaves no room, so that such a link is refused.
    int maxBlock = 64; // the USB link's
};

using CodeList = std::vector<int>;
using Types = std::vector<int>;
using Texts = std::vector<std::string>;

// Traces the plain road: device information (1), download mode (2), then 16, 17, 18 for each of
// three parts, then 5. Part type 2 is the user data, 3 and 4 the drivers; a firmware would be
// stored as type 1 and comes first when it is sent.
TEST_F(Download, HappyPathStoresUserDataThenDriversAndLeavesDownloadMode)
{
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(64, 9);
    spec.version1 = 0x0100; // the panel's own version: no update
    ASSERT_TRUE(Run(spec));

    EXPECT_EQ(Codes(), (CodeList{1, 2, 16, 17, 18, 16, 17, 18, 16, 17, 18, 5}));
    EXPECT_EQ(view.errors, Texts{});
    ASSERT_EQ(StoredTypes(), (Types{2, 3, 4}));
    // Parts go padded, with the sum of the bytes before padding.
    EXPECT_EQ(panel.StoredParts()[0].bytes, Padded(spec.userData));
    EXPECT_EQ(panel.StoredParts()[0].sum, Sum(spec.userData));
    EXPECT_EQ(panel.StoredParts()[1].bytes, Padded(spec.drivers[0]));
    EXPECT_EQ(panel.StoredParts()[2].bytes, Padded(spec.drivers[1]));
    EXPECT_EQ(panel.StoredParts()[2].length, 60u);
    EXPECT_FALSE(panel.InDownloadMode());
    // Drivers are numbered from 0 in the texts, so the second one is (1). Leaving download mode
    // sets no status after it.
    EXPECT_EQ(view.LastStatus(), "烧写驱动(1)成功！");
    // Only the wait after command 1.
    EXPECT_EQ(clock.Milliseconds(), 100u);
}

// Compares the complete event list, so an extra status or a missing reset fails too. The range is
// the number of blocks, 2, with one step for each, and the position returns to 0 before the
// success text.
TEST_F(Download, ProgressOfOnePart)
{
    PackageSpec spec;
    spec.userData = PackageSpec::Pattern(100, 4); // two blocks of 56 and 44 bytes
    spec.drivers = {};
    ASSERT_TRUE(Run(spec));
    EXPECT_EQ(view.events, (Texts{"status 擦除FLASH", "pos 0", "status 下载用户数据:", "range 0..2", "step", "step",
                                  "pos 0", "status 烧写用户数据成功！"}));
}

// The type comes from the place in the table: index 0 gives 3 and later ones give 4, so a third
// driver is stored as 4 again. An absent entry is skipped but still counts as a place, which is
// why {absent, d} stores 4 and not 3.
TEST_F(Download, DriverTypesFollowTheTableIndex)
{
    struct Case {
        std::vector<Bytes> drivers;
        Types stored;
    };
    const Bytes d = PackageSpec::Pattern(8, 5);
    const Case cases[] = {
        {{d, d, d}, {2, 3, 4, 4}},
        {{{}, d}, {2, 4}},     // only port 1: still the second driver
        {{d, {}}, {2, 3}},
        {{{}, {}}, {2}},
        {{}, {2}},
    };
    for (const Case& c : cases) {
        // A new panel drops the requests and parts of the previous case. It also drops the mode
        // constant, which has to be set again.
        panel = FakePanel();
        panel.modeConstant = kConstant;
        PackageSpec spec;
        spec.drivers = c.drivers;
        EXPECT_TRUE(Run(spec));
        EXPECT_EQ(StoredTypes(), c.stored) << c.drivers.size() << " entries";
        EXPECT_EQ(panel.RequestCodes().back(), 5);
    }
}

// One row of the firmware decision: what the user asks, what the panel reports, what the package
// holds, then the expected outcome. The package has two firmwares because model 2 takes the second
// one.
struct FirmwareCase {
    const char* name;
    bool force;
    // In these rows 0 is a panel waiting in its boot loader, which needs firmware before anything
    // else, and 1 is a panel running normally.
    uint8_t runMode;
    uint16_t model;
    uint16_t panelVersion;
    uint32_t format;
    uint16_t version1; // 0 with no firmware-1 bytes: absent
    bool firmware1;
    uint16_t version2;
    bool firmware2;
    bool commandFour;   // the panel was sent into its boot loader
    Types stored;
    // Empty when the download must succeed; the test derives the expected result of Run from this.
    Texts errors;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const FirmwareCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirmwareDecision : public Download, public testing::WithParamInterface<FirmwareCase> {};

// Builds the row's panel and package and checks four things: the result with its message, whether
// command 4 was sent, which parts were stored, and that the firmware stored is the one meant for
// the model.
TEST_P(FirmwareDecision, UpdatesOnlyWhenAskedOrNeeded)
{
    const FirmwareCase& c = GetParam();
    panel.runMode = c.runMode;
    panel.model = c.model;
    panel.firmwareVersion = c.panelVersion;
    PackageSpec spec;
    spec.format = c.format;
    // The bytes and the version are set separately, so a row can describe an entry that has a
    // version but no firmware behind it.
    if (c.firmware1)
        spec.firmware1 = PackageSpec::Pattern(200, 7);
    spec.version1 = c.version1;
    if (c.firmware2)
        spec.firmware2 = PackageSpec::Pattern(120, 8);
    spec.version2 = c.version2;

    EXPECT_EQ(Run(spec, c.force), c.errors.empty());
    EXPECT_EQ(view.errors, c.errors);
    // Command 4 is expected only for a running panel that gets firmware. The "bootLoader" row
    // stores firmware without it, because that panel is already where the command would take it.
    EXPECT_EQ(Count(4), c.commandFour ? 1 : 0);
    EXPECT_EQ(StoredTypes(), c.stored);
    // Firmware is type 1 and precedes the other parts, so looking at the first stored part is
    // enough. Model 2 must have received the second firmware with the second version.
    if (!c.stored.empty() && c.stored[0] == 1) {
        const Bytes& sent = c.model == 2 ? spec.firmware2 : spec.firmware1;
        EXPECT_EQ(panel.StoredParts()[0].bytes, Padded(sent));
        EXPECT_EQ(panel.StoredParts()[0].version, c.model == 2 ? c.version2 : c.version1);
    }
    // Nothing was erased when the firmware was refused.
    if (!c.errors.empty()) {
        EXPECT_EQ(Count(16), 0);
    }
}

// Unforced, a running panel is updated only when its version is lower: 0x00FF against 0x0100
// updates, equal or higher does not. Model 2 with a format 1 package or an empty second entry has
// no firmware to use; that is skipped quietly on a running panel, but refused when the update is
// forced or the panel sits in its boot loader.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareDecision,
    testing::Values(
        FirmwareCase{"forced", true, 1, 1, 0x0100, 2, 0x0100, true, 0, false, true, {1, 2, 3, 4}, {}},
        FirmwareCase{"bootLoader", false, 0, 1, 0x0100, 2, 0x0100, true, 0, false, false, {1, 2, 3, 4}, {}},
        FirmwareCase{"olderPanel", false, 1, 1, 0x00FF, 2, 0x0100, true, 0, false, true, {1, 2, 3, 4}, {}},
        FirmwareCase{"equalVersion", false, 1, 1, 0x0100, 2, 0x0100, true, 0, false, false, {2, 3, 4}, {}},
        FirmwareCase{"newerPanel", false, 1, 0xFFFF, 0xFFFF, 2, 0x0001, true, 0, false, false, {2, 3, 4}, {}},
        FirmwareCase{"modelBSecondFirmware", false, 1, 2, 0x0100, 2, 0x0100, true, 0x0200, true, true,
                     {1, 2, 3, 4}, {}},
        FirmwareCase{"modelBFormat1", false, 1, 2, 0x0001, 1, 0x0100, true, 0, false, false, {2, 3, 4}, {}},
        FirmwareCase{"modelBFormat1Forced", true, 1, 2, 0x0001, 1, 0x0100, true, 0, false, false, {},
                     {"下载包文件版本不符！"}},
        FirmwareCase{"modelAFormat1", false, 1, 1, 0x0001, 1, 0x0100, true, 0, false, true, {1, 2, 3, 4}, {}},
        // No second firmware: its entry is empty but carries firmware 1's version.
        FirmwareCase{"emptyEntry", false, 1, 2, 0x0001, 2, 0x0100, true, 0x0100, false, false, {2, 3, 4}, {}},
        FirmwareCase{"emptyEntryForced", true, 1, 2, 0x0001, 2, 0x0100, true, 0x0100, false, false, {},
                     {"下载包文件版本不符！"}},
        FirmwareCase{"emptyEntryBootLoader", false, 0, 2, 0x0001, 2, 0x0100, true, 0x0100, false, false, {},
                     {"下载包文件版本不符！"}}),
    [](const testing::TestParamInfo<FirmwareCase>& info) { return std::string(info.param.name); });

// With firmware to send, the device information is asked again before download mode, hence 1, 1,
// 2. After the firmware the host reconnects, asks once more and enters download mode a second time
// for user data and drivers. The clock reads 300 + 3000 + 300 = 3600 ms.
TEST_F(Download, BootLoaderPanelGetsFirmwareThenWaitsAndReconnects)
{
    panel.runMode = 0;
    panel.opensWhileRestarting = 3;
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(200, 7);
    spec.version1 = 0x0100;
    ASSERT_TRUE(Run(spec));
    EXPECT_EQ(Codes(), (CodeList{1, 1, 2, 16, 17, 18, 1, 2, 16, 17, 18, 16, 17, 18, 16, 17, 18, 5}));
    // Three waits after command 1, the restart wait, three refused opens.
    EXPECT_EQ(clock.Milliseconds(), 3u * 100 + 3000 + 3 * 100);
    EXPECT_EQ(view.errors, Texts{});
}

// 99 refused opens leave exactly the hundredth to succeed. Version 0x0101 is newer than the
// panel's 0x0100, so the running panel restarts twice, and the opens add up to the 2 before the
// first restart plus 100 for each restart.
TEST_F(Download, ReconnectSucceedsAtTheLastAttempt)
{
    panel.opensWhileRestarting = 99;
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(200, 7);
    spec.version1 = 0x0101;
    ASSERT_TRUE(Run(spec));
    EXPECT_EQ(StoredTypes(), (Types{1, 2, 3, 4}));
    EXPECT_EQ(view.errors, Texts{});
    // Twice: into the boot loader and back out of it.
    EXPECT_EQ(panel.OpenAttempts(), 2 + 2 * 100);
}

// One refused open more than the test above, so the limit of 100 is used up after the first
// restart. Nothing is sent after command 4.
TEST_F(Download, ReconnectGivesUpAfterAHundredAttempts)
{
    panel.opensWhileRestarting = 100;
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(200, 7);
    spec.version1 = 0x0101;
    EXPECT_FALSE(Run(spec));
    EXPECT_EQ(view.errors, Texts{"设备连接错误，请重启设备！"});
    EXPECT_EQ(Codes(), (CodeList{1, 1, 4}));
    EXPECT_EQ(panel.OpenAttempts(), 2 + 100);
    // The link is already closed when the message appears, so it is not held while the user reads.
    EXPECT_EQ(view.openLinksAtError, std::vector<int>{0});
}

// The firmware is stored and the panel reconnects, but it still reports the boot loader. Command 2
// was sent once, for the firmware; the user data must not be started on such a panel.
TEST_F(Download, PanelThatDoesNotComeBackRunningIsReported)
{
    panel.runModeAfterFirmware = 0;
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(200, 7);
    spec.version1 = 0x0101;
    EXPECT_FALSE(Run(spec));
    EXPECT_EQ(view.errors, Texts{"设备连接错误，请重启设备！"});
    EXPECT_EQ(StoredTypes(), Types{1});
    EXPECT_EQ(Count(2), 1);
}

// One row of the capacity limits, run as a whole download. The sizes of the user data are
// multiples of 4, so padding does not shift them across a limit.
struct CapacityCase {
    const char* name;
    uint16_t model;
    uint32_t firmwareLength;
    bool secondDriver;
    uint32_t userData;
    bool fits;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const CapacityCase& c, std::ostream* out)
{
    *out << c.name;
}

class Capacity : public Download, public testing::WithParamInterface<CapacityCase> {};

// Checks that the limit is applied in the real sequence, after the panel has told its model and
// before it enters download mode.
TEST_P(Capacity, LimitsAtTheirBoundaries)
{
    const CapacityCase& c = GetParam();
    panel.model = c.model;
    PackageSpec spec;
    spec.userData = PackageSpec::Pattern(c.userData, 6);
    spec.drivers = {PackageSpec::Pattern(8, 2)};
    if (c.secondDriver)
        spec.drivers.push_back(PackageSpec::Pattern(8, 3));
    (c.model == 2 ? spec.firmware2 : spec.firmware1) = PackageSpec::Pattern(c.firmwareLength, 5);
    // Equal to the panel's own version, so the firmware counts towards the space but is not sent.
    // The user data is then the first stored part, as the check below needs.
    spec.version1 = spec.version2 = 0x0100;

    EXPECT_EQ(Run(spec), c.fits);
    if (c.fits) {
        EXPECT_EQ(view.errors, Texts{});
        EXPECT_EQ(panel.StoredParts().at(0).length, c.userData);
    } else {
        EXPECT_EQ(view.errors, Texts{"工程过大，无法下载到文本显示器中，请尝试：\r\n1.使用尽可能少的字体种类，尽可能小的字号；"
                                     "\r\n2.尽可能少的使用位图!"});
        // Refused before the panel entered download mode.
        EXPECT_EQ(Codes(), CodeList{1});
    }
}

// Each limit is tested with the largest size that fits and, 4 bytes on, the next one a padded part
// can have. Model 1 without firmware and with one driver: 100352 + 6144 - 16 = 106480. With 10000
// bytes of firmware and two drivers: 100352 - 11 * 1024 - 16 = 89072. Model 2: 131072 - 16 =
// 131056, whatever the firmware.
INSTANTIATE_TEST_SUITE_P(
    Table, Capacity,
    testing::Values(CapacityCase{"modelANoFirmwareOneDriverFits", 1, 0, false, 106480, true},
                    CapacityCase{"modelANoFirmwareOneDriverTooLarge", 1, 0, false, 106484, false},
                    CapacityCase{"modelAFirmware10000TwoDriversFits", 1, 10000, true, 89072, true},
                    CapacityCase{"modelAFirmware10000TwoDriversTooLarge", 1, 10000, true, 89076, false},
                    CapacityCase{"modelBFits", 2, 10000, true, 131056, true},
                    CapacityCase{"modelBTooLarge", 2, 0, false, 131060, false}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

// Calls the check directly for sizes a download would be slow or unable to reach. On model A the
// firmware takes whole kilobytes, with one extra unless its length is an exact multiple, so 1024
// bytes cost one kilobyte but 1023 cost two. Without a second driver, 0x1800 bytes more are
// available.
TEST(CheckCapacity, ModelAKilobytesAndTheSecondDriver)
{
    struct Case {
        uint32_t firmware;
        bool second;
        uint32_t largestFit;
    };
    const Case cases[] = {
        {0, false, 0x18800 + 0x1800 - 16},
        {0, true, 0x18800 - 16},
        {10000, true, 89088 - 16},        // k = 10 + 1
        {768, true, 0x18800 - 2048 - 16}, // k = 1 + 1: more than for 1024 bytes
        {1024, true, 0x18800 - 1024 - 16},
        {1023, true, 0x18800 - 2048 - 16},
        {0xFFFFFFFFu, true, 0},           // no room at all, no overflow
    };
    for (const Case& c : cases) {
        // A limit of 0 stands for no room at all, so there is no fitting size to try and only the
        // refusal of 4 bytes is checked.
        if (c.largestFit > 0) {
            EXPECT_TRUE(CDownloadProcedure::CheckCapacity(PanelModel::A, c.firmware, c.largestFit, c.second))
                << c.firmware;
        }
        EXPECT_FALSE(CDownloadProcedure::CheckCapacity(PanelModel::A, c.firmware, c.largestFit + 4, c.second))
            << c.firmware;
    }
    // On model B the firmware length plays no part: the largest possible value still leaves the
    // full 0x20000 bytes less the 16 of the header.
    EXPECT_TRUE(CDownloadProcedure::CheckCapacity(PanelModel::B, 0xFFFFFFFFu, 0x20000 - 16, true));
    EXPECT_FALSE(CDownloadProcedure::CheckCapacity(PanelModel::B, 0, 0x20000 - 12, false));
    EXPECT_FALSE(CDownloadProcedure::CheckCapacity(PanelModel::Unknown, 0, 4, false));
    // Adding the 16 header bytes to this length in 32 bits would wrap to 15 and seem to fit, so
    // the refusal shows that the sum does not overflow.
    EXPECT_FALSE(CDownloadProcedure::CheckCapacity(PanelModel::B, 0, 0xFFFFFFFFu, false));
}

// What a row changes in the panel, the package or the link's frame size
// before the download.
struct FailureSetup {
    FakePanel& panel;
    PackageSpec& spec;
    // Refers to the fixture's own value, which the link factory reads later, so a change made here
    // reaches the links of this download.
    int& maxBlock;
};

// One row: the fault or arrangement, then what the user sees and what the panel has stored by
// then. A row with an empty `error` is a download that must succeed in spite of the fault.
struct FailureCase {
    const char* name;
    uint8_t code;   // 0: no fault injected
    Fault fault;
    // Counts the requests with this code from the start of the download, across reconnects. With
    // `force`, command 1 is sent twice before command 4, once in the boot loader and once after
    // the firmware, so 3 and 4 name those last two.
    int occurrence;
    bool force;
    std::string error; // empty: the download succeeds
    // What the panel completed, not what the host believes: when the reply to command 18 is lost,
    // the part is stored although the download fails.
    Types stored;
    std::string reason; // on the reason line before the message
    // A plain function pointer, so the rows' lambdas can capture nothing and reach the test's
    // objects through the setup alone.
    void (*arrange)(FailureSetup&) = nullptr;
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class Failures : public Download, public testing::WithParamInterface<FailureCase> {};

// Every failed step says what failed on the reason line before its
// message, and the bar does not go on asking the user to wait.
TEST_P(Failures, EachShowsItsReasonAndMessageAndNoCommandFiveFollowsAFailedPart)
{
    const FailureCase& c = GetParam();
    // Checks the row itself: an expected message needs an expected reason, and a success must have
    // neither.
    ASSERT_EQ(c.error.empty(), c.reason.empty()) << "a failure without a reason";
    if (c.code != 0)
        panel.InjectFault(c.code, c.fault, c.occurrence);
    PackageSpec spec;
    spec.firmware1 = PackageSpec::Pattern(200, 7);
    // The panel's own version, so the firmware is sent only in rows that force it or start in the
    // boot loader.
    spec.version1 = 0x0100;
    if (c.arrange) {
        // Runs after the defaults are set, so a row can override or clear them.
        FailureSetup setup{panel, spec, maxBlock};
        c.arrange(setup);
    }
    EXPECT_EQ(Run(spec, c.force), c.error.empty());
    EXPECT_EQ(view.errors, c.error.empty() ? Texts{} : Texts{c.error});
    EXPECT_EQ(view.reasons, c.reason.empty() ? Texts{} : Texts{c.reason});
    EXPECT_EQ(StoredTypes(), c.stored);
    // A successful download sends command 5 once, even when the panel refuses it, as the
    // "leaveRefused" row shows. After a failure it must not be sent at all.
    EXPECT_EQ(Count(5), c.error.empty() ? 1 : 0);
    EXPECT_NE(view.barStatus, "设备连接，请稍候...");
}

// The occurrence picks the step. The 100 bytes of user data make two blocks, so fault 2 on command
// 17 hits the second of them; command 16 comes once for each part, so its second request belongs
// to the first driver; the third command 18 ends the second driver, with types 2 and 3 already
// stored.
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    testing::Values(
        FailureCase{"infoRefused", 1, Fault::Status0, 1, false, "获取下位机信息失败！", {}, "面板拒绝了命令1（状态0）"},
        FailureCase{"infoLost", 1, Fault::NoReply, 1, false, "获取下位机信息失败！", {}, FakeLink::kNoReply},
        FailureCase{"infoCut", 1, Fault::ShortFrame, 1, false, "获取下位机信息失败！", {}, "命令1的应答长度16不对"},
        FailureCase{"downloadMode", 2, Fault::Status0, 1, false, "进入下载模式失败", {}, "面板拒绝了命令2（状态0）"},
        FailureCase{"downloadModeLost", 2, Fault::NoReply, 1, false, "进入下载模式失败", {}, FakeLink::kNoReply},
        FailureCase{"downloadModeWrongCode", 2, Fault::WrongCode, 1, false, "进入下载模式失败", {},
                    "命令2的应答带有命令码3"},
        FailureCase{"eraseUserData", 16, Fault::Status0, 1, false, "擦除FLASH失败！", {}, "面板拒绝了命令16（状态0）"},
        FailureCase{"eraseLost", 16, Fault::NoReply, 1, false, "擦除FLASH失败！", {}, FakeLink::kNoReply},
        FailureCase{"blockOfUserData", 17, Fault::Status0, 2, false, "烧写用户数据失败！", {},
                    "面板拒绝了命令17（状态0）"},
        FailureCase{"blockLost", 17, Fault::NoReply, 1, false, "烧写用户数据失败！", {}, FakeLink::kNoReply},
        FailureCase{"blockDamaged", 17, Fault::BadChecksum, 1, false, "烧写用户数据失败！", {},
                    FakeLink::kDamagedReply},
        FailureCase{"endUserData", 18, Fault::Status0, 1, false, "烧写用户数据失败！", {}, "面板拒绝了命令18（状态0）"},
        FailureCase{"endLost", 18, Fault::NoReply, 1, false, "烧写用户数据失败！", {2}, FakeLink::kNoReply},
        FailureCase{"eraseFirstDriver", 16, Fault::Status0, 2, false, "擦除FLASH失败！", {2},
                    "面板拒绝了命令16（状态0）"},
        FailureCase{"endSecondDriver", 18, Fault::Status0, 3, false, "烧写驱动(1)失败！", {2, 3},
                    "面板拒绝了命令18（状态0）"},
        FailureCase{"bootMode", 4, Fault::Status0, 1, true, "进入BOOT模式失败！", {}, "面板拒绝了命令4（状态0）"},
        FailureCase{"bootModeLost", 4, Fault::NoReply, 1, true, "进入BOOT模式失败！", {}, FakeLink::kNoReply},
        FailureCase{"infoInBootLoader", 1, Fault::Status0, 3, true, "获取下位机信息失败！", {},
                    "面板拒绝了命令1（状态0）"},
        FailureCase{"downloadModeInBootLoader", 2, Fault::Status0, 1, true, "进入下载模式失败", {},
                    "面板拒绝了命令2（状态0）"},
        FailureCase{"eraseFirmware", 16, Fault::Status0, 1, true, "擦除FLASH失败！", {}, "面板拒绝了命令16（状态0）"},
        FailureCase{"endFirmware", 18, Fault::Status0, 1, true, "烧写GUI失败！", {}, "面板拒绝了命令18（状态0）"},
        FailureCase{"infoAfterFirmware", 1, Fault::Status0, 4, true, "获取下位机信息失败！", {1},
                    "面板拒绝了命令1（状态0）"},
        FailureCase{"linkDoesNotOpen", 0, Fault::NoReply, 0, false, "通信启动失败！", {}, FakeLink::kNotFound,
                    [](FailureSetup& s) { s.panel.FailNextOpens(1); }},
        FailureCase{"linkCarriesNoBlock", 0, Fault::NoReply, 0, false, "通信启动失败！", {},
                    "连接的一帧最多8字节，容不下一个数据块", [](FailureSetup& s) { s.maxBlock = 8; }},
        FailureCase{"unknownFormat", 0, Fault::NoReply, 0, false, "下载包文件版本不符！", {}, "未知的下载包格式3",
                    [](FailureSetup& s) { s.spec.format = 3; }},
        // One data byte a block: a driver of 65,536 bytes needs one block
        // more than 16-bit indexes number.
        FailureCase{"driverNeedsTooManyBlocks", 0, Fault::NoReply, 0, false, "下载包文件版本不符！", {},
                    "下载包中的驱动(1)有65536字节，按每块1字节需要65536个数据块，超过了65535个",
                    [](FailureSetup& s) {
                        s.maxBlock = 9;
                        s.spec.drivers[1] = PackageSpec::Pattern(65536, 3);
                    }},
        FailureCase{"firmwareNeedsTooManyBlocks", 0, Fault::NoReply, 0, false, "下载包文件版本不符！", {},
                    "下载包中的GUI（固件2）有65536字节，按每块1字节需要65536个数据块，超过了65535个",
                    [](FailureSetup& s) {
                        // The panel is model 1 here and would not receive the second firmware, yet
                        // the package is refused: the block limit applies to what the package
                        // holds, not just to what this panel gets.
                        s.maxBlock = 9;
                        s.spec.firmware2 = PackageSpec::Pattern(65536, 3);
                    }},
        FailureCase{"unknownModel", 0, Fault::NoReply, 0, false, "未知文本硬件型号!", {},
                    "面板报告的型号编号为3，不是已知的型号（1、2或65535）", [](FailureSetup& s) { s.panel.model = 3; }},
        FailureCase{"projectTooLarge", 0, Fault::NoReply, 0, false,
                    "工程过大，无法下载到文本显示器中，请尝试：\r\n1.使用尽可能少的字体种类，尽可能小的字号；\r\n2."
                    "尽可能少的使用位图!",
                    {}, "用户数据131060字节，加上16字节的头，超过了型号2的面板能容纳的131072字节",
                    [](FailureSetup& s) {
                        // 131060 + 16 = 131076 bytes, 4 more than the 131072 model 2 can hold.
                        s.panel.model = 2;
                        s.spec.userData = PackageSpec::Pattern(131060, 6);
                    }},
        FailureCase{"forcedWithoutFirmware", 0, Fault::NoReply, 0, true, "下载包文件版本不符！", {},
                    "下载包中没有型号1的GUI（固件1的条目为空）", [](FailureSetup& s) { s.spec.firmware1.clear(); }},
        FailureCase{"bootLoaderWithoutFirmware", 0, Fault::NoReply, 0, false, "下载包文件版本不符！", {},
                    "下载包中没有型号2的GUI（固件2的条目为空）",
                    [](FailureSetup& s) {
                        // No update is forced here; a panel in its boot loader needs firmware, and
                        // the default package has none for model 2.
                        s.panel.model = 2;
                        s.panel.runMode = 0;
                    }},
        FailureCase{"forcedFormat1ForModelB", 0, Fault::NoReply, 0, true, "下载包文件版本不符！", {},
                    "下载包是格式1，其中没有型号2的GUI（只有格式2的下载包带有它）",
                    [](FailureSetup& s) {
                        s.panel.model = 2;
                        s.spec.format = 1;
                    }},
        // After command 4 the panel does not come back.
        FailureCase{"neverBackFromBootMode", 0, Fault::NoReply, 0, true, "设备连接错误，请重启设备！", {},
                    std::string("面板在100次连接尝试后仍未重新连上：") + FakeLink::kNotFound,
                    [](FailureSetup& s) { s.panel.opensWhileRestarting = 100; }},
        // After the firmware the panel does not come back.
        FailureCase{"neverBackFromFirmware", 0, Fault::NoReply, 0, false, "设备连接错误，请重启设备！", {1},
                    std::string("面板在100次连接尝试后仍未重新连上：") + FakeLink::kNotFound,
                    [](FailureSetup& s) {
                        // Starting in the boot loader skips command 4 and its restart, so the
                        // refused opens fall on the reconnect after the firmware, which is why
                        // type 1 is stored.
                        s.panel.runMode = 0;
                        s.panel.opensWhileRestarting = 100;
                    }},
        FailureCase{"stillInBootLoader", 0, Fault::NoReply, 0, true, "设备连接错误，请重启设备！", {1},
                    "写入GUI并重新连接后，面板仍停在引导程序中（运行模式0）",
                    [](FailureSetup& s) { s.panel.runModeAfterFirmware = 0; }},
        FailureCase{"leaveRefused", 5, Fault::Status0, 1, false, "", {2, 3, 4}, ""},
        FailureCase{"status2Accepted", 1, Fault::Status2, 1, false, "", {2, 3, 4}, ""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The failure comes before any request, so the panel has received nothing.
TEST_F(Download, LinkThatDoesNotOpen)
{
    panel.FailNextOpens(1);
    EXPECT_FALSE(Run(PackageSpec()));
    EXPECT_EQ(view.errors, Texts{"通信启动失败！"});
    EXPECT_TRUE(panel.Requests().empty());
}

// A failure before the download set any status names itself in the bar (its
// message's first line), so the bar never stands empty or shows what an
// earlier download left; after a status the bar keeps it.
TEST_F(Download, BarNamesAFailureThatCameBeforeAnyStatus)
{
    struct Case {
        const char* name;
        std::function<void(FakePanel&, PackageSpec&)> arrange;
        std::string bar;
    };
    // In the first three cases no status was set before the failure, so the bar takes the message,
    // and only the first line of the long one. In the last case the block's status is already
    // there and must stay.
    const Case cases[] = {
        {"no link", [](FakePanel& p, PackageSpec&) { p.FailNextOpens(1); }, "通信启动失败！"},
        {"no device information", [](FakePanel& p, PackageSpec&) { p.InjectFault(1, Fault::Status0); },
         "获取下位机信息失败！"},
        {"project too large",
         [](FakePanel& p, PackageSpec& spec) {
             p.model = 2;
             spec.userData = PackageSpec::Pattern(131060, 6);
         },
         "工程过大，无法下载到文本显示器中，请尝试："},
        {"block of the user data", [](FakePanel& p, PackageSpec&) { p.InjectFault(17, Fault::Status0, 2); },
         "下载用户数据:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel = FakePanel();
        panel.modeConstant = kConstant;
        // The new view has no counter yet, so `openLinks` must be set before the failing download
        // reports its error.
        view = RecordingView();
        view.openLinks = &openLinks;
        PackageSpec spec;
        spec.firmware1 = PackageSpec::Pattern(200, 7);
        spec.version1 = 0x0100;
        c.arrange(panel, spec);
        EXPECT_FALSE(Run(spec));
        EXPECT_EQ(view.errors.size(), 1u);
        EXPECT_EQ(view.barStatus, c.bar);
    }
}

// Why the link could not start reaches the status line, over a fake USB bus
// with the real USB link; the message box keeps its text.
TEST_F(Download, LinkThatDoesNotOpenSaysWhy)
{
    // The panel that is on the bus in each case; whether it is found depends on the ids given to
    // the link.
    const UsbDeviceId panelId{0x1234, 0x5678};
    struct Case {
        const char* name;
        std::vector<UsbDeviceId> ids;
        UsbResult openResult; // of the panel on the bus
        std::vector<std::string> parts; // of the status text
    };
    // The ids decide the first two cases: with none configured, or with two that do not match
    // 1234:5678, the panel on the bus is not opened and its `openResult` does not matter. The last
    // case finds the panel and fails on the access result.
    const Case cases[] = {
        {"none configured", {}, UsbResult::Success,
         {"未设置面板的USB标识：请在", "lib/transfer.ini", "中设置usb_ids，或设置环境变量KQ_TRANSFER_USB_IDS"}},
        {"none found", {{0x1234, 0x0001}, {0x1234, 0x0002}}, UsbResult::Success,
         {"未找到面板（USB标识1234:0001,1234:0002）"}},
        {"access denied", {panelId}, UsbResult::Access,
         {"无权访问面板1234:5678（总线3，地址9）：请在udev规则transfer/udev/70-kqconfig-panel.rules",
          "/etc/udev/rules.d/", "udevadm control --reload-rules && udevadm trigger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bus = std::make_shared<FakeUsbBackend>();
        const size_t device = bus->AddDevice(FakeUsbBackend::PanelDevice(panelId.vendorId, panelId.productId, 3, 9));
        bus->DeviceAt(device).openResult = c.openResult;
        LinkFactory factory = [&](const CLinkParams&) -> std::unique_ptr<CLink> {
            return std::make_unique<CUsbLink>(bus, c.ids);
        };
        RecordingView usbView;
        usbView.openLinks = &openLinks;
        CDownloadProcedure procedure(usbView, clock, factory);
        // No package path is set, and the error is still the link's, which shows that the link is
        // opened before the package is read.
        DownloadInputs inputs;
        inputs.linkParams.m_nLinkType = kLinkTypeUsb;
        EXPECT_FALSE(procedure.Download(inputs));
        EXPECT_EQ(usbView.errors, Texts{"通信启动失败！"});
        // LastStatus is used rather than `barStatus`, because the reason arrives through the base
        // view and is kept out of the bar text.
        const std::string status = usbView.LastStatus();
        for (const std::string& part : c.parts)
            EXPECT_NE(status.find(part), std::string::npos) << status << "\n lacks: " << part;
    }

    // A link type without a link says so too.
    LinkFactory none = [](const CLinkParams&) -> std::unique_ptr<CLink> { return nullptr; };
    RecordingView noneView;
    noneView.openLinks = &openLinks;
    CDownloadProcedure procedure(noneView, clock, none);
    DownloadInputs inputs;
    // The factory returns null for this type, so there is no link to ask for an error and the text
    // names the type instead.
    inputs.linkParams.m_nLinkType = 7;
    EXPECT_FALSE(procedure.Download(inputs));
    EXPECT_EQ(noneView.LastStatus(), "没有连接类型7的连接");
}

// The model is known only from the reply to command 1, so that one request is sent and nothing
// after it.
TEST_F(Download, UnknownModel)
{
    panel.model = 3;
    EXPECT_FALSE(Run(PackageSpec()));
    EXPECT_EQ(view.errors, Texts{"未知文本硬件型号!"});
    EXPECT_EQ(Codes(), CodeList{1});
}

// An empty path ends the same way as a missing file. Both runs share one view, so the second adds
// its message to the first.
TEST_F(Download, MissingPackageIsReportedOnceBeforeAnyCommand)
{
    EXPECT_FALSE(RunPath(folder.Text("missing.qw")));
    EXPECT_EQ(view.errors, Texts{"打开文件失败！"});
    EXPECT_TRUE(panel.Requests().empty());
    EXPECT_FALSE(RunPath(CString()));
    EXPECT_EQ(view.errors, (Texts{"打开文件失败！", "打开文件失败！"}));
}

TEST_F(Download, DamagedPackagesAreRefusedBeforeAnyCommand)
{
    struct Case {
        const char* name;
        // Byte offset in a format 2 package where four bytes are overwritten: 20 and 24 are offset
        // and length of the user data, 64 the length of the first firmware, 100 and 104 the driver
        // count and the table's offset.
        size_t at;
        uint32_t value;
        const char* reason;
    };
    // The message box keeps its one text; the status line says why.
    const Case cases[] = {
        {"bad magic", 0, 0x41414141, "不是下载包"},
        {"unknown format", 16, 3, "未知的下载包格式3"},
        {"absurd driver count", 100, 0x80000000u, "驱动条目数2147483648无效"},
        {"driver table outside", 104, 0x10000, "驱动表超出文件范围"},
        {"user data outside", 20, 0xFFFFFF00u, "下载包的一部分超出文件范围"},
        {"empty user data", 24, 0, "下载包中没有用户数据"},
        {"firmware outside", 64, 0x100000, "下载包的一部分超出文件范围"},
    };
    for (const Case& c : cases) {
        PackageSpec spec;
        spec.firmware1 = PackageSpec::Pattern(200, 7);
        Bytes bytes = BuildPackage(spec);
        PutU32(bytes, c.at, c.value);
        std::ofstream(folder.Path() / "bad.qw", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The view is shared by the cases, so old messages are cleared; LastStatus needs no reset,
        // as it looks from the end.
        view.errors.clear();
        EXPECT_FALSE(RunPath(folder.Text("bad.qw"))) << c.name;
        EXPECT_EQ(view.errors, Texts{"下载包文件版本不符！"}) << c.name;
        EXPECT_EQ(view.LastStatus(), c.reason) << c.name;
        EXPECT_TRUE(panel.Requests().empty()) << c.name;
    }
}

// 56 * 65535 + 4 = 3669964 bytes need 65536 blocks of 56, one more than allowed. Version 1 is
// older than the panel's, so this firmware would not even be sent, but the package is refused all
// the same.
TEST_F(Download, PartTooLargeForSixteenBitBlockIndexesIsRefusedBeforeAnyCommand)
{
    PackageSpec spec;
    spec.firmware1 = Bytes(56 * 65535 + 4, 1);
    spec.version1 = 0x0001;
    EXPECT_FALSE(Run(spec));
    EXPECT_EQ(view.errors, Texts{"下载包文件版本不符！"});
    EXPECT_TRUE(panel.Requests().empty());
}

// 1000 bytes make 18 blocks, and the cancel comes with the third step. The check before the next
// block ends the download: three blocks were sent, the part is not closed with 18, command 5 does
// not follow, and no error is shown because the user asked for it.
TEST_F(Download, CancelStopsBetweenBlocksWithoutAMessage)
{
    PackageSpec spec;
    spec.userData = PackageSpec::Pattern(1000, 1);
    view.cancelAtStep = 3;
    EXPECT_FALSE(Run(spec));
    EXPECT_EQ(view.errors, Texts{});
    EXPECT_EQ(Count(17), 3);
    EXPECT_EQ(Count(18), 0);
    EXPECT_EQ(Count(5), 0);
}

} // namespace
