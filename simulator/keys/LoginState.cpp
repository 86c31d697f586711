/*
 * Carries one password-protected action from Begin to its replay. Begin stores it and requests the
 * password pop-up, OnLevel notes the old user level and requests the target screen, and Complete
 * replays the key-down there. The saved level also marks that a password was accepted, so OnLevel
 * has to run before the user level is changed.
 */
#include "LoginState.h"

#include "DisplayManager.h"
#include "Runtime.h"
#include "Screen.h"
#include "SystemSettings.h"

CLoginState& GetLoginState()
{
    return CRuntime::Current().Manager<CLoginState>();
}

bool CLoginState::IsPasswordScreenShown()
{
    CDisplayManager& manager = GetDisplayManager();
    const int shown = manager.GetActiveScreen().GetNumber();
    return shown != 0 && shown == manager.GetPasswordScreen();
}

void CLoginState::Begin(int target, int returnScreen, int level, int32_t elementKey, bool restore)
{
    CDisplayManager& manager = GetDisplayManager();
    const int password = manager.GetPasswordScreen();
    if (target == password)
        target = manager.GetCurrentScreen();
    m_nTarget = target;
    m_nReturn = returnScreen;
    m_nRequiredLevel = static_cast<uint8_t>(level);
    m_nElementKey = elementKey;
    // Clears the mark of an earlier action; otherwise CompleteIfTargetShown could finish this one
    // before its password is accepted.
    m_nSavedLevel = kNoSavedLevel;
    m_nFlags = kPending | (restore ? uint32_t{kRestore} : 0u);
    manager.PostRequest(CDisplayManager::kPopup, password);
}

void CLoginState::Cancel()
{
    CDisplayManager& manager = GetDisplayManager();
    if (!IsPending()) {
        manager.ReturnToCurrent();
        return;
    }
    // After waking there is nowhere to escape to: the password is needed.
    if (m_nReturn > 0) {
        manager.PostRequest(CDisplayManager::kReturn, m_nReturn);
        m_nFlags = 0;
    }
}

void CLoginState::OnLevel(int level)
{
    // A level that is too low leaves the action pending: with level 3 required, 2 changes nothing
    // and another password can follow.
    if (!IsPending() || level < m_nRequiredLevel)
        return;
    CDisplayManager& manager = GetDisplayManager();
    m_nSavedLevel = static_cast<uint8_t>(manager.GetUserLevel());
    manager.PostRequest(CDisplayManager::kReturn, m_nTarget);
}

void CLoginState::CompleteIfTargetShown()
{
    if (IsPending() && m_nSavedLevel != kNoSavedLevel && GetActiveScreen().GetNumber() == m_nTarget)
        Complete();
}

void CLoginState::Complete()
{
    CActiveScreen& screen = GetActiveScreen();
    if (!IsPending() || screen.GetNumber() != m_nTarget)
        return;
    // The action ends before it is replayed: a replay that is refused again
    // begins a new one.
    const uint32_t flags = m_nFlags;
    // Copied like the flags, because the replayed key-down may call Begin, which resets
    // m_nSavedLevel.
    const int saved = m_nSavedLevel;
    m_nFlags = 0;
    if (m_nElementKey != 0)
        if (CVisual* element = screen.FindByKeyEvent({PanelEvent::kRepaint, m_nElementKey}))
            element->OnKeyDown({PanelEvent::kPress, kKeyEnter});
    if ((flags & kRestore) && saved != kNoSavedLevel)
        SetPanelUserLevel(saved);
}
