// The main dialog with its download worker, against the simulated panel:
// the path from the command line, the button while a download runs, the
// messages, and closing the window while the worker runs.
#include "Clock.h"
#include "FakeLink.h"
#include "FakePanel.h"
#include "FakeUsbBackend.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "PackageFormat.h"
#include "PercentProgressBar.h"
#include "QtText.h"
#include "TempFolder.h"
#include "TransferDlg.h"
#include "TransferIcon.h"
#include "UsbLink.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Drives the real dialog and its worker through button clicks, with a fake panel or a fake USB bus
// in place of the hardware and a recording sink in place of message boxes. A typical test writes a
// small package, hands the dialog a link factory, a clock and this mode constant, clicks the
// button and waits for `downloadFinished`. It then compares the bar, the reason label, the boxes
// shown and the parts the panel stored. The panel gets the same constant in `init()`, so both ends
// of the link agree. Passing a null clock makes the download wait in real time, which the closing
// tests need.
constexpr ModeConstant kConstant = {9, 8, 7, 6, 5, 4};

// Adds the bytes modulo 2^32; this is the checksum that goes into the last field of a package
// entry.
uint32_t Sum(const CByteArray& bytes)
{
    uint32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return sum;
}

// Gives each part its own repeatable pattern. Values wrap at 256: with seed 4, index 36 gives 4 +
// 252 = 256, stored as 0.
CByteArray Part(size_t size, uint8_t seed)
{
    CByteArray bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// User data of 100 bytes, two drivers and a firmware of the simulated
// panel's own version (0x0100).
QString WritePackage(const TempFolder& folder)
{
    // The sizes are tied to the fixed offsets below, so changing one means moving every part
    // behind it.
    const CByteArray userData = Part(100, 1), driver0 = Part(20, 2), driver1 = Part(8, 3), firmware = Part(64, 4);
    PackageHeader header;
    header.driverCount = 2;
    header.driverTableOffset = kPackageHeaderSize;
    // An entry is offset, length, version and sum. The header and the two driver entries must end
    // at byte 148, where the user data begins; its 100 bytes end at 248, the drivers at 268 and
    // 276, and the firmware at 340.
    header.userData = {148, 100, 0, Sum(userData)};
    header.firmware1 = {276, 64, 0x0100, Sum(firmware)};
    CByteArray bytes = EncodePackageHeader(header);
    AppendPackageEntry(bytes, {248, 20, 0, Sum(driver0)});
    AppendPackageEntry(bytes, {268, 8, 0, Sum(driver1)});
    // The parts are appended in the order of their offsets, with no gaps between them.
    for (const CByteArray* part : {&userData, &driver0, &driver1, &firmware})
        bytes.insert(bytes.end(), part->begin(), part->end());
    const std::string path = folder.Text("demo.qw").ToUtf8();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return QString::fromStdString(path);
}

// A package of user data alone, `length` zero bytes: the header written by
// hand, the zeros left to the file system as a hole.
QString WriteZeroPackage(const TempFolder& folder, uint32_t length)
{
    PackageHeader header;
    header.driverTableOffset = kPackageHeaderSize;
    // The sum can be 0 because the data is nothing but zero bytes. No driver entry is written, so
    // the data follows the header at once.
    header.userData = {kPackageHeaderSize, length, 0, 0};
    const CByteArray bytes = EncodePackageHeader(header);
    const std::string path = folder.Text("huge.qw").ToUtf8();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Growing the file fills the new range with zeros. The stream above is a temporary and has
    // closed by now, so the header is already in the file.
    std::filesystem::resize_file(path, kPackageHeaderSize + length);
    return QString::fromStdString(path);
}

// Lists the part types in the order the panel stored them, over all downloads since `init()`, so a
// test can check both what was sent and in which order.
std::vector<int> StoredTypes(const FakePanel& panel)
{
    std::vector<int> types;
    for (const FakePanel::Part& part : panel.StoredParts())
        types.push_back(part.type);
    return types;
}

// A message sink that runs an action while its box would be open.
class ActingMessageSink : public IMessageSink {
public:
    std::function<void()> action;
    int shown = 0;
    // Runs the action before giving the answer, which puts it at the moment when the caller is
    // still waiting for the box. An empty action is skipped, since calling an empty
    // `std::function` throws.
    MessageAnswer Show(const CString&, MessageButtons, MessageIcon, const CString&) override
    {
        ++shown;
        if (action)
            action();
        return MessageAnswer::Ok;
    }
};

} // namespace

// The panel and the clocks are members because the dialogs work with them through the download
// environment, and as members they outlive every dialog, each of which is local to a test. In the
// tests the message sink is declared before the dialog, so it is still installed while the dialog
// is destroyed.
class TransferDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void commandLineShowsThePath();
    void packageIsCheckedWhenTheDialogOpens();
    void packageWithTooManyBlocksIsRefusedBeforeTheDownload();
    void selectButtonTakesTheChosenPackage();
    void downloadRunsOnTheWorkerWithTheButtonDisabled();
    void failureShowsItsMessageBox();
    void failureAfterTheWaitSaysWhyAndStopsWaiting();
    void failureAfterASuccessShowsTheFailure();
    void windowShrinksBackWhenTheReasonClears();
    void closingDuringADownloadStopsTheWorker();
    void closingDuringAnUnansweredReadReturnsAtOnce();
    void closingWhileAMessageBoxWaits();

private:
    FakePanel m_panel;
    ManualClock m_clock;
    ManualClock m_linkClock;
};

// Qt Test calls this before each test function. Without it, stored parts, recorded requests and a
// changed run mode would carry over from one test to the next.
void TransferDlgTest::init()
{
    m_panel = FakePanel();
    m_panel.modeConstant = kConstant;
    m_clock = ManualClock();
    m_linkClock = ManualClock();
}

void TransferDlgTest::commandLineShowsThePath()
{
    const QString path = QStringLiteral("/tmp/下载/demo.qw");
    CTransferDlg started({"KQconfigLoader", "-D", "-f", path});
    QCOMPARE(started.PathEdit()->text(), path);
    QVERIFY(!started.IsDownloading());
    QVERIFY(started.DownloadButton()->isEnabled());
    QCOMPARE(started.windowTitle(), QStringLiteral("QW7400Transfer"));
    QCOMPARE(started.DownloadButton()->text(), QStringLiteral("下载工程"));
    QCOMPARE(started.ForceUpdateBox()->text(), QStringLiteral("强制更新GUI"));
    QVERIFY(!started.ForceUpdateBox()->isChecked());

    // Only three entries, so the parser gives no path and the edit stays empty.
    CTransferDlg short_({"KQconfigLoader", "-f", path});
    QCOMPARE(short_.PathEdit()->text(), QString());

    // Its own icon: an arrow going down into a panel with a green screen.
    const QIcon icon = started.windowIcon();
    QVERIFY(!icon.isNull());
    // The sample points are given on a 64 by 64 grid and scaled with integer division. At size 16
    // the shaft is read at (8, 2) and the screen at (12, 13).
    for (int size : {16, 32, 64}) {
        // A fixed format with plain alpha makes the exact colour comparisons independent of the
        // platform's pixmap format.
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(image.pixelColor(size * 32 / 64, size * 10 / 64), QColor(30, 110, 200)); // the arrow's shaft
        QCOMPARE(image.pixelColor(size * 50 / 64, size * 52 / 64), QColor(84, 188, 13)); // the screen
    }
    // These pictures are for looking at; the test fails only if they cannot be written to the
    // build folder.
    QVERIFY(DrawTransferIcon(128).save(QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + "/KQconfigLoader-icon.png"));
    QVERIFY(started.grab().save(QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + "/KQconfigLoader-dialog.png"));
}

void TransferDlgTest::packageIsCheckedWhenTheDialogOpens()
{
    TempFolder folder;
    const QString good = WritePackage(folder);
    const QString foreign = QString::fromStdString(folder.Text("foreign.qw").ToUtf8());
    std::ofstream(foreign.toStdString()) << "not a package at all, just some text";
    const QString missing = QString::fromStdString(folder.Text("missing.qw").ToUtf8());
    struct Case {
        QStringList arguments;
        QString status; // empty: nothing is wrong
    };
    // Having no path at all is not an error when the dialog opens, while an unreadable or foreign
    // file is reported together with its full path.
    const Case cases[] = {
        {{"KQconfigLoader", "-D", "-f", good}, QString()},
        {{"KQconfigLoader"}, QString()},
        {{"KQconfigLoader", "-D", "-f", foreign}, foreign + ": 不是下载包"},
        {{"KQconfigLoader", "-D", "-f", missing}, "无法打开文件“" + missing + "”：文件或文件夹不存在"},
    };
    for (const Case& c : cases) {
        CTransferDlg dialog(c.arguments);
        // The check has run by the time the constructor returns. Its result goes to the label and
        // the tooltip, and the bar's own text stays empty because no download has run yet.
        QCOMPARE(dialog.ReasonLabel()->text(), c.status);
        QCOMPARE(dialog.ProgressBar()->toolTip(), c.status);
        QCOMPARE(dialog.ProgressBar()->GetWindowText(), QString());
        // Nothing was sent and the download can still be started.
        QVERIFY(!dialog.IsDownloading());
        QVERIFY(dialog.DownloadButton()->isEnabled());
        if (c.arguments.contains(foreign)) {
            // `isVisible()` is true only when the window itself is shown, so the dialog has to be
            // shown before the label can be checked.
            dialog.show();
            QVERIFY(dialog.ReasonLabel()->isVisible());
            QVERIFY(dialog.grab().save(QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + "/transfer_bad_package.png"));
        }
    }
}

void TransferDlgTest::packageWithTooManyBlocksIsRefusedBeforeTheDownload()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    // On the USB link a block carries 56 bytes: one block more than 16-bit
    // indexes number.
    const QString huge = WriteZeroPackage(folder, 56 * 65535 + 4);
    // 56 * 65535 + 4 is 3669964 bytes: 65535 full blocks and one of 4 bytes, which makes 65536.
    const QString reason =
        huge + QStringLiteral(": 下载包中的用户数据有3669964字节，按每块56字节需要65536个数据块，超过了65535个");
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", huge});
    QCOMPARE(dialog.ReasonLabel()->text(), reason);
    QVERIFY(dialog.DownloadButton()->isEnabled());

    // The download refuses it by the same rule, before any command.
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);
    // The spy is connected before the click so that the end of the download cannot be missed.
    dialog.DownloadButton()->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(sink.Records().size(), size_t{1});
    QCOMPARE(sink.Records()[0].text, CString(u"下载包文件版本不符！"));
    // The opening check puts the path and ": " in front of the reason and the download does not,
    // so the path's length plus 2 characters are cut off.
    QCOMPARE(dialog.ReasonLabel()->text(), reason.mid(huge.size() + 2));
    // The refusal came before the panel received a single request.
    QVERIFY(m_panel.Requests().empty());

    // With the last block full the package passes the check.
    CTransferDlg fitting({"KQconfigLoader", "-D", "-f", WriteZeroPackage(folder, 56 * 65535)});
    // 56 * 65535 is 3669960 bytes, exactly 65535 blocks, the largest count allowed.
    QCOMPARE(fitting.ReasonLabel()->text(), QString());
}

void TransferDlgTest::selectButtonTakesTheChosenPackage()
{
    TempFolder folder;
    const QString good = WritePackage(folder);
    const QString foreign = QString::fromStdString(folder.Text("foreign.qw").ToUtf8());
    std::ofstream(foreign.toStdString()) << "not a package";
    CScriptedFileDialogs chooser;
    ScopedFileDialogs installed(chooser);
    // The answers are used up in this order, one for each click below, with the cancel last.
    chooser.QueueAnswer(FromQString(good));
    chooser.QueueAnswer(FromQString(foreign));
    chooser.QueueCancel();

    CTransferDlg dialog({"KQconfigLoader"});
    QPushButton* select = nullptr;
    // The button is found by its label, so a changed label makes the check below fail instead of
    // clicking something else.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("选择工程"))
            select = button;
    QVERIFY(select);

    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(dialog.PathEdit()->text(), good);
    QCOMPARE(dialog.ReasonLabel()->text(), QString());

    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(dialog.PathEdit()->text(), foreign);
    // Choosing a file runs the same check as opening the dialog, and a bad package's path is still
    // taken into the edit.
    QCOMPARE(dialog.ReasonLabel()->text(), foreign + ": 不是下载包");

    // Cancel keeps the path and its status.
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(dialog.PathEdit()->text(), foreign);
    QCOMPARE(dialog.ReasonLabel()->text(), foreign + ": 不是下载包");

    const std::vector<FileDialogRequest>& asked = chooser.Requests();
    QCOMPARE(asked.size(), size_t{3});
    for (const FileDialogRequest& request : asked) {
        QVERIFY(request.kind == FileDialogRequest::Kind::Open);
        QCOMPARE(ToQString(request.filter), QStringLiteral("User Data Files|*.qw;*.QW||"));
    }
    // Each chooser starts at the path shown.
    QCOMPARE(ToQString(asked[0].initialPath), QString());
    QCOMPARE(ToQString(asked[1].initialPath), good);
    // The third request starts at the bad package, because its path was kept when it was chosen.
    QCOMPARE(ToQString(asked[2].initialPath), foreign);
}

void TransferDlgTest::downloadRunsOnTheWorkerWithTheButtonDisabled()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", WritePackage(folder)});
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);

    dialog.DownloadButton()->click();
    // No event loop has run since the click, so the click handler itself must disable the button.
    // Doing it later would leave room for a second click to start another download.
    QVERIFY(!dialog.DownloadButton()->isEnabled());
    QVERIFY(finished.wait(30000));
    // `takeFirst()` also empties the spy, so the next download's result is again the first entry.
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QVERIFY(dialog.DownloadButton()->isEnabled());
    QVERIFY(!dialog.IsDownloading());
    // Drivers are counted from 0 in this text, so (1) is the second and last one.
    QCOMPARE(dialog.ProgressBar()->GetWindowText(), QStringLiteral("烧写驱动(1)成功！"));
    // Type 1, the firmware, is absent because the package carries the version the panel already
    // has. The three others are the user data and the two drivers.
    QCOMPARE(StoredTypes(m_panel), (std::vector<int>{2, 3, 4}));
    QVERIFY(sink.Records().empty());

    // Again, with the check box: the firmware goes first.
    dialog.ForceUpdateBox()->setChecked(true);
    dialog.DownloadButton()->click();
    QVERIFY(!dialog.DownloadButton()->isEnabled());
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    // The panel's list keeps growing: the first three entries are from the first download, and the
    // forced one adds four, starting with the firmware.
    QCOMPARE(StoredTypes(m_panel), (std::vector<int>{2, 3, 4, 1, 2, 3, 4}));
    QVERIFY(dialog.DownloadButton()->isEnabled());
    QVERIFY(sink.Records().empty());
}

void TransferDlgTest::failureShowsItsMessageBox()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CTransferDlg dialog({});
    // The path is set in the edit after the dialog was built, which shows that the download takes
    // it from there and not from the command line.
    dialog.PathEdit()->setText(WritePackage(folder));
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);

    // Only the next attempt to open the link fails; the later downloads in this test find a
    // working link again.
    m_panel.FailNextOpens(1);
    dialog.DownloadButton()->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(sink.Records().size(), size_t{1});
    QCOMPARE(sink.Records()[0].text, CString(u"通信启动失败！"));
    QCOMPARE(sink.Records()[0].caption, CString(u"QW7400Transfer"));
    QVERIFY(sink.Records()[0].icon == MessageIcon::Error);
    QVERIFY(dialog.DownloadButton()->isEnabled());

    // An empty path is only noticed by the download.
    dialog.PathEdit()->clear();
    dialog.DownloadButton()->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(sink.Records().back().text, CString(u"打开文件失败！"));
    // Why, in full on the line below the bar; the bar keeps the status.
    QVERIFY(!dialog.ReasonLabel()->text().isEmpty());
    // The tooltip repeats the whole reason, while the bar's text must not contain it.
    QCOMPARE(dialog.ProgressBar()->toolTip(), dialog.ReasonLabel()->text());
    QVERIFY(!dialog.ProgressBar()->GetWindowText().contains(dialog.ReasonLabel()->text()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.ReasonLabel()->isVisible());
    // At the window's own width the whole reason shows, and the bar keeps
    // its height.
    QCOMPARE(dialog.width(), 420);
    // `heightForWidth()` is the height the wrapped text needs at the current width; a lower label
    // would cut off its last lines.
    QVERIFY(dialog.ReasonLabel()->height() >= dialog.ReasonLabel()->heightForWidth(dialog.ReasonLabel()->width()));
    QVERIFY(dialog.ProgressBar()->height() >= dialog.ProgressBar()->minimumSizeHint().height());
    QVERIFY(dialog.grab().save(QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + "/transfer_failure_reason.png"));
    // A new download starts without the old reason.
    dialog.PathEdit()->setText(WritePackage(folder));
    dialog.DownloadButton()->click();
    // Read straight after the click, before any event is handled, so the old reason must be
    // cleared by the start of the download and not by its result.
    QCOMPARE(dialog.ReasonLabel()->text(), QString());
    QVERIFY(!dialog.ReasonLabel()->isVisible());
    // Lets the last download run to its end before the test leaves.
    QVERIFY(finished.wait(30000));
}

void TransferDlgTest::failureAfterTheWaitSaysWhyAndStopsWaiting()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    // The panel stays in its boot loader after its new firmware.
    m_panel.runModeAfterFirmware = 0;
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", WritePackage(folder)});
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    // The package's firmware has the panel's own version, so without forcing it would not be sent
    // and the reconnect would not take place.
    dialog.ForceUpdateBox()->setChecked(true);
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);

    dialog.DownloadButton()->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    // Only the firmware was stored: with run mode 0 after the reconnect, the download stops before
    // the user data and the drivers.
    QCOMPARE(StoredTypes(m_panel), std::vector<int>{1});
    QCOMPARE(sink.Records().size(), size_t{1});
    QCOMPARE(sink.Records()[0].text, CString(u"设备连接错误，请重启设备！"));
    QCOMPARE(dialog.ReasonLabel()->text(), QStringLiteral("写入GUI并重新连接后，面板仍停在引导程序中（运行模式0）"));
    // The waiting text must not remain in the bar after the failure; it gives way to the text of
    // the message box.
    QCOMPARE(dialog.ProgressBar()->GetWindowText(), QStringLiteral("设备连接错误，请重启设备！"));
}

void TransferDlgTest::failureAfterASuccessShowsTheFailure()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    const QString good = WritePackage(folder);
    const QString foreign = QString::fromStdString(folder.Text("foreign.qw").ToUtf8());
    std::ofstream(foreign.toStdString()) << "not a package";
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", good});
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);
    CPercentProgressBar* bar = dialog.ProgressBar();

    struct Step {
        const char* name;
        QString path;
        int failingOpens;
        bool ok;
        QString bar;     // what the bar says when the download has ended
        CString message; // empty: no box
    };
    // The order matters: each failure follows a success and a success follows a failure, so text
    // left over from the step before would show up as a wrong bar, box or label.
    const Step steps[] = {
        {"success", good, 0, true, QStringLiteral("烧写驱动(1)成功！"), CString()},
        {"no link", good, 1, false, QStringLiteral("通信启动失败！"), CString(u"通信启动失败！")},
        {"success again", good, 0, true, QStringLiteral("烧写驱动(1)成功！"), CString()},
        {"bad package", foreign, 0, false, QStringLiteral("下载包文件版本不符！"), CString(u"下载包文件版本不符！")},
    };
    for (const Step& step : steps) {
        // Counted before the click, so that each step is judged only by the box it adds itself.
        const size_t boxes = sink.Records().size();
        dialog.PathEdit()->setText(step.path);
        m_panel.FailNextOpens(step.failingOpens);
        // The three checks after this run before the event loop does, so they see the state the
        // click left and not the worker's first progress.
        dialog.DownloadButton()->click();
        // The bar starts empty: nothing of the last download stays in it.
        QCOMPARE(bar->GetWindowText(), QString());
        QCOMPARE(bar->GetPos(), 0);
        QCOMPARE(bar->DisplayText(), QString());
        QVERIFY2(finished.wait(30000), step.name);
        QCOMPARE(finished.takeFirst().at(0).toBool(), step.ok);
        QCOMPARE(bar->GetWindowText(), step.bar);
        QCOMPARE(bar->DisplayText(), step.bar);
        QCOMPARE(sink.Records().size(), boxes + (step.message.IsEmpty() ? 0 : 1));
        if (!step.message.IsEmpty())
            QCOMPARE(sink.Records().back().text, step.message);
        // The dialog is not shown in this test, so `isVisible()` would be false in every step;
        // `isHidden()` tells whether the label itself was hidden.
        QCOMPARE(dialog.ReasonLabel()->isHidden(), step.ok);
    }
}

void TransferDlgTest::windowShrinksBackWhenTheReasonClears()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    const QString good = WritePackage(folder);
    // A long name: its reason takes more than one line at the window's width.
    const QString foreign = QString::fromStdString(
        folder.Text("这个文件不是下载包而只是一个名字很长的文本文件_这个文件不是下载包而只是一个名字很长的文本文件.qw")
            .ToUtf8());
    std::ofstream(foreign.toStdString()) << "not a package";
    CScriptedFileDialogs chooser;
    ScopedFileDialogs installed(chooser);

    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", good});
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    QSignalSpy finished(&dialog, &CTransferDlg::downloadFinished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The size with no reason shown is the reference that every later step has to return to
    // exactly.
    const QSize plain = dialog.size();
    const int barHeight = dialog.ProgressBar()->height();
    QVERIFY(dialog.ReasonLabel()->isHidden());
    const int lineHeight = dialog.ReasonLabel()->fontMetrics().height();

    QPushButton* select = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("选择工程"))
            select = button;
    QVERIFY(select);
    // A failed `QCOMPARE` or `QVERIFY` in a lambda leaves only the lambda. The test body therefore
    // asks `currentTestFailed()` before it goes on.
    const auto choose = [&](const QString& path) {
        chooser.QueueAnswer(FromQString(path));
        QTest::mouseClick(select, Qt::LeftButton);
        QCOMPARE(dialog.PathEdit()->text(), path);
    };
    // The window has to grow by at least the two lines of text. If it did not, the layout would
    // take the room from the bar, which the last check rules out.
    const auto grown = [&] {
        QVERIFY(dialog.ReasonLabel()->isVisible());
        QVERIFY2(dialog.ReasonLabel()->height() >= 2 * lineHeight, "the reason takes two lines");
        QVERIFY(dialog.height() >= plain.height() + 2 * lineHeight);
        QCOMPARE(dialog.ProgressBar()->height(), barHeight);
    };
    // Compares the whole size, not just the height, and does so without waiting, so the window
    // must already have shrunk when the click returns.
    const auto plainAgain = [&] {
        QVERIFY(dialog.ReasonLabel()->isHidden());
        QCOMPARE(dialog.size(), plain);
        QCOMPARE(dialog.ProgressBar()->height(), barHeight);
    };

    // The checks run in lambdas: stop at the first that failed.
    // A good package chosen after a bad one.
    choose(foreign);
    grown();
    choose(good);
    plainAgain();
    if (QTest::currentTestFailed())
        return;
    // A new download after a bad package.
    choose(foreign);
    grown();
    // The path is written into the edit directly, so that the download is what has to clear the
    // reason and not another choice in the file dialog.
    dialog.PathEdit()->setText(good);
    dialog.DownloadButton()->click();
    plainAgain();
    if (QTest::currentTestFailed())
        return;
    // `wait()` looks for a further signal and does not count one already recorded, so it is called
    // only while the spy is still empty.
    if (finished.isEmpty())
        QVERIFY(finished.wait(30000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    // Checked again after the end, since a successful download must not bring the reason or the
    // extra height back.
    plainAgain();
    QVERIFY(dialog.grab().save(QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + "/transfer_reason_cleared.png"));
}

void TransferDlgTest::closingDuringADownloadStopsTheWorker()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    // A panel in its boot loader: after the firmware the download waits
    // seconds on the real clock for the panel to come back.
    m_panel.runMode = 0;
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", WritePackage(folder)});
    // The null clock stands for the real one. With the manual clock there would be no real wait
    // for the closing to interrupt.
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), nullptr, kConstant});
    dialog.show();

    dialog.DownloadButton()->click();
    // This text shows that the worker has reached its wait; closing earlier would test a different
    // moment of the download.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.ProgressBar()->GetWindowText(), QStringLiteral("设备连接，请稍候..."), 20000);
    QVERIFY(dialog.IsDownloading());
    QElapsedTimer timer;
    timer.start();
    dialog.close();
    // The wait of 3000 ms was cut short.
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!dialog.isVisible());
    // The worker has ended by the time `close()` returns, without a message box, and the button is
    // ready for use again.
    QVERIFY(!dialog.IsDownloading());
    QVERIFY(dialog.DownloadButton()->isEnabled());
    QVERIFY(sink.Records().empty());
    // The firmware had arrived before the wait, and nothing was sent after the closing.
    QCOMPARE(StoredTypes(m_panel), std::vector<int>{1});
    // What the stopped worker still had queued does no harm.
    QTest::qWait(50);
}

void TransferDlgTest::closingDuringAnUnansweredReadReturnsAtOnce()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    // The USB link to a device that takes the request and never answers:
    // the read waits its 2000 ms on the real clock.
    const UsbDeviceId id{0x1234, 0x5678};
    // The bus is shared between the test and the link the factory makes, so it can still be asked
    // for its waiting reads after the link is gone.
    auto bus = std::make_shared<FakeUsbBackend>();
    const size_t device = bus->AddDevice(FakeUsbBackend::PanelDevice(id.vendorId, id.productId, 1, 4));
    // Makes an unanswered read block for its timeout, as a silent device would, which gives the
    // closing something to interrupt.
    bus->DeviceAt(device).unansweredReadsWait = true;
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", WritePackage(folder)});
    dialog.SetDownloadEnvironment(
        {[bus, id](const CLinkParams&) { return std::make_unique<CUsbLink>(bus, std::vector<UsbDeviceId>{id}); },
         nullptr, kConstant});
    dialog.show();

    dialog.DownloadButton()->click();
    // The worker is now inside the read, so the closing below meets a blocked call and not the gap
    // between two.
    QTRY_COMPARE_WITH_TIMEOUT(bus->WaitingReads(), 1, 20000);
    QElapsedTimer timer;
    timer.start();
    dialog.close();
    // Far below the read's 2000 ms, so simply waiting for the timeout cannot pass.
    QVERIFY2(timer.elapsed() < 300, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.IsDownloading());
    // The read itself has returned; it was not left behind on the bus by a worker that went away.
    QCOMPARE(bus->WaitingReads(), 0);
    QVERIFY(sink.Records().empty());
    // Lets queued events arrive while the dialog still exists.
    QTest::qWait(50);
}

// The dialog is closed from inside `Show()`, before the box has given its answer. Closing must
// therefore not wait for a worker that is itself waiting for that answer, or neither would ever go
// on.
void TransferDlgTest::closingWhileAMessageBoxWaits()
{
    TempFolder folder;
    ActingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CTransferDlg dialog({"KQconfigLoader", "-D", "-f", WritePackage(folder)});
    dialog.SetDownloadEnvironment({FakeLinkFactory(m_panel, m_linkClock), &m_clock, kConstant});
    dialog.show();
    // The window is closed while the worker waits for the box.
    sink.action = [&dialog] { dialog.close(); };

    // The failed open is simply the quickest way to make the worker ask for a box.
    m_panel.FailNextOpens(1);
    dialog.DownloadButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    // One box for the failure, and none added by the closing.
    QCOMPARE(sink.shown, 1);
    QVERIFY(!dialog.IsDownloading());
}

// Widgets need the full application object, so the variant without a GUI would not do here.
QTEST_MAIN(TransferDlgTest)
#include "TransferDlgTest.moc"
