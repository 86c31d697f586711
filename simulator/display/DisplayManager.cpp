/*
 * Runs the body of the panel's loop: the managers' steps may post requests or mark areas dirty,
 * ProcessRequests then changes the screen, Refresh updates the elements and Redraw paints if
 * something is marked. The current, previous and wanted numbers carry the screen history between
 * passes, and the low bits of the mode tell SwitchScreen whether a change enters that history.
 * Start has to come before the first pass, because without a surface Redraw returns at once.
 */
#include "DisplayManager.h"

#include "AlarmManager.h"
#include "DataEntry.h"
#include "DataTransferEngine.h"
#include "KeyScanner.h"
#include "LcdDevice.h"
#include "PanelMemory.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "StatusLine.h"
#include "SystemSettings.h"
#include "TrendSampler.h"
#include "Widget.h"
#include "WidgetCache.h"
#include "WidgetFactory.h"

CDisplayManager& GetDisplayManager()
{
    return CRuntime::Current().Manager<CDisplayManager>();
}

CDisplayManager::CDisplayManager()
{
    // The managers the screen's elements use when they go must outlive the
    // display manager: made first, they are destroyed after it.
    GetLcdDevice();
    GetPanelMemory();
    GetStatusLine();
    GetWidgetCache();
    GetWidgetKinds();
}

CDisplayManager::~CDisplayManager()
{
    // The handler set in Start captures this object, and the status line, made first in the
    // constructor, outlives it; left in place, it would call into a destroyed manager.
    GetStatusLine().SetInvalidateHandler(nullptr);
}

void CDisplayManager::Start()
{
    CLcdDevice& lcd = GetLcdDevice();
    SetRect({0, 0, lcd.GetWidth() - 1, lcd.GetHeight() - 1});
    m_pSurface = std::make_unique<CSurface>(lcd.GetWidth(), lcd.GetHeight(), lcd.GetFrameBuffer(),
                                            lcd.GetFrameBufferSize(), 0, lcd.GetBitCount());
    m_pSurface->Clear();
    m_screen.Init(GetRect(), this, 0, 0);
    GetStatusLine().SetInvalidateHandler([this](const PanelRect& box) { InvalidateDisplayRect(box); });
    // Only queued here; the screen is loaded by the first ProcessRequests.
    PostRequest(kSwitch, GetSettingsScreen(kSettingsStartScreen));
}

int CDisplayManager::GetAlarmScreen() const
{
    return GetAlarmManager().GetAlarmScreen();
}

int CDisplayManager::GetPasswordScreen() const
{
    return GetSettingsScreen(kSettingsPasswordScreen);
}

int CDisplayManager::GetSaverScreen() const
{
    return GetSettingsScreen(kSettingsSaverScreen);
}

void CDisplayManager::PostRequest(int kind, int value)
{
    // A later switch overwrites the wanted number, so the last one wins. With screen 5 current and
    // the alarm list popped up, a switch to 7 sets m_nWanted to 7; the pass that returns to 5
    // queues it at its end, and the next pass shows 7.
    if (kind == kSwitch && m_screen.IsSpecialScreen()) {
        m_nWanted = value;
        return;
    }
    m_requests.push_back({kind, value});
}

void CDisplayManager::ProcessRequests()
{
    // Only the requests queued before this pass: a deferred one waits for
    // the next pass.
    for (size_t n = m_requests.size(); n > 0 && !m_requests.empty(); --n) {
        const Request request = m_requests.front();
        m_requests.pop_front();
        switch (request.kind) {
        case kSwitch:
            // Replaces the low four bits only, so 0x11 becomes 0x10 and the focus-walk bit stays;
            // set first because SwitchScreen reads it.
            SetMode((m_nMode & ~kModeMask) | kModeSwitch);
            // A switch while the panel sleeps becomes the screen waking returns to.
            if (SwitchScreen(request) && m_screen.GetNumber() == request.value)
                GetSystemSettings().OnScreenSwitched(request.value);
            break;
        case kRepaint:
            if (CVisual* element = m_screen.FindByKeyEvent({PanelEvent::kRepaint, request.value}))
                element->Invalidate();
            break;
        case kPopup:
            SetMode((m_nMode & ~kModeMask) | kModePopup);
            SwitchScreen(request);
            break;
        case kReturn:
            SetMode((m_nMode & ~kModeMask) | kModeReturn);
            SwitchScreen(request);
            break;
        default:
            break;
        }
    }
    if (m_nWanted != m_nCurrent)
        PostRequest(kSwitch, m_nWanted);
}

bool CDisplayManager::SwitchScreen(const Request& request)
{
    if (m_screen.GetNumber() == request.value)
        return true;
    if (m_screen.IsMomentaryHeld()) {
        // Goes to the back of the queue; the count ProcessRequests took at its start keeps the
        // request from being retried endlessly within one pass.
        m_requests.push_back(request);
        return false;
    }
    if (!m_screen.GotoScreen(request.value)) {
        // A wanted screen that cannot be shown is dropped, or it would be
        // asked for again after every pass.
        if (request.value == m_nWanted)
            m_nWanted = m_nCurrent;
        // True for a dropped request as well, which is why ProcessRequests compares the number
        // shown before it reports a switch.
        return true;
    }
    // Pop-ups and returns leave the history alone: after a switch from 3 to 5, previous is 3 and
    // current 5, and a pop-up of 9 keeps both, so ReturnToCurrent still asks for 5.
    if ((m_nMode & kModeMask) == kModeSwitch) {
        m_nPrevious = m_nCurrent;
        m_nCurrent = m_screen.GetNumber();
        m_nWanted = m_nCurrent;
    }
    m_bFocusChild = false;
    Invalidate();
    GetStatusLine().Reevaluate();
    return true;
}

void CDisplayManager::GoPrevious()
{
    if (m_nPrevious > 0)
        PostRequest(kSwitch, m_nPrevious);
}

void CDisplayManager::ReturnToCurrent()
{
    if (m_nCurrent > 0)
        PostRequest(kReturn, m_nCurrent);
}

bool CDisplayManager::MoveFocus(int direction)
{
    m_bFocusChild = direction != 0;
    const bool focused = m_screen.MoveFocus(direction);
    if (!focused)
        m_bFocusChild = false;
    return focused;
}

void CDisplayManager::InvalidateDisplayRect(const PanelRect& rect)
{
    m_dirty.Add(Intersect(rect, GetRect()));
}

void CDisplayManager::Invalidate()
{
    m_dirty.MarkAll();
}

void CDisplayManager::Refresh()
{
    m_screen.Refresh();
}

void CDisplayManager::Redraw()
{
    if (!m_pSurface || m_dirty.IsEmpty())
        return;
    if (m_dirty.IsFull()) {
        m_pSurface->Clear();
    } else {
        for (int i = 0; i < m_dirty.GetCount(); ++i)
            m_pSurface->ClearRect(m_dirty.Get(i));
    }
    m_screen.ForEachWidget([this](CElementRef&, CWidget& widget) { widget.Draw(*this); });
    if (!m_cursor.IsEmpty()) {
        // Inverted after the elements have drawn, since they could otherwise paint over it.
        m_pSurface->InvertRect(m_cursor);
        m_cursor = PanelRect();
    }
    GetStatusLine().Draw(*m_pSurface);
    GetPanelMemory().RequestRepaint();
    m_dirty.Clear();
    ++m_nRedraws;
}

void CDisplayManager::Idle()
{
    ScanKeys();
    PollScreenControl();
    GetPanelMemory().SyncClock();
    GetStatusLine().Update();
    ScanAlarms();
    SampleTrends();
    RunTransfers();
    // Comes after the steps that may post, so their requests are served in this pass, and before
    // Refresh, which enters a newly loaded screen ahead of its first redraw.
    ProcessRequests();
    TickDataEntry();
    Refresh();
    Redraw();
}

// The steps of the managers, in the order the idle pass calls them.
void CDisplayManager::ScanKeys()
{
    GetKeyScanner().Scan();
}

void CDisplayManager::PollScreenControl()
{
    GetSystemSettings().PollScreenControl();
}

void CDisplayManager::ScanAlarms()
{
    GetAlarmManager().Scan();
}

void CDisplayManager::SampleTrends()
{
    GetTrendSampler().Sample();
}

void CDisplayManager::RunTransfers()
{
    GetDataTransferEngine().Run();
}

void CDisplayManager::TickDataEntry()
{
    GetDataEntry().Tick();
}
