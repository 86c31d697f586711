/*
 * Edits the text of one register field from panel key presses and writes the result to the
 * register. OnKey passes presses on to typing, cycling, cursor moves, Enter or Cancel, which share
 * the text, the cursor and the flags. An edit raises the redraw flag; RunDataEntryCheck takes it
 * for the edited widget and invalidates that widget, which then draws GetText. Enter parses the
 * text with ParseValue, writes the bytes through the request port and ends the entry; during a SET
 * walk ContinueSetWalk then looks for the next editable field. Start or StartFocusMode has to come
 * first, as an inactive entry refuses keys.
 */
#include "DataEntry.h"

#include "CommPort.h"
#include "CommRequest.h"
#include "DisplayManager.h"
#include "KeyScanner.h"
#include "Runtime.h"
#include "Screen.h"
#include "StatusLine.h"
#include "TickCounter.h"
#include "Visual.h"
#include "Widget.h"
#include "WidgetFactory.h"

#include <algorithm>

namespace {

// The cycle of the up and down keys; the position after "-" is the empty
// one, which stands for "no character" and is never taken.
constexpr std::string_view kCycle = "0123456789ABCDEF.-";
// The 18 characters and the empty position make 19, and the empty one has index 18.
constexpr int kCyclePositions = static_cast<int>(kCycle.size()) + 1;
constexpr int kEmptyPosition = static_cast<int>(kCycle.size());
constexpr int kSetKey = 1;

} // namespace

CDataEntry& GetDataEntry()
{
    return CRuntime::Current().Manager<CDataEntry>();
}

CDataEntry::CDataEntry()
{
    GetKeyScanner().SetKeyConsumer(this);
}

CDataEntry::~CDataEntry()
{
    // A stand-in registered later stays registered.
    CKeyScanner& scanner = GetKeyScanner();
    if (scanner.GetKeyConsumer() == this)
        scanner.SetKeyConsumer(nullptr);
}

bool CDataEntry::ShowsFocusCursor(int32_t key) const
{
    return HasFlag(kFocusMode) && IsTarget(key) && !HasFlag(kBlinkPhase);
}

void CDataEntry::Start(int length, int cursor, std::string_view text, int32_t target, const CValueFormat& format,
                       const CAddressRef& reg, const CLimitRegisters& limits)
{
    // Bad arguments leave the entry inactive instead of reporting an error, so a caller learns the
    // outcome from IsTarget.
    if (length < 1 || length > kMaxLength || target <= 0) {
        Reset();
        return;
    }
    m_nLength = length;
    // A cursor equal to the length is valid: it stands behind the last character, and typing there
    // scrolls a full text.
    m_nCursor = std::clamp(cursor, 0, length);
    m_nTarget = target;
    m_format = format;
    m_register = reg;
    m_limits = limits;
    m_text.assign(text.substr(0, static_cast<size_t>(length)));
    // The plain assignment also drops the focus mode and the blink phase of an earlier entry, so
    // the new cursor shows at once.
    m_nFlags = kReplace | kRedraw;
}

void CDataEntry::StartFocusMode(int32_t target)
{
    Reset();
    if (target <= 0)
        return;
    // Length 1 is there to satisfy IsActive; in focus mode OnKey branches off before the text is
    // touched.
    m_nLength = 1;
    m_nCursor = 0;
    m_nTarget = target;
    m_nFlags = kFocusMode | kRedraw;
}

void CDataEntry::Reset()
{
    m_nFlags = 0;
    m_nLength = 0;
    m_nCursor = kInactiveCursor;
    m_nTarget = 0;
    m_format = CValueFormat();
    m_register = CAddressRef();
    m_limits = CLimitRegisters();
    m_text.clear();
}

bool CDataEntry::IsActive() const
{
    return m_nLength >= 1 && m_nLength <= kMaxLength && m_nCursor < 128 && m_nTarget > 0;
}

bool CDataEntry::IsTarget(int32_t key) const
{
    return IsActive() && key == m_nTarget;
}

std::string CDataEntry::GetEnteredText() const
{
    std::string text = m_text;
    // Text "12" with the cursor at 4 gives "1200". After Reset the length 0 brings the cursor 255
    // down to 0, so nothing is padded.
    const auto cursor = static_cast<size_t>(std::clamp(m_nCursor, 0, m_nLength));
    if (text.size() < cursor)
        text.append(cursor - text.size(), '0');
    return text;
}

std::string CDataEntry::GetText() const
{
    std::string text = GetEnteredText();
    // With the cursor behind the last character no index matches it, and the whole text is masked.
    if (m_format.Has(CValueFormat::kPassword))
        for (size_t i = 0; i < text.size(); ++i)
            if (static_cast<int>(i) != m_nCursor)
                text[i] = '*';
    return text;
}

bool CDataEntry::TakeRedraw()
{
    // Reading clears the flag, so a request reaches one caller only.
    const bool wanted = HasFlag(kRedraw);
    m_nFlags &= ~kRedraw;
    return wanted;
}

void CDataEntry::Tick()
{
    if (!IsActive())
        return;
    if (GetTickCounter().Elapsed(CTickCounter::kSlotEntryBlink, kBlinkTicks)) {
        m_nFlags ^= kBlinkPhase;
        AskRedraw();
    }
}

bool CDataEntry::OnKey(const PanelEvent& event)
{
    if (!IsActive() || event.kind != PanelEvent::kPress)
        return false;
    const int code = event.value;
    if (HasFlag(kFocusMode))
        return OnFocusModeKey(code);
    if (code >= kKeyOne && code <= kKeyNine) {
        // Key code 12 gives '1' + 2, the character "3".
        Type(static_cast<char>('1' + (code - kKeyOne)));
    } else {
        switch (code) {
        case kKeyZero:
            Type('0');
            break;
        case kKeyMinus:
            // The minus is accepted at position 0 of a signed or float type; elsewhere the same
            // key tries the point. The key counts as taken even when both are refused.
            if (!Type('-'))
                Type('.');
            break;
        case kKeyClear:
            // Enter on the empty text ends the entry without a write.
            m_text.clear();
            m_nCursor = 0;
            break;
        case kKeyUp:
            Cycle(1);
            break;
        case kKeyDown:
            Cycle(-1);
            break;
        case kKeyLeft:
        case kKeyRight:
            MoveCursor(code);
            break;
        case kKeyEscape:
            // Cancel and Enter return here because the entry may already be reset, or started anew
            // on another field, and the AskRedraw below would mark that state.
            Cancel();
            return true;
        case kKeyEnter:
            Enter();
            return true;
        default:
            return false;
        }
    }
    AskRedraw();
    return true;
}

bool CDataEntry::OnFocusModeKey(int code)
{
    switch (code) {
    case kKeyUp:
    case kKeyDown:
        ScrollUnderFocus(code);
        return true;
    case kKeyEscape:
        Cancel();
        return true;
    default:
        return false;
    }
}

bool CDataEntry::IsAllowed(char c, int position) const
{
    const int type = m_format.GetType();
    if (c >= '0' && c <= '9')
        return true;
    // The sign is bound to the first position, while a point is not counted here: a second one can
    // be typed and is refused by ParseValue on Enter.
    if (c == '-')
        return position == 0 &&
               (type == CValueFormat::kSigned || type == CValueFormat::kFloat || type == CValueFormat::kDouble);
    if (c == '.')
        return m_format.GetDecimals() > 0;
    if (c >= 'A' && c <= 'F')
        return type == CValueFormat::kHex;
    return false;
}

void CDataEntry::PadTo(size_t position)
{
    if (m_text.size() < position)
        m_text.append(position - m_text.size(), '0');
}

bool CDataEntry::Type(char c)
{
    // A cursor behind the last character works on the last one. The check comes before the
    // replacement, so a refused character leaves the old text and the replace flag as they were.
    const int position = std::min(m_nCursor, m_nLength - 1);
    if (position < 0 || position >= m_nLength || !IsAllowed(c, position))
        return false;
    if (HasFlag(kReplace)) {
        m_text.clear();
        m_nCursor = 0;
        m_nFlags &= ~kReplace;
    }
    // Computed again because the replacement above may have moved the cursor to 0.
    const auto at = static_cast<size_t>(std::min(m_nCursor, m_nLength - 1));
    // With length 4, typing "5" behind "1234" gives "2345". Characters after the cursor keep their
    // places.
    if (m_text.size() >= static_cast<size_t>(m_nLength)) {
        // A full text scrolls: the characters before the cursor move left.
        for (size_t i = 0; i < at; ++i)
            m_text[i] = m_text[i + 1];
        m_text[at] = c;
    } else {
        // Zeros stand between the text's end and a cursor past it.
        PadTo(at);
        if (at < m_text.size())
            m_text[at] = c;
        else
            m_text.push_back(c);
    }
    // This can reach the length, from where the next character typed into a full text scrolls it.
    m_nCursor = static_cast<int>(at) + 1;
    return true;
}

void CDataEntry::Cycle(int direction)
{
    const int position = std::min(m_nCursor, m_nLength - 1);
    if (position < 0)
        return;
    const auto at = static_cast<size_t>(position);
    char c = at < m_text.size() ? m_text[at] : '\0';
    // A mask character counts as "0", so one step up from it gives "1".
    if (c == '*' && m_format.Has(CValueFormat::kPassword))
        c = '0';
    int index = kEmptyPosition;
    if (c != '\0') {
        const size_t found = kCycle.find(c);
        // A character outside the cycle has no neighbours and stays as it is.
        if (found == std::string_view::npos)
            return;
        index = static_cast<int>(found);
    }
    // The search visits the other 18 positions once. For an unsigned format without decimals, up
    // from "9" passes A to F, the point, the minus and the empty position and takes "0"; down from
    // an empty cell takes "9".
    for (int step = 1; step < kCyclePositions; ++step) {
        // The remainder of a negative number is negative in C++, hence the second step: one down
        // from index 0 gives -1, then 18.
        const int candidate = ((index + direction * step) % kCyclePositions + kCyclePositions) % kCyclePositions;
        if (candidate == kEmptyPosition || !IsAllowed(kCycle[candidate], position))
            continue;
        PadTo(at);
        if (at < m_text.size())
            m_text[at] = kCycle[candidate];
        else
            m_text.push_back(kCycle[candidate]);
        return;
    }
}

void CDataEntry::MoveCursor(int code)
{
    if (code == kKeyLeft) {
        // The positions length and length - 1 both edit the last character, so a step left from
        // behind the text skips one: with length 4 it goes from 4 to 2. With length 1 the maximum
        // keeps it at 0.
        if (m_nCursor == 0)
            m_nCursor = m_nLength;
        else
            m_nCursor = std::max(0, m_nCursor - (m_nCursor >= m_nLength ? 2 : 1));
    } else {
        m_nCursor = m_nCursor >= m_nLength ? 0 : m_nCursor + 1;
    }
    // Once the cursor has been moved, the next typed character changes the existing text instead
    // of replacing it.
    m_nFlags &= ~kReplace;
}

void CDataEntry::EndAndRepaint()
{
    // Copied first, as Reset sets the target to 0 and the repaint still needs its key.
    const int32_t target = m_nTarget;
    Reset();
    GetDisplayManager().PostRequest(CDisplayManager::kRepaint, target);
}

void CDataEntry::Enter()
{
    const std::string entered = GetEnteredText();
    if (!entered.empty()) {
        // The limits go into a copy. m_format keeps the record offsets, and a repeated Enter reads
        // the limit registers again.
        CValueFormat format = m_format;
        const bool usesRawRange = format.Has(CValueFormat::kRangeCheck) || format.Has(CValueFormat::kScaled);
        uint8_t value[CValueFormat::kValueBytes] = {};
        // A refused value leaves the entry open with its text, so it can be corrected.
        if ((usesRawRange && !m_limits.Apply(format)) || !ParseValue(format, entered, value)) {
            GetStatusLine().Post(CStatusLine::kMessageDataInvalid);
            AskRedraw();
            return;
        }
        CCommRequest request(m_register);
        // ParseInteger fills four bytes even for a 16-bit register; a double alone needs eight.
        const size_t size = format.GetType() == CValueFormat::kDouble ? 8 : 4;
        // The entry ends whether or not the port takes the write (one not
        // started or cut off takes none): the port's state is the status
        // line's to tell, and an entry left open would hold the keys.
        GetRequestPort(request).Write(request, value, size);
    }
    // The old entry has to end before the walk goes on, because the walk may start a new one in
    // this same object and a later Reset would wipe it.
    EndAndRepaint();
    if (GetDisplayManager().GetMode() & CDisplayManager::kSetWalk)
        ContinueSetWalk();
}

void CDataEntry::Cancel()
{
    EndAndRepaint();
}

void CDataEntry::ScrollUnderFocus(int code)
{
    CActiveScreen& screen = GetActiveScreen();
    CElementRef* ref = screen.GetFocusedRef();
    CWidget* focused = ref ? GetWidget(screen, *ref) : nullptr;
    // The key still counts as taken when nothing is focused; OnFocusModeKey returns true
    // regardless.
    if (!focused)
        return;
    if (CVisual* under = screen.FindAtPoint(focused->GetRect()))
        under->OnScroll(code);
}

bool RunDataEntryCheck(CWidget& widget)
{
    CDataEntry& entry = GetDataEntry();
    const bool runs = entry.IsTarget(widget.GetKey());
    // Comparing first invalidates the widget once when the entry starts on it and once when it
    // ends, not on each refresh.
    if (widget.HasFlag(CVisual::kEntryRuns) != runs) {
        widget.SetFlag(CVisual::kEntryRuns, runs);
        widget.Invalidate();
    }
    // The order matters: a widget that is not being edited must not take the request away from the
    // one that is.
    if (runs && entry.TakeRedraw())
        widget.Invalidate();
    return runs;
}

bool ContinueSetWalk()
{
    CDisplayManager& manager = GetDisplayManager();
    CActiveScreen& screen = manager.GetActiveScreen();
    // Each step moves one place along the chain; past its end nothing is
    // focused any more.
    for (size_t step = 0; step <= screen.GetFocusCount(); ++step) {
        // The step limit ends the loop even if MoveFocus kept succeeding without reaching an
        // editable element.
        if (!manager.MoveFocus(1))
            break;
        CElementRef* ref = screen.GetFocusedRef();
        CWidget* widget = ref ? GetWidget(screen, *ref) : nullptr;
        if (widget && widget->IsEditable()) {
            // The widget gets a made-up SET press. The walk bit stays set, so the Enter that
            // completes this field moves on to the next one.
            widget->OnKeyDown({PanelEvent::kPress, kSetKey});
            return true;
        }
    }
    manager.SetMode(manager.GetMode() & ~CDisplayManager::kSetWalk);
    return false;
}
