/*
 * Carries out what a panel key is configured to do. Load decodes the action and access records;
 * OnKeyDown checks the password level and then lets Perform act at once, except for repeating
 * codes, whose steps come from OnKeyDown and Refresh while m_nCountdown runs. OnKeyUp ends a
 * momentary bit and any repeat, and OnEvent handles the codes tied to entering or leaving a
 * screen. Register changes go through binding slot 1, either as a plain value by WriteValue or as
 * an operation by WriteOperation.
 */
#include "FuncKeyWidget.h"

#include "CommPort.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "KeyRouting.h"
#include "KeyScanner.h"
#include "LoginState.h"
#include "PanelMemory.h"
#include "ProjectImage.h"
#include "Screen.h"
#include "WordOp.h"

#include <algorithm>

namespace {

constexpr uint16_t kSkipActions = 1u << 1; // LW246 bit 1

} // namespace

bool CFuncKeyWidget::Load(uint32_t offset)
{
    // The same object may be loaded for another key, so no parameter or countdown of the former
    // key may survive.
    m_nAction = 0;
    std::fill(std::begin(m_params), std::end(m_params), 0);
    m_pAccess = nullptr;
    m_nCountdown = 0;
    if (!CWidget::Load(offset))
        return false;
    CProjectImage& image = GetProjectImage();
    const uint8_t* action = image.TakeRecord();
    if (!action)
        return false;
    m_nAction = LoadU32(action);
    // The length byte counts the action word too: length 3 gives two parameters, and the others
    // stay 0. A length of 0 gives -1 and the loop does not run.
    const int params = std::min(action[0] - 1, kParamCount);
    for (int i = 0; i < params; ++i)
        m_params[i] = static_cast<int32_t>(LoadU32(action + 4 + 4 * i));
    m_pAccess = image.TakeRecord();
    SetFlag(kInvertText, (m_nAction & kInverted) != 0);
    SetFlag(kTransparent, GetActionCode() == kFocusKey || GetKeyCode() == 0);
    return true;
}

CVisual* CFuncKeyWidget::FindByKeyEvent(const PanelEvent& event)
{
    // Code 0 means no key, so such an element must not match an event whose value is 0.
    if (event.kind >= 1 && event.kind <= 255 && GetKeyCode() != 0 && event.value == GetKeyCode())
        return this;
    return CWidget::FindByKeyEvent(event);
}

CVisual* CFuncKeyWidget::FindAtPoint(const PanelRect& rect)
{
    return GetActionCode() == kFocusKey ? nullptr : CWidget::FindAtPoint(rect);
}

bool CFuncKeyWidget::IsRepeatCode() const
{
    const int code = GetActionCode();
    return code == kRepeatAdd || code == kRepeatSubtract || code == kRepeatAddWrap;
}

// The value goes out as four little-endian bytes for bits and words alike; without slot 1 nothing
// is written.
void CFuncKeyWidget::WriteValue(int32_t value)
{
    CCommRequest* request = GetBinding(1);
    if (!request)
        return;
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    GetRequestPort(*request).Write(*request, bytes, sizeof bytes);
}

// The register's old value is not read here: the port receives the action code and the parameters
// as one operation.
void CFuncKeyWidget::WriteOperation()
{
    CCommRequest* request = GetBinding(1);
    if (!request)
        return;
    WordOp op;
    op.code = static_cast<uint8_t>(GetActionCode());
    op.p1 = m_params[0];
    op.p2 = m_params[1];
    op.p3 = m_params[2];
    op.p4 = m_params[3];
    GetRequestPort(*request).WriteOp(*request, op);
}

bool CFuncKeyWidget::OnKeyDown(const PanelEvent& /*event*/)
{
    if (!IsAccessAllowed(m_pAccess)) {
        // Performed once the password is accepted and this screen is back.
        const int screen = GetActiveScreen().GetNumber();
        // Reading the record here relies on IsAccessAllowed accepting a null one.
        const int level = static_cast<int>((LoadU32(m_pAccess) >> 10) & 0x3F);
        GetLoginState().Begin(screen, screen, level, GetKey(), (m_nAction & kRestoreLevel) != 0);
        return true;
    }
    Perform();
    // Perform does nothing for these codes. With p3 50 and p4 10 the first delayed step comes 50
    // ticks after the press and the next ones 10 apart; a p3 of 0 or less means no repeat.
    if (IsRepeatCode()) {
        if (m_nAction & kImmediate)
            WriteOperation();
        m_nCountdown = std::max(m_params[2], 0);
        Elapsed(0); // the delay counts from now
    }
    return true;
}

void CFuncKeyWidget::Perform()
{
    CDisplayManager& manager = GetDisplayManager();
    IAlarmPopup* alarms = GetKeyScanner().GetAlarmPopup();
    switch (GetActionCode()) {
    case kJump:
        // Screen 0 is kept out of the comparison, so it is posted as a switch even when the alarm
        // screen number is 0 too.
        if (m_params[0] != 0 && m_params[0] == manager.GetAlarmScreen()) {
            if (alarms)
                alarms->OpenPopup();
        } else {
            manager.PostRequest(CDisplayManager::kSwitch, m_params[0]);
        }
        break;
    case kPrevious:
        manager.GoPrevious();
        break;
    case kPasswordScreen:
        manager.PostRequest(CDisplayManager::kPopup, manager.GetPasswordScreen());
        break;
    case kAlarmList:
        if (alarms)
            alarms->OpenPopup();
        break;
    case kBitOn:
        WriteValue(1);
        break;
    case kBitOff:
        WriteValue(0);
        break;
    case kMomentary:
        // The hold is set before the 1 is written and dropped after the 0, so it spans both
        // writes.
        GetActiveScreen().SetMomentaryHeld(true);
        WriteValue(1);
        break;
    case kSetWord:
        WriteValue(m_params[0]);
        break;
    case kBitInvert:
    case kAdd:
    case kSubtract:
    case kAddWrap:
        WriteOperation();
        break;
    case kFocusKey:
        if (IKeyConsumer* entry = GetKeyScanner().GetKeyConsumer())
            entry->StartFocusMode(GetKey());
        break;
    default:
        break; // the repeating codes step below; enter and leave codes have no key action
    }
}

bool CFuncKeyWidget::OnKeyUp(const PanelEvent& /*event*/)
{
    if (GetActionCode() == kMomentary) {
        WriteValue(0);
        GetActiveScreen().SetMomentaryHeld(false);
    }
    m_nCountdown = 0;
    return true;
}

bool CFuncKeyWidget::Refresh()
{
    if (m_nCountdown > 0 && Elapsed(static_cast<uint32_t>(m_nCountdown))) {
        if (IsRepeatCode())
            WriteOperation();
        // With p4 of 0 or less the countdown ends after this one step.
        m_nCountdown = std::max(m_params[3], 0);
    }
    // The data-entry check: the focus key's focus mode runs on this key.
    if (IKeyConsumer* entry = GetKeyScanner().GetKeyConsumer()) {
        const bool runs = entry->IsTarget(GetKey());
        if (runs != HasFlag(kEntryRuns)) {
            SetFlag(kEntryRuns, runs);
            Invalidate();
        }
        // The request is taken only by the key the entry runs on; other keys leave it for that
        // one.
        if (runs && entry->TakeRedrawRequest())
            Invalidate();
    }
    FocusFlashStep();
    return false;
}

int CFuncKeyWidget::OnEvent(int event)
{
    const int mode = static_cast<int>(GetDisplayManager().GetMode() & CDisplayManager::kModeMask);
    // With this bit set, neither opening a pop-up over the screen nor returning from one triggers
    // the leave and enter actions.
    const bool skip = (GetPanelMemory().GetRegister(CPanelMemory::kWordControl) & kSkipActions) != 0;
    const int code = GetActionCode();
    if (event == kEventEnter) {
        if (skip && mode == CDisplayManager::kModeReturn)
            return 0;
        if (code == kBitOnEnter)
            WriteValue(1);
        else if (code == kBitOffEnter)
            WriteValue(0);
        else if (code == kSetOnEnter)
            WriteValue(m_params[0]);
    } else if (event == kEventLeave) {
        if (skip && mode == CDisplayManager::kModePopup)
            return 0;
        if (code == kBitOnLeave)
            WriteValue(1);
        else if (code == kBitOffLeave)
            WriteValue(0);
        else if (code == kSetOnLeave)
            WriteValue(m_params[0]);
    }
    return 0;
}

void CFuncKeyWidget::DrawContent(CSurface& surface)
{
    if (const CGlyphString* picture = GetGlyphString(0))
        picture->Draw(surface, {0, 0}, HasFlag(kInvertText));
    IKeyConsumer* entry = GetKeyScanner().GetKeyConsumer();
    if (entry && entry->ShowsFocusCursor(GetKey()))
        GetDisplayManager().SetCursorRect(GetDisplayRect());
}
