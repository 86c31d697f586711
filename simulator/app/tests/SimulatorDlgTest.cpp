// QWGui's window, offscreen: the start-up with the sample project's image
// and a shipped skin, the LCD in the skin (grabbed into a PNG in the build
// folder), clicks on keys, the window drag, the wheel, the ways to close,
// a skin that cannot be used, an image that cannot be used, and the
// program itself.
#include "AudioBeeper.h"
#include "Clock.h"
#include "CommPort.h"
#include "DataEntry.h"
#include "ImageBytes.h"
#include "KeyRouting.h"
#include "KeyScanner.h"
#include "LcdDevice.h"
#include "LcdPicture.h"
#include "Messages.h"
#include "PanelMemory.h"
#include "Platform.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SimulatorDlg.h"
#include "SimulatorIcon.h"
#include "StatusLine.h"
#include "TempFolder.h"
#include "TickCounter.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Stands in for the data entry as the key scanner's consumer and records
// every key event the scanner routes; it takes them, so the sample's
// screen does not act on them.
class CKeyRecorder : public IKeyConsumer {
public:
    CKeyRecorder()
    {
        GetDataEntry(); // the runtime's entry first: it cannot register over this one
        GetKeyScanner().SetKeyConsumer(this);
    }
    ~CKeyRecorder() override { GetKeyScanner().SetKeyConsumer(nullptr); }
    bool OnKey(const PanelEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    bool IsActive() const override { return false; }
    bool IsTarget(int32_t) const override { return false; }
    bool TakeRedrawRequest() override { return false; }
    void StartFocusMode(int32_t) override {}
    bool ShowsFocusCursor(int32_t) const override { return false; }

    std::vector<PanelEvent> events;
};

void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Counts the beeps instead of sounding them.
class CRecordingBeeper : public IBeeper {
public:
    void Beep(unsigned frequencyHz, unsigned milliseconds) override { beeps.emplace_back(frequencyHz, milliseconds); }
    std::vector<std::pair<unsigned, unsigned>> beeps;
};

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Writes a copy of the image at `from` whose PLC registers ask for 0
// units, as a damaged or hand-made image may: those the port reads
// continuously (the screen-switch register, the alarms' registers and the
// transfers' triggers) and those of the screens' elements. With nothing
// to poll on a screen, the port has only the empty reads. Returns how
// many records it changed.
int WriteImageWithEmptyRequests(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> registers; // offsets of 12-byte register records
    {
        CRuntime runtime;
        CProjectImage& image = GetProjectImage();
        image.SetPath(from);
        if (!image.Load())
            return 0;
        if (const uint8_t* settings = image.GetSettingsBlock())
            if (const uint32_t control = LoadU32(settings + 48); control && control + 4 < bytes.size())
                for (uint32_t i = 0; i < bytes[control]; ++i)
                    registers.push_back(control + 4 + 12 * i);
        if (const uint32_t alarms = image.GetAlarmsOffset())
            for (uint32_t i = 0, n = LoadU32(&bytes[alarms]); i < n && n < 256; ++i)
                if (const uint32_t record = LoadU32(&bytes[alarms + 12 + 4 * i]))
                    registers.push_back(record + 16);
        if (const uint32_t transfers = image.GetTransfersOffset())
            for (uint32_t i = 0, n = LoadU32(&bytes[transfers]); i < n && n < 256; ++i)
                if (const uint32_t record = LoadU32(&bytes[transfers + 4 + 4 * i]))
                    registers.push_back(record + 28);
        // Screen: a 16-byte header, u16, u16 element count, the elements'
        // offsets. Element: its rectangle, a word whose byte 0 counts its
        // register records (1 or 2), the records.
        if (const uint32_t screens = image.GetScreensOffset())
            for (uint32_t i = 0, n = LoadU32(&bytes[screens]); i < n && n < 1024; ++i) {
                const uint32_t screen = LoadU32(&bytes[screens + 4 + 4 * i]);
                if (!screen || screen + 20 > bytes.size())
                    continue;
                for (uint32_t e = 0, elements = LoadU16(&bytes[screen + 18]); e < elements && e < 64; ++e) {
                    const uint32_t element = LoadU32(&bytes[screen + 20 + 4 * e]);
                    if (!element || element + 8 > bytes.size())
                        continue;
                    const uint8_t count = bytes[element + 4];
                    for (uint32_t r = 0; (count == 1 || count == 2) && r < count; ++r)
                        registers.push_back(element + 8 + 12 * r);
                }
            }
    }
    int changed = 0;
    for (const uint32_t at : registers) {
        // Port byte 255 is a panel register, read directly and never queued.
        if (at + 12 > bytes.size() || bytes[at + 2] == 255)
            continue;
        bytes[at + 6] = 0;
        bytes[at + 7] = 0;
        ++changed;
    }
    std::ofstream(to, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return changed;
}

// One runtime with synchronous ports on a manual clock, and a dialog on it
// whose timers stay off: the test makes the ticks and passes. The buzzer is
// recorded unless the window is to install its own.
struct Session {
    CRuntime runtime;
    RecordingMessageSink messages;
    ScopedMessageSink scopedSink{messages};
    std::shared_ptr<CRecordingBeeper> beeper;
    std::unique_ptr<CSimulatorDlg> dialog;
    std::optional<CKeyRecorder> keys;

    explicit Session(std::vector<std::string> args, bool recordBeeps = true)
    {
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(std::make_shared<ManualClock>());
        if (recordBeeps) {
            beeper = std::make_shared<CRecordingBeeper>();
            GetPanelMemory().SetBeeper(beeper);
        }
        dialog = std::make_unique<CSimulatorDlg>(std::move(args));
    }
    ~Session()
    {
        keys.reset();
        dialog.reset();
    }
    bool Init()
    {
        const bool ok = dialog->OnInitDialog();
        dialog->StopTimers();
        keys.emplace();
        return ok;
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            dialog->OnTimer();
            PumpPorts(8);
            dialog->OnKickIdle();
        }
    }
    // Runs passes until the key scanner has taken every change the window
    // queued; the key events that reached it, oldest first.
    std::vector<PanelEvent> TakeChanges()
    {
        while (GetKeyScanner().GetPendingCount() > 0)
            Run(1);
        return std::exchange(keys->events, {});
    }
};

} // namespace

class SimulatorDlgTest : public QObject {
    Q_OBJECT

private:
    std::string m_image;
    std::optional<std::string> m_home;

    std::vector<std::string> Args(const char* model = "1", const char* layout = "0", const char* skin = "jr5043.bmp",
                                  const std::string& image = {}) const
    {
        return {model, image.empty() ? m_image : image, layout, skin};
    }

private slots:
    void initTestCase()
    {
        // The sample project compiled as the editor would, by kqtool, into
        // the build folder.
        const std::string build = Env("KQ_BUILD_DIR");
        QVERIFY(!build.empty());
        const std::string folder = build + "/tests/qwgui";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(Env("KQ_SOURCE_DIR") + "/samples/demo.ZVX", folder + "/demo.ZVX",
                                   std::filesystem::copy_options::overwrite_existing);
        m_image = folder + "/demo.bin";
        std::filesystem::remove(m_image);
        const int status = QProcess::execute(QString::fromStdString(build + "/bin/kqtool"),
                                             {QStringLiteral("compile"), QString::fromStdString(folder + "/demo.ZVX"),
                                              QString::fromStdString(m_image)});
        QCOMPARE(status, 0);
        // The skins are found in lib/ of the program folder: the sources'.
        if (const char* home = std::getenv("KQCONFIG_HOME"))
            m_home = home;
        setenv("KQCONFIG_HOME", Env("KQ_SOURCE_DIR").c_str(), 1);
    }

    void cleanupTestCase()
    {
        if (m_home)
            setenv("KQCONFIG_HOME", m_home->c_str(), 1);
        else
            unsetenv("KQCONFIG_HOME");
    }

    void startScreenShowsInTheSkin()
    {
        Session session(Args());
        QVERIFY(session.Init());
        CSimulatorDlg& dialog = *session.dialog;
        QVERIFY(session.messages.Records().empty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.size(), QSize(720, 372));
        session.Run(20);

        const QImage grabbed = dialog.grab().toImage().convertToFormat(QImage::Format_RGB888);
        const QString png = QString::fromStdString(Env("KQ_BUILD_DIR") + "/QWGui-demo.png");
        QVERIFY(grabbed.save(png));
        QCOMPARE(grabbed.size(), QSize(720, 372));

        // The LCD, top-down at (93, 372 - 138 - 128), is what the runtime drew:
        // the start screen has lit pixels.
        const RgbImage lcd = RenderLcdPicture(GetLcdDevice());
        QCOMPARE(lcd.width, 384);
        int lit = 0;
        for (int y = 0; y < lcd.height; ++y)
            for (int x = 0; x < lcd.width; ++x) {
                const QRgb pixel = grabbed.pixel(93 + x, 106 + y);
                const uint32_t expected = lcd.Get(x, y);
                if (static_cast<uint32_t>(pixel & 0xFFFFFF) != expected)
                    QFAIL(qPrintable(QStringLiteral("LCD pixel %1,%2 differs").arg(x).arg(y)));
                lit += expected == 0x202020;
            }
        QVERIFY(lit > 100);
        // Outside the LCD the window shows the skin file.
        const CSkinBitmap& skin = dialog.GetSkin();
        for (QPoint point : {QPoint(10, 10), QPoint(600, 320), QPoint(621, 100), QPoint(92, 106), QPoint(300, 250)}) {
            const uint8_t* stored = skin.PixelAt(point.x(), 371 - point.y());
            QCOMPARE(grabbed.pixel(point) & 0xFFFFFF, qRgb(stored[2], stored[1], stored[0]) & 0xFFFFFF);
        }
        QVERIFY(!dialog.mask().isEmpty());
        QVERIFY(dialog.mask().contains(QPoint(360, 186)));
        QVERIFY(!dialog.mask().contains(QPoint(1, 1))); // the rounded corner is cut away
    }

    void clickOnEnterGivesOnePressAndOneRelease()
    {
        Session session(Args());
        QVERIFY(session.Init());
        CSimulatorDlg& dialog = *session.dialog;
        // Press and release both come before the next pass: neither is lost.
        QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(620, 320));
        QCOMPARE(GetKeyScanner().GetKeyState(), 0u);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseNone));
        const auto changes = session.TakeChanges();
        QCOMPARE(changes.size(), size_t{2});
        QCOMPARE(changes[0].kind, int(PanelEvent::kPress));
        QCOMPARE(changes[0].value, 7);
        QCOMPARE(changes[1].kind, int(PanelEvent::kRelease));
        QCOMPARE(changes[1].value, 7);
        // The press sounded the buzzer's one tone.
        QCOMPARE(session.beeper->beeps, (std::vector<std::pair<unsigned, unsigned>>{{1000, 100}}));
        session.Run(1);

        // Held: the word stays until the release.
        SendMouse(dialog, QEvent::MouseButtonPress, QPoint(573, 97), Qt::LeftButton, Qt::LeftButton); // "1"
        QCOMPARE(GetKeyScanner().GetKeyState(), 1u << 9);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseKey));
        session.Run(2);
        QCOMPARE(GetKeyScanner().GetKeyState(), 1u << 9);
        SendMouse(dialog, QEvent::MouseButtonRelease, QPoint(573, 97), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(GetKeyScanner().GetKeyState(), 0u);
        QCOMPARE(session.TakeChanges().size(), size_t{2});
    }

    void knobOfTheEncoderModelIsTheEnterKey()
    {
        Session session(Args("2", "1", "jr5043e.bmp"));
        QVERIFY(session.Init());
        QTest::mouseClick(session.dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(622, 178));
        const auto changes = session.TakeChanges();
        QCOMPARE(changes.size(), size_t{2});
        QCOMPARE(changes[0].value, 7);
        QCOMPARE(changes[1].value, 7);
    }

    void doubleClickOnAKeyHoldsItAgain()
    {
        Session session(Args());
        QVERIFY(session.Init());
        CSimulatorDlg& dialog = *session.dialog;
        const QPoint set(100, 320);
        SendMouse(dialog, QEvent::MouseButtonPress, set, Qt::LeftButton, Qt::LeftButton);
        SendMouse(dialog, QEvent::MouseButtonRelease, set, Qt::LeftButton, Qt::NoButton);
        SendMouse(dialog, QEvent::MouseButtonDblClick, set, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseKey));
        SendMouse(dialog, QEvent::MouseButtonRelease, set, Qt::LeftButton, Qt::NoButton);
        const auto changes = session.TakeChanges();
        // press, release, the double click's press, release
        QCOMPARE(changes.size(), size_t{4});
        for (const auto& change : changes)
            QCOMPARE(change.value, 1);
        QCOMPARE(changes[2].kind, int(PanelEvent::kPress));

        // A double click beside the keys neither holds a key nor drags.
        const QPoint start = dialog.pos();
        SendMouse(dialog, QEvent::MouseButtonDblClick, QPoint(30, 150), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseDrag));
        SendMouse(dialog, QEvent::MouseMove, QPoint(60, 150), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dialog.pos(), start);
        QVERIFY(session.TakeChanges().empty());
    }

    void clickBesideTheKeysDragsTheWindow()
    {
        Session session(Args());
        QVERIFY(session.Init());
        CSimulatorDlg& dialog = *session.dialog;
        const QPoint start = dialog.pos();
        SendMouse(dialog, QEvent::MouseButtonPress, QPoint(30, 150), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseDrag));
        QCOMPARE(GetKeyScanner().GetKeyState(), 0u);
        SendMouse(dialog, QEvent::MouseMove, QPoint(30 + 25, 150 + 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dialog.pos(), start + QPoint(25, 10));
        // The point under the cursor moved with the window.
        SendMouse(dialog, QEvent::MouseMove, QPoint(30 + 5, 150 - 3), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dialog.pos(), start + QPoint(30, 7));
        SendMouse(dialog, QEvent::MouseButtonRelease, QPoint(30, 150), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dialog.GetMouseMode(), int(CSimulatorDlg::kMouseNone));
        SendMouse(dialog, QEvent::MouseMove, QPoint(80, 150), Qt::NoButton, Qt::NoButton);
        QCOMPARE(dialog.pos(), start + QPoint(30, 7));
        QVERIFY(session.TakeChanges().empty());
    }

    void wheelStepsOnlyWithAnEncoder()
    {
        auto wheel = [](QWidget& widget, QPoint delta) {
            QWheelEvent event(QPointF(300, 100), QPointF(widget.mapToGlobal(QPoint(300, 100))), QPoint(), delta,
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&widget, &event);
        };
        {
            Session session(Args("2", "1", "jr5043e.bmp"));
            QVERIFY(session.Init());
            wheel(*session.dialog, QPoint(0, 120));
            wheel(*session.dialog, QPoint(0, 360));
            wheel(*session.dialog, QPoint(0, -15));
            wheel(*session.dialog, QPoint(40, 0)); // sideways: not the encoder
            wheel(*session.dialog, QPoint(0, 0));  // a touchpad gesture's start or end: no movement
            QCOMPARE(GetKeyScanner().GetWheelSteps(), 1);
        }
        {
            Session session(Args("1", "0", "jr5043.bmp"));
            QVERIFY(session.Init());
            wheel(*session.dialog, QPoint(0, 120));
            QCOMPARE(GetKeyScanner().GetWheelSteps(), 0);
        }
    }

    void keyboardClosesWithEnterEscapeOrSpace()
    {
        const struct {
            Qt::Key key;
            bool closes;
        } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, true},
                     {Qt::Key_Space, true},  {Qt::Key_A, false},    {Qt::Key_Up, false}};
        for (const auto& c : cases) {
            Session session(Args());
            QVERIFY(session.Init());
            QTest::keyClick(session.dialog.get(), c.key);
            QCOMPARE(session.dialog->IsExiting(), c.closes);
            QCOMPARE(session.dialog->isVisible(), !c.closes);
            // Passes after the close do nothing.
            session.Run(1);
        }
    }

    void closeFromTheMenu()
    {
        Session session(Args());
        QVERIFY(session.Init());
        QAction* close = nullptr;
        for (QAction* action : session.dialog->GetMenu()->actions())
            if (action->text() == QStringLiteral("&Close"))
                close = action;
        QVERIFY(close);
        QVERIFY(session.dialog->GetMenu()->actions().last()->text() == QStringLiteral("关于 Lumigui(&A)..."));
        close->trigger();
        QVERIFY(session.dialog->IsExiting());
        QVERIFY(!session.dialog->isVisible());
    }

    void unusableSkinShowsNoUserData()
    {
        TempFolder folder;
        std::ofstream(folder.Path() / "eight.bmp", std::ios::binary) << std::string(60, 'x');
        std::filesystem::create_directories(folder.Path() / "lib");
        std::filesystem::copy_file(Env("KQ_SOURCE_DIR") + "/lib/jr5043.bmp", folder.Path() / "lib/copy.bmp");
        // A skin of a good form but too small to hold the LCD.
        {
            std::vector<uint8_t> small(54 + 12 * 2, 0);
            small[0] = 'B';
            small[1] = 'M';
            small[10] = 54;
            small[14] = 40;
            small[18] = 4;
            small[22] = 2;
            small[26] = 1;
            small[28] = 24;
            std::ofstream(folder.Path() / "lib/small.bmp", std::ios::binary)
                .write(reinterpret_cast<const char*>(small.data()), static_cast<std::streamsize>(small.size()));
        }
        std::filesystem::copy_file(folder.Path() / "eight.bmp", folder.Path() / "lib/eight.bmp");
        setenv("KQCONFIG_HOME", folder.Path().c_str(), 1);
        for (const char* skin : {"missing.bmp", "eight.bmp", "small.bmp", "../lib/copy.bmp", "lib/copy.bmp"}) {
            Session session(Args("1", "0", skin));
            QVERIFY2(!session.Init(), skin);
            QCOMPARE(session.messages.Records().size(), size_t{1});
            QCOMPARE(session.messages.Records()[0].text.ToUtf8(), std::string("No User Data"));
            QVERIFY(!session.dialog->isVisible());
        }
        {
            Session session(Args("1", "0", "COPY.BMP"));
            QVERIFY(session.Init());
            QVERIFY(session.messages.Records().empty());
        }
        setenv("KQCONFIG_HOME", Env("KQ_SOURCE_DIR").c_str(), 1);
    }

    void missingImageStillRuns()
    {
        Session session({"1", "/nonexistent/none.bin", "0", "jr5043.bmp"});
        QVERIFY(session.Init());
        session.Run(5);
        QVERIFY(session.dialog->isVisible());
    }

    // A cut image is refused as a file that is not an image: the window
    // runs without it and the panel shows the configuration-invalid text;
    // the load error (the program's stderr line) names the file and both
    // lengths. A whole image runs, also with a byte sum patched by hand.
    void aCutImageIsRefusedAsAFileThatIsNoImage()
    {
        std::ifstream in(m_image, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(whole.size() > 2001);
        std::string longer = whole; // the length field states one byte more
        longer[12] = static_cast<char>(longer[12] + 1);
        QCOMPARE(LoadU32(reinterpret_cast<const uint8_t*>(longer.data()) + 12), uint32_t(whole.size() + 1));
        std::string patchedSum = whole;
        patchedSum[16] = static_cast<char>(patchedSum[16] ^ 1);
        struct Case {
            const char* name;
            std::string bytes;
            const char* error; // after the quoted path; null: the image runs
        };
        const std::string cut = "' is cut short: it holds ";
        const Case cases[] = {
            {"not an image", "not an image at all", "' is not a panel image (wrong magic)"},
            {"cut inside the header", whole.substr(0, 20), nullptr},
            {"cut after 2000 bytes", whole.substr(0, 2000), nullptr},
            {"one byte short", whole.substr(0, whole.size() - 1), nullptr},
            {"a length field larger than the file", longer, nullptr},
            {"the whole image", whole, nullptr},
            {"a patched byte sum", patchedSum, nullptr},
        };
        const std::string image = Env("KQ_BUILD_DIR") + "/tests/qwgui/case.bin~";
        for (const Case& c : cases) {
            std::ofstream(image, std::ios::binary | std::ios::trunc) << c.bytes;
            const bool runs = c.bytes.size() == whole.size() && c.bytes.compare(12, 4, whole, 12, 4) == 0;
            std::string error;
            if (c.error)
                error = "'" + image + c.error;
            else if (!runs)
                error = "'" + image + cut + std::to_string(c.bytes.size()) + " bytes, its header states " +
                        std::to_string(LoadU32(reinterpret_cast<const uint8_t*>(c.bytes.data()) + 12));
            Session session(Args("1", "0", "jr5043.bmp", image));
            QVERIFY2(session.Init(), c.name);
            session.Run(5); // the status text blinks on at tick 4
            QVERIFY2(session.dialog->isVisible(), c.name);
            QVERIFY2(session.messages.Records().empty(), c.name); // no message box
            QCOMPARE(GetProjectImage().HasImage(), runs);
            QCOMPARE(GetProjectImage().GetLoadError(), error);
            QCOMPARE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData), !runs);
            QCOMPARE(GetStatusLine().GetShownKind() == CStatusLine::kMessageNoUserData, !runs);
        }
    }

    void theWindowSoundsTheBuzzerOnTheDesktop()
    {
        {
            Session session(Args(), false);
            QVERIFY(session.Init());
            // A real beeper, silent where there is no audio output (here).
            auto* audio = dynamic_cast<CAudioBeeper*>(GetPanelMemory().GetBeeper().get());
            QVERIFY(audio != nullptr);
            GetPanelMemory().Buzz(); // never blocks, never fails
            session.dialog->OnClose();
            QVERIFY(GetPanelMemory().GetBeeper() == nullptr); // gone with the window
        }
        {
            Session session(Args()); // a beeper given before is kept
            QVERIFY(session.Init());
            QVERIFY(GetPanelMemory().GetBeeper() == session.beeper);
            session.dialog->OnClose();
            QVERIFY(GetPanelMemory().GetBeeper() == session.beeper);
        }
    }

    void anImageWithEmptyRequestsIdlesAndClosesAtOnce()
    {
        // The window as the program runs it: threaded ports on the
        // computer's clock, its own timers. Over a few seconds the damaged
        // image costs the CPU the sample costs, and closing ends the port
        // threads at once.
        const std::string damaged = Env("KQ_BUILD_DIR") + "/tests/qwgui/empty-requests.bin";
        QVERIFY(WriteImageWithEmptyRequests(m_image, damaged) > 0);
        struct Run {
            double cpuSeconds = 0;
            qint64 closeMs = 0;
        };
        const auto run = [this](const std::string& image) {
            Run result;
            CRuntime runtime;
            RecordingMessageSink messages;
            ScopedMessageSink sink{messages};
            GetPanelMemory().SetBeeper(std::make_shared<CRecordingBeeper>());
            CSimulatorDlg dialog(Args("1", "0", "jr5043.bmp", image));
            if (!dialog.OnInitDialog())
                return result;
            QTest::qWait(300); // past the start
            const double before = ProcessCpuSeconds();
            QTest::qWait(3000);
            result.cpuSeconds = ProcessCpuSeconds() - before;
            QElapsedTimer closing;
            closing.start();
            dialog.OnClose();
            result.closeMs = closing.elapsed();
            return result;
        };
        const Run sample = run(m_image);
        const Run broken = run(damaged);
        qInfo("CPU over 3 s: sample %.3f s, empty requests %.3f s; closing %lld ms, %lld ms", sample.cpuSeconds,
              broken.cpuSeconds, static_cast<long long>(sample.closeMs), static_cast<long long>(broken.closeMs));
        // The sample idles at a few per cent of a core. A port thread that
        // spins takes what it can get of one: even on a busy machine far
        // more over 3 s than the margin.
        QVERIFY2(broken.cpuSeconds < sample.cpuSeconds * 1.5 + 0.2, "the damaged image keeps a thread busy");
        QVERIFY(sample.closeMs < 1000);
        QVERIFY(broken.closeMs < 1000);
    }

    void theWindowHasItsIcon()
    {
        Session session(Args());
        QVERIFY(session.Init());
        const QIcon icon = session.dialog->windowIcon();
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 64}) {
            const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(size, size));
            // The corner is clear, the LCD green, its first text line dark.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(image.pixelColor(size * 50 / 64, size * 34 / 64), QColor(84, 188, 13));
            QCOMPARE(image.pixelColor(size * 20 / 64, size * 21 / 64), QColor(32, 32, 32));
        }
        QVERIFY(DrawSimulatorIcon(128).save(QString::fromStdString(Env("KQ_BUILD_DIR") + "/QWGui-icon.png")));
    }

    void theProgramRunsOffscreen()
    {
        // The program as the editor starts it, with its port threads; still
        // running after a while, so it started and did not stop with a
        // message. It is then stopped from outside.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("KQCONFIG_HOME")); // its own folder: build/bin with lib/ beside it
        program.setProcessEnvironment(environment);
        program.start(QString::fromStdString(Env("KQ_BUILD_DIR") + "/bin/QWGui"),
                      {QStringLiteral("1"), QString::fromStdString(m_image), QStringLiteral("0"),
                       QStringLiteral("jr5043.bmp")});
        QVERIFY(program.waitForStarted(10000));
        QVERIFY2(!program.waitForFinished(2000), program.readAllStandardError().constData());
        program.kill();
        QVERIFY(program.waitForFinished(10000));
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(!errors.contains("ERROR"), errors.constData());
        // Without an audio output the buzzer says so once at most.
        QVERIFY2(errors.count("buzzer") <= 1, errors.constData());
    }
};

QTEST_MAIN(SimulatorDlgTest)
#include "SimulatorDlgTest.moc"
