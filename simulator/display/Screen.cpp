/*
 * Fills one reusable screen from its image record and walks its elements for events, drawing,
 * searching and focus. A change takes two stages: GotoScreen unloads the old elements, loads the
 * new references and stops polling, then the next Refresh sends the enter events, builds the
 * polled blocks and starts polling again; the just-loaded flag links the two. The element list and
 * the focus chain link the same reference objects, which m_references owns. Numbers such as the Up
 * and Down screens are read from the image through m_nHeader on each call.
 */
#include "Screen.h"

#include "CommPort.h"
#include "DataEntry.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "LoginState.h"
#include "ProjectImage.h"
#include "SystemSettings.h"
#include "Widget.h"
#include "WidgetFactory.h"

#include <algorithm>

CActiveScreen& GetActiveScreen()
{
    return GetDisplayManager().GetActiveScreen();
}

CScreen::~CScreen()
{
    FreeElements();
}

CActiveScreen::~CActiveScreen()
{
    // The runtime is ending: no "leave" actions any more, only the memory.
    FreeElements();
}

uint16_t CScreen::HeaderU16(int offset) const
{
    // With no record loaded, or one that does not lie in the image, the fields read as 0, so
    // GetNumber gives 0 for an empty screen.
    if (m_nHeader == 0)
        return 0;
    const uint8_t* header = GetProjectImage().At(m_nHeader, CProjectImage::kScreenHeaderSize);
    return header ? LoadU16(header + offset) : 0;
}

int CScreen::GetNumber() const
{
    return HeaderU16(kHeaderNumber);
}

int CScreen::GetUpScreen() const
{
    return HeaderU16(kHeaderUp);
}

int CScreen::GetDownScreen() const
{
    return HeaderU16(kHeaderDown);
}

void CScreen::SetMomentaryHeld(bool held)
{
    m_nScreenFlags = held ? (m_nScreenFlags | kMomentaryHeld) : (m_nScreenFlags & ~kMomentaryHeld);
}

void CScreen::ForEachWidget(const std::function<void(CElementRef&, CWidget&)>& visit)
{
    // A visit may not change the list (events of later kinds post requests
    // instead of changing screens), but walk by index to stay safe.
    for (size_t i = 0; i < m_elements.Count(); ++i) {
        CElementRef* ref = m_elements.ItemAt(i);
        if (!ref)
            break;
        if (CWidget* widget = GetWidget(*this, *ref))
            visit(*ref, *widget);
    }
}

void CScreen::FreeElements()
{
    for (const auto& ref : m_references)
        DeleteCachedWidget(ref->GetKey());
    // The list nodes live inside the references, so both lists are emptied before m_references
    // destroys them; the cache keys are read from the references earlier for the same reason.
    m_elements.Clear();
    m_focus.Clear();
    m_references.clear();
    m_pFocused = nullptr;
    m_nHeader = 0;
}

void CScreen::Unload()
{
    // Sent while the header and the references are still in place, so a handler can still read the
    // number of the screen being left.
    ForEachWidget([](CElementRef&, CWidget& widget) { widget.OnEvent(kEventLeave); });
    FreeElements();
}

bool CScreen::LoadScreen(int number)
{
    if (number <= 0)
        return false;
    const uint32_t offset = GetProjectImage().FindScreen(static_cast<uint32_t>(number));
    return offset != 0 && LoadRecord(offset);
}

bool CScreen::LoadRecord(uint32_t offset)
{
    const CProjectImage& image = GetProjectImage();
    // The 4 extra bytes take in the element count read at 18.
    const uint8_t* header = image.At(offset, CProjectImage::kScreenHeaderSize + 4);
    if (!header)
        return false;
    if (GetRect().IsEmpty())
        SetRect({header[4], header[5], header[6], header[7]});
    const uint32_t count = LoadU16(header + 18);
    const uint32_t tables = offset + CProjectImage::kScreenHeaderSize + 4;
    // Each element takes 6 bytes, 4 for its offset and 2 for its kind. With 3 elements the kinds
    // start 12 bytes into the tables and the focus chain 18 bytes in.
    const uint8_t* offsets = image.At(tables, 6ull * count);
    if (!offsets)
        return false;
    const uint8_t* kinds = offsets + 4 * count;
    m_nHeader = offset;

    // A screen holds at most 64 elements; the rest of a longer record is
    // not shown.
    const uint32_t kept = std::min<uint32_t>(count, kMaxElements);
    for (uint32_t i = 0; i < kept; ++i) {
        auto ref = std::make_unique<CElementRef>(LoadU16(kinds + 2 * i), LoadU32(offsets + 4 * i));
        // The node stays valid when the pointer is moved below, since moving a unique_ptr leaves
        // the object where it is.
        m_elements.PushBack(ref->elementLink);
        m_references.push_back(std::move(ref));
    }

    // The focus chain: indexes below n in focus order, ended by the first
    // value of n or more (or the image's end).
    const uint64_t chain = static_cast<uint64_t>(tables) + 6ull * count;
    // With 3 elements, the chain 2, 0, 3 puts element 2 first, then element 0, and ends at 3. In a
    // record of 70, index 66 is skipped because that element was not kept, but the chain goes on.
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* value = image.At(chain + 2 * i, 2);
        if (!value)
            break;
        const uint32_t index = LoadU16(value);
        if (index >= count)
            break;
        if (index < kept)
            m_focus.PushBack(m_references[index]->focusLink); // an index listed twice stays where it was first
    }
    return true;
}

bool CScreen::GotoScreen(int number)
{
    if (number <= 0 || GetProjectImage().FindScreen(static_cast<uint32_t>(number)) == 0)
        return false;
    Unload();
    CCommPort& port0 = GetCommPort(0);
    CCommPort& port1 = GetCommPort(1);
    port0.ClearElementRequests();
    port1.ClearElementRequests();
    if (!LoadScreen(number)) {
        FreeElements();
        port0.ClearElementRequests();
        port1.ClearElementRequests();
        return false;
    }
    m_pFocused = nullptr;
    CDisplayManager& manager = GetDisplayManager();
    manager.SetMode(manager.GetMode() & ~CDisplayManager::kSetWalk);
    GetDataEntry().Reset();
    // Polling stays stopped until Refresh has built the blocks for the new elements.
    port0.StopPolling();
    port1.StopPolling();
    m_nScreenFlags |= kJustLoaded;
    port0.RebuildAfterScreenChange();
    port1.RebuildAfterScreenChange();
    GetSystemSettings().WriteCurrentScreen(number);
    return true;
}

void CScreen::Refresh()
{
    ForEachWidget([](CElementRef&, CWidget& widget) { widget.Refresh(); });
    if (!IsJustLoaded())
        return;
    // The elements have been refreshed once and get their enter event before BuildBlocks runs, and
    // the requests are cleared only after it. The flag is dropped last, so this part runs once per
    // load.
    ForEachWidget([](CElementRef&, CWidget& widget) { widget.OnEvent(kEventEnter); });
    for (int index = 0; index < 2; ++index) {
        CCommPort& port = GetCommPort(index);
        port.BuildBlocks();
        port.ClearElementRequests();
        port.StartPolling();
    }
    GetLoginState().Complete();
    m_nScreenFlags &= ~kJustLoaded;
}

bool CScreen::IsSpecialScreen() const
{
    const CDisplayManager& manager = GetDisplayManager();
    const int number = GetNumber();
    // A special screen reached by an ordinary switch is the current one and counts as ordinary.
    // With 5 current, alarm screen 90 is special as a pop-up; after a switch to 90 it is not.
    if (number == manager.GetCurrentScreen())
        return false;
    return number != 0 && (number == manager.GetAlarmScreen() || number == manager.GetPasswordScreen() ||
                           number == manager.GetSaverScreen());
}

void CScreen::OnUpKey()
{
    // On an alarm screen that is the current one, the key both posts the switch and scrolls; as a
    // pop-up it only scrolls. An Up screen of 0 is posted too, but GotoScreen refuses it.
    if (!IsSpecialScreen())
        GetDisplayManager().PostRequest(CDisplayManager::kSwitch, GetUpScreen());
    if (GetNumber() == GetDisplayManager().GetAlarmScreen() && GetNumber() != 0)
        ForEachWidget([](CElementRef&, CWidget& widget) { widget.OnScroll(2); });
}

void CScreen::OnDownKey()
{
    if (!IsSpecialScreen())
        GetDisplayManager().PostRequest(CDisplayManager::kSwitch, GetDownScreen());
    if (GetNumber() == GetDisplayManager().GetAlarmScreen() && GetNumber() != 0)
        ForEachWidget([](CElementRef&, CWidget& widget) { widget.OnScroll(3); });
}

bool CScreen::MoveFocus(int direction)
{
    if (direction == 0) {
        m_pFocused = nullptr;
    } else if (!m_pFocused) {
        // Stepping past an end leaves nothing focused, so the next step starts over: with two
        // entries, going forward gives the first, the second, none, then the first again.
        m_pFocused = direction == 1 ? m_focus.FirstItem() : m_focus.LastItem();
    } else {
        m_pFocused = direction == 1 ? m_focus.NextItem(m_pFocused->focusLink)
                                    : m_focus.PreviousItem(m_pFocused->focusLink);
    }
    return m_pFocused != nullptr;
}

CVisual* CScreen::FindByKeyEvent(const PanelEvent& event)
{
    CVisual* found = nullptr;
    for (size_t i = 0; i < m_elements.Count() && !found; ++i)
        if (CWidget* widget = GetWidget(*this, *m_elements.ItemAt(i)))
            found = widget->FindByKeyEvent(event);
    return found;
}

CVisual* CScreen::FindAtPoint(const PanelRect& rect)
{
    // The first match in element order wins, so of two overlapping elements the one listed earlier
    // is found.
    CVisual* found = nullptr;
    for (size_t i = 0; i < m_elements.Count() && !found; ++i)
        if (CWidget* widget = GetWidget(*this, *m_elements.ItemAt(i)))
            found = widget->FindAtPoint(rect);
    return found;
}
