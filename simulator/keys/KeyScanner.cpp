/*
 * Queues key-state words and wheel steps from the window and turns them into panel events in Scan.
 * Dispatch stops at the first taker: the consumer, then an element of the screen, then SystemKey
 * for presses. m_nWindowState follows the window at once, while m_nLast follows only as words
 * leave the queue; the bits in which the next word differs from m_nLast make the event. The
 * consumer and the alarm pop-up may be null and are tested before each use.
 */
#include "KeyScanner.h"

#include "DisplayManager.h"
#include "KeyRouting.h"
#include "LoginState.h"
#include "Runtime.h"
#include "Screen.h"
#include "SystemSettings.h"
#include "Widget.h"
#include "WidgetFactory.h"

#include <bit>
#include <limits>

CKeyScanner& GetKeyScanner()
{
    return CRuntime::Current().Manager<CKeyScanner>();
}

void CKeyScanner::SetKeyState(uint32_t word)
{
    if (word == m_nWindowState)
        return;
    m_nWindowState = word;
    if (m_pending.size() >= kMaxPendingStates)
        m_pending.back() = word; // the newest state is never lost
    else
        m_pending.push_back(word);
}

void CKeyScanner::PressKey(int code)
{
    if (code >= 1 && code <= 32)
        SetKeyState(m_nWindowState | (1u << (code - 1)));
}

void CKeyScanner::ReleaseKey(int code)
{
    if (code >= 1 && code <= 32)
        SetKeyState(m_nWindowState & ~(1u << (code - 1)));
}

void CKeyScanner::AddWheelStep(int delta)
{
    if (delta > 0 && m_nWheel < std::numeric_limits<int16_t>::max())
        ++m_nWheel;
    else if (delta <= 0 && m_nWheel > std::numeric_limits<int16_t>::min())
        --m_nWheel;
}

void CKeyScanner::Scan()
{
    CSystemSettings& settings = GetSystemSettings();
    PanelEvent event;
    uint32_t word = m_nLast;
    if (!m_pending.empty()) {
        word = m_pending.front();
        m_pending.pop_front();
    }
    if (word != m_nLast) {
        // While the panel is awake WakeUp returns false and the event is built. When it returns
        // true the change is swallowed, but m_nLast still takes the word below, so the key that
        // woke the panel does not turn into a press on a later pass.
        if (!settings.WakeUp()) {
            const uint32_t added = word & ~m_nLast;
            if (added) {
                event = {PanelEvent::kPress, std::countr_zero(added) + 1};
                settings.Beep();
            } else {
                // No bit was added, so the differing bits are all removed ones: from 0x05 to 0x04
                // the difference is 0x01, a release of code 1.
                event = {PanelEvent::kRelease, std::countr_zero(word ^ m_nLast) + 1};
            }
        }
        m_nLast = word;
    }
    Dispatch(event);

    // Unlike key changes, the wheel is drained to zero in one pass. A step that wakes the panel is
    // used up without moving the focus or reaching the entry.
    while (m_nWheel != 0) {
        const int step = m_nWheel > 0 ? 1 : -1;
        if (!settings.WakeUp()) {
            if (m_pConsumer && m_pConsumer->IsActive())
                m_pConsumer->OnKey({PanelEvent::kPress, step < 0 ? kKeyUp : kKeyRight});
            else
                GetDisplayManager().MoveFocus(step);
        }
        m_nWheel = static_cast<int16_t>(m_nWheel - step);
    }
}

void CKeyScanner::Dispatch(const PanelEvent& event)
{
    if (event.kind != PanelEvent::kPress && event.kind != PanelEvent::kRelease)
        return;
    if (m_pConsumer && m_pConsumer->OnKey(event))
        return;
    CActiveScreen& screen = GetActiveScreen();
    if (CVisual* element = screen.FindByKeyEvent(event)) {
        // Escape on a special screen closes it even when an element would
        // take escape.
        if (!(event.value == kKeyEscape && screen.IsSpecialScreen())) {
            if (event.kind == PanelEvent::kPress)
                element->OnKeyDown(event);
            else
                element->OnKeyUp(event);
            return;
        }
    }
    // Reached when nothing took the event, or when escape was withheld from an element of a
    // special screen. Releases end here without effect.
    if (event.kind == PanelEvent::kPress)
        SystemKey(event.value);
}

void CKeyScanner::SystemKey(int code)
{
    CDisplayManager& manager = GetDisplayManager();
    CActiveScreen& screen = manager.GetActiveScreen();
    switch (code) {
    case kKeySet:
        StartSetWalk();
        break;
    case kKeyUp:
        screen.OnUpKey();
        break;
    case kKeyDown:
        screen.OnDownKey();
        break;
    case kKeyLeft:
        manager.MoveFocus(-1);
        break;
    case kKeyRight:
        manager.MoveFocus(1);
        break;
    case kKeyEscape: {
        // The test against 0 keeps an alarm or password screen number of 0 from matching a shown
        // number of 0.
        const int shown = screen.GetNumber();
        if (shown != 0 && shown == manager.GetAlarmScreen()) {
            if (m_pAlarmPopup)
                m_pAlarmPopup->ClosePopup();
        } else if (shown != 0 && shown == manager.GetPasswordScreen()) {
            GetLoginState().Cancel();
        }
        manager.MoveFocus(0);
        manager.SetMode(manager.GetMode() & ~CDisplayManager::kSetWalk);
        break;
    }
    case kKeyAlarm:
        if (m_pAlarmPopup)
            m_pAlarmPopup->OpenPopup();
        break;
    default:
        break;
    }
}

void CKeyScanner::StartSetWalk()
{
    // The consumer is offered escape before the focus moves, so it hears of the walk while the old
    // element is still focused.
    if (m_pConsumer)
        m_pConsumer->OnKey({PanelEvent::kPress, kKeyEscape});
    CDisplayManager& manager = GetDisplayManager();
    CActiveScreen& screen = manager.GetActiveScreen();
    // Each element of the chain at most once; past its end nothing is
    // focused and the walk ends.
    for (size_t n = screen.GetFocusCount() + 1; n > 0 && manager.MoveFocus(1); --n) {
        CElementRef* ref = screen.GetFocusedRef();
        CWidget* widget = ref ? GetWidget(screen, *ref) : nullptr;
        if (widget && widget->IsEditable()) {
            widget->OnKeyDown({PanelEvent::kPress, kKeySet});
            break;
        }
    }
    // Set after the loop whether or not an editable element was found; the other mode bits are
    // kept. Escape in SystemKey clears the bit again.
    manager.SetMode(manager.GetMode() | CDisplayManager::kSetWalk);
}
