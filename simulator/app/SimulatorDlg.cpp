/*
 * Runs the simulator's window from start-up to shutdown and joins the panel runtime to Qt.
 * OnInitDialog must follow the constructor: it fills the arguments that the mouse and paint
 * handlers read, starts the runtime, then loads the skin. From there the timers drive the runtime,
 * its repaint requests come back as queued updates, and paintEvent puts the LCD picture into the
 * skin's own pixels before drawing them. Input goes the other way, as a key-state word or wheel
 * steps for the key scanner.
 */
#include "SimulatorDlg.h"

#include "AudioBeeper.h"
#include "CommPort.h"
#include "DisplayManager.h"
#include "KeyScanner.h"
#include "LcdDevice.h"
#include "Messages.h"
#include "PanelMemory.h"
#include "ProjectImage.h"
#include "RuntimeStart.h"
#include "SimAboutDlg.h"
#include "SimulatorIcon.h"
#include "TickCounter.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>

#include <cstdio>

namespace {

// The about item of the menu.
constexpr char16_t kAboutText[] = u"关于 Lumigui(&A)...";

} // namespace

CSimulatorDlg::CSimulatorDlg(std::vector<std::string> args, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_argList(std::move(args))
{
    setWindowTitle(QStringLiteral("QWGui"));
    setWindowIcon(MakeSimulatorIcon());
    m_tickTimer.setInterval(kTickMs);
    m_tickTimer.setTimerType(Qt::PreciseTimer); // the runtime's time base
    m_idleTimer.setInterval(kIdleMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &CSimulatorDlg::OnTimer);
    connect(&m_idleTimer, &QTimer::timeout, this, &CSimulatorDlg::OnKickIdle);

    m_pMenu = new QMenu(this);
    m_pMenu->addAction(QStringLiteral("&Close"), this, &CSimulatorDlg::OnClose);
    const QString about = QString::fromUtf16(kAboutText);
    if (!about.isEmpty()) {
        m_pMenu->addSeparator();
        m_pMenu->addAction(about, this, &CSimulatorDlg::OnAbout);
    }
}

CSimulatorDlg::~CSimulatorDlg()
{
    ShutDown();
}

// The order matters: the arguments give the LCD size, and the LCD device is set up before the
// runtime starts. An image that fails to load is only reported on stderr and the start goes on; a
// skin that fails ends it.
bool CSimulatorDlg::OnInitDialog()
{
    m_args = ParseSimulatorArgs(m_argList);
    const SkinRect& lcd = m_args.record.lcd;

    // The buzzer sounds through the desktop's audio output, unless a
    // beeper was given before (tests).
    if (!GetPanelMemory().GetBeeper()) {
        m_pBeeper = std::make_shared<CAudioBeeper>();
        GetPanelMemory().SetBeeper(m_pBeeper);
    }
    GetLcdDevice().Init(lcd.cx, lcd.cy);
    if (!StartPanelRuntime(m_args.imagePath))
        std::fprintf(stderr, "QWGui: %s: %s\n", m_args.imagePath.c_str(), GetProjectImage().GetLoadError().c_str());
    m_bRunning = true;

    // The runtime asks for a repaint at the end of each redraw; the request
    // is posted, so it may come from any thread. ShutDown removes the
    // handler before the window goes.
    GetPanelMemory().SetRepaintHandler(
        [this] { QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection); });
    m_tickTimer.start();
    m_idleTimer.start();

    std::string error;
    const std::string skinPath = FindSkinFile(m_args.record.skinName, error);
    if (skinPath.empty() || !m_skin.Load(skinPath, error) || !m_skin.HoldsLcd(lcd)) {
        // FindSkinFile and Load hand back a reason, HoldsLcd does not, so an empty text here
        // stands for an LCD that does not fit.
        if (error.empty())
            error = "the LCD does not fit into the skin";
        std::fprintf(stderr, "QWGui: %s: %s\n", m_args.record.skinName.c_str(), error.c_str());
        ShowMessage(u"No User Data");
        ShutDown();
        return false;
    }

    // Taken before the first paint of the skin, while the pixels are still the file's; paintEvent
    // later writes the LCD into them.
    if (m_args.record.flags & SkinModel::kFlagOutline)
        ApplySkinRegion();

    const QSize size(m_skin.GetWidth(), m_skin.GetHeight());
    setFixedSize(size);
    move(kLeft, kTop);
    show();
    if (this->size() != size) {
        ShowMessage(u"Set HMI size fail！");
        return true;
    }
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return true;
}

void CSimulatorDlg::ApplySkinRegion()
{
    QPolygon polygon;
    for (const SkinPoint& point : ComputeSkinOutline(m_skin))
        polygon << QPoint(point.x, point.y);
    setMask(QRegion(polygon, Qt::WindingFill));
}

void CSimulatorDlg::OnTimer()
{
    GetTickCounter().Tick();
}

void CSimulatorDlg::OnKickIdle()
{
    if (m_bRunning)
        GetDisplayManager().Idle();
}

void CSimulatorDlg::StopTimers()
{
    m_tickTimer.stop();
    m_idleTimer.stop();
}

// Reached from OnClose, from a failed start and from the destructor, so m_bRunning lets only the
// first call after a start go past the timers. The port threads stop before the repaint handler
// goes, since a request may come from any thread.
void CSimulatorDlg::ShutDown()
{
    StopTimers();
    if (!m_bRunning)
        return;
    m_bRunning = false;
    StopPortThreads();
    GetPanelMemory().SetRepaintHandler(nullptr);
    // A beeper that was there before, or was put in since, is not this window's to remove.
    if (m_pBeeper && GetPanelMemory().GetBeeper() == m_pBeeper)
        GetPanelMemory().SetBeeper(nullptr);
    m_pBeeper.reset();
}

void CSimulatorDlg::OnClose()
{
    m_bExiting = true;
    ShutDown();
    // done, not reject: the reject override leads back here and would recurse without end.
    QDialog::done(QDialog::Rejected);
}

void CSimulatorDlg::reject()
{
    OnClose();
}

void CSimulatorDlg::OnAbout()
{
    CSimAboutDlg about(this);
    about.exec();
}

void CSimulatorDlg::paintEvent(QPaintEvent*)
{
    if (m_skin.IsEmpty())
        return;
    CLcdDevice& lcd = GetLcdDevice();
    if (const uint8_t* picture = lcd.Render())
        m_skin.CopyLcd(m_args.record.lcd, picture, lcd.GetRenderedWidth(), lcd.GetRenderedHeight(),
                       lcd.GetRenderedStride());
    // The pixel data is stored bottom-up.
    const QImage stored(m_skin.GetPixels().data(), m_skin.GetWidth(), m_skin.GetHeight(), m_skin.GetStride(),
                        QImage::Format_BGR888);
    QPainter painter(this);
    // `stored` only borrows the skin's pixels; mirrored makes the flipped copy that is drawn. In a
    // skin 400 rows high, the LCD's stored rows 138 to 265 land on client rows 134 to 261.
    painter.drawImage(0, 0, stored.mirrored(false, true));
}

bool CSimulatorDlg::HitTestKey(const QPoint& point)
{
    const int bit = ::HitTestKey(m_args.record.keys, point.x(), point.y());
    if (bit < 0)
        return false;
    // Overwrites the whole word, so one key is held at a time: rectangle 0 gives 1, the knob gives
    // 1 << 6 = 64.
    GetKeyScanner().SetKeyState(uint32_t{1} << bit);
    return true;
}

void CSimulatorDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (HitTestKey(event->position().toPoint())) {
        m_nMouseMode = kMouseKey;
    } else {
        // The press grabs the mouse until its release, so the drag goes on
        // when the cursor leaves the window.
        m_dragPos = event->globalPosition().toPoint();
        m_nMouseMode = kMouseDrag;
    }
}

// Qt sends the second press of a quick pair as a double click, so the key must be set here too, or
// fast repeated taps would lose presses.
void CSimulatorDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_nMouseMode = HitTestKey(event->position().toPoint()) ? kMouseKey : kMouseDrag;
}

void CSimulatorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragPos = QPoint(-1, -1);
    GetKeyScanner().SetKeyState(0);
    m_nMouseMode = kMouseNone;
}

void CSimulatorDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragPos == QPoint(-1, -1))
        return;
    const QPoint now = event->globalPosition().toPoint();
    // Moves by the step since the last event: from (500, 300) to (510, 295) shifts the window by
    // (10, -5). After a press on a key m_dragPos is still (-1, -1), so the window stays put.
    move(pos() + (now - m_dragPos));
    m_dragPos = now;
}

void CSimulatorDlg::wheelEvent(QWheelEvent* event)
{
    if (const int step = WheelStepOf(m_args.record.flags, event->angleDelta().y()))
        GetKeyScanner().AddWheelStep(step);
}

void CSimulatorDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_pMenu->exec(event->globalPos());
}

void CSimulatorDlg::keyPressEvent(QKeyEvent* event)
{
    // The computer's keyboard gives no panel keys; three of its keys close.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        OnClose();
        return;
    default:
        event->ignore();
    }
}
