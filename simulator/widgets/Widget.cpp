/*
 * Reads an element's common block, keeps its register data current and paints it. Load fills the
 * bindings and notes where the table mask lies; GetTableOffset goes back to that place whenever a
 * bitmap or text is looked up. Refresh pulls port data into the requests and invalidates on a
 * change, and Draw composes the element on a surface of its own and copies the dirty parts to the
 * display. Load must come first, since without it there are neither bindings nor tables.
 */
#include "Widget.h"

#include "CommPort.h"
#include "DirtyList.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "ProjectImage.h"
#include "SettingsFlags.h"
#include "Surface.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr uint32_t kTableBits = 0x7; // bits 0, 1 and 2 of the table mask

} // namespace

CWidget::~CWidget() = default;

bool CWidget::Load(uint32_t offset)
{
    // A shared object is loaded again for another element, so nothing of the previous block may
    // stay when this load fails early.
    m_pBindings.reset();
    m_pGlyphString.reset();
    m_nTablePosition = 0;
    if (offset == 0)
        return false;

    CProjectImage& image = GetProjectImage();
    image.Seek(offset, CProjectImage::kSeekSet);
    uint8_t rect[4];
    if (image.Read(rect, sizeof rect) != sizeof rect)
        return false;
    // The block's rectangle counts only while none is set; one given beforehand stays.
    if (GetRect().IsEmpty())
        SetRect({rect[0], rect[1], rect[2], rect[3]});

    uint8_t word[4];
    if (image.Read(word, sizeof word) != sizeof word)
        return false;
    const int count = word[0];
    if (count == 1 || count == 2) {
        auto bindings = std::make_unique<CBindingSet>();
        bindings->SetMask(LoadU16(word + 2));
        int slot = 0;
        for (int i = 0; i < count; ++i) {
            const uint8_t* record = image.TakeRecord();
            if (!record || record[0] * 4u < CAddressRef::kRecordSize)
                return false;
            // Records go to the slots whose mask bits are set, in rising order: with count 1 and
            // mask 2 the record lands in slot 1 and slot 0 stays empty. Records beyond the set
            // bits are still taken, since the table mask follows them.
            while (slot < CBindingSet::kSlotCount && !(bindings->GetMask() & (1u << slot)))
                ++slot;
            if (slot < CBindingSet::kSlotCount)
                bindings->Set(slot++, std::make_unique<CCommRequest>(
                                          CAddressRef::FromRecord(record).LimitedTo(GetMaxRequestBytes())));
        }
        m_pBindings = std::move(bindings);
    }

    m_nTablePosition = image.GetPosition();
    uint8_t mask[4];
    if (image.Read(mask, sizeof mask) != sizeof mask) {
        m_nTablePosition = 0;
        return false;
    }
    // Mask 5 means two offsets, eight bytes. They are read here only to check that they lie in the
    // image and to move the position to the payload; lookups read them again.
    const int tables = std::popcount(LoadU32(mask) & kTableBits);
    std::vector<uint8_t> offsets(4u * tables);
    if (tables && image.Read(offsets.data(), static_cast<uint32_t>(offsets.size())) != offsets.size()) {
        m_nTablePosition = 0;
        return false;
    }
    return true;
}

void CWidget::QueueRequests() const
{
    if (!m_pBindings || !(m_pBindings->GetMask() & 1u))
        return;
    for (int slot = 0; slot < CBindingSet::kSlotCount; ++slot)
        if (CCommRequest* request = m_pBindings->Get(slot))
            GetRequestPort(*request).Queue(*request, CCommPort::kReadElement);
}

uint32_t CWidget::GetTableOffset(int table) const
{
    if (m_nTablePosition == 0)
        return 0;
    const CProjectImage& image = GetProjectImage();
    const uint8_t* maskBytes = image.At(m_nTablePosition, 4);
    if (!maskBytes)
        return 0;
    const int bit = ((table % 3) + 3) % 3;
    const uint32_t mask = LoadU32(maskBytes) & kTableBits;
    if (!(mask & (1u << bit)))
        return 0;
    // Offsets are stored without gaps, so the index is the number of set bits below this one: with
    // mask 5, table 2 has index 1 and its entry lies 8 bytes after the start of the mask.
    const int index = std::popcount(mask & ((1u << bit) - 1));
    const uint8_t* entry = image.At(static_cast<uint64_t>(m_nTablePosition) + 4 + 4 * index, 4);
    return entry ? LoadU32(entry) : 0;
}

std::optional<CMonoBitmap> CWidget::GetBitmap(int32_t value) const
{
    CProjectImage& image = GetProjectImage();
    return ::GetBitmap(image, image.GetIndexedOffset(GetTableOffset(kTableBitmaps), value));
}

const CGlyphString* CWidget::GetGlyphString(int32_t value)
{
    m_pGlyphString.reset();
    CProjectImage& image = GetProjectImage();
    m_pGlyphString = ::GetGlyphString(image, image.GetIndexedOffset(GetTableOffset(kTableTexts), value));
    return m_pGlyphString.get();
}

bool CWidget::IsSlotReadable(int slot) const
{
    const CCommRequest* request = GetBinding(slot);
    return request && request->HasData() && request->GetStatus() == CCommRequest::kStatusOk;
}

int32_t CWidget::GetStateValue() const
{
    if (!m_pBindings)
        return 0;
    const CCommRequest* slot0 = m_pBindings->Get(0);
    uint8_t bytes[4] = {0, 0, 0, 0};
    // A register wider than the value gives its first four bytes.
    if (!slot0 || !slot0->GetData(bytes, sizeof bytes))
        return -1;
    return static_cast<int32_t>(LoadU32(bytes));
}

bool CWidget::HasValidData() const
{
    // A set without slot 0 (a function key's written register) has no
    // shown value to wait for.
    if (!m_pBindings || !m_pBindings->Get(0))
        return true;
    return IsSlotReadable(0);
}

bool CWidget::TakePortData()
{
    // Taken before the loop, because SetData below can make slot 0 readable. The caller checks
    // that m_pBindings is set.
    const bool wasReadable = IsSlotReadable(0);
    bool copied = false;
    std::vector<uint8_t> buffer;
    for (int slot = 0; slot < CBindingSet::kSlotCount; ++slot) {
        CCommRequest* request = m_pBindings->Get(slot);
        if (!request)
            continue;
        buffer.assign(request->GetByteLength(), 0);
        const uint32_t delivered =
            GetRequestPort(*request).Read(*request, buffer.data(), buffer.size(), CCommPort::kReadElement);
        if (delivered) {
            request->SetData(buffer.data(), delivered);
            copied = true;
        }
    }
    return copied && !wasReadable && IsSlotReadable(0);
}

bool CWidget::Refresh()
{
    if (m_pBindings && TakePortData())
        Invalidate();
    CCommRequest* slot0 = GetBinding(0);
    if (slot0 && (slot0->GetState() & CCommRequest::kChanged)) {
        // Clearing the bit makes one change cause one repaint; left set, it would invalidate the
        // element on every pass.
        slot0->ClearStateBits(CCommRequest::kChanged);
        Invalidate();
        FocusFlashStep();
        return true;
    }
    FocusFlashStep();
    return false;
}

void CWidget::FocusFlashStep()
{
    if (!HasFlag(kFocused) || GetFocusDisplayMode() != 1)
        return;
    CDisplayManager& manager = GetDisplayManager();
    if (!manager.Elapsed(kFocusFlashTicks))
        return;
    // The phase lives in the display manager, not in the element, and DrawFocusMark reads it there
    // when the frame is drawn.
    manager.SetFlag(kFlashPhase, !manager.HasFlag(kFlashPhase));
    Invalidate();
}

void CWidget::DrawFocusMark(CSurface& surface) const
{
    const PanelRect whole = {0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1};
    switch (GetFocusDisplayMode()) {
    case 0:
        surface.InvertRect(whole);
        break;
    case 1:
        if (!GetDisplayManager().HasFlag(kFlashPhase))
            surface.DrawFrame(whole, true, 1);
        break;
    default:
        break;
    }
}

void CWidget::Draw(CDisplayManager& manager)
{
    CSurface* display = manager.GetSurface();
    if (!display || !HasFlag(kVisible) || !HasValidData())
        return;
    const PanelRect own = GetDisplayRect();
    const PanelRect shown = Intersect(own, manager.GetDisplayBounds());
    if (shown.IsEmpty())
        return;

    std::unique_ptr<CSurface> element;
    const BlitMode mode = HasFlag(kTransparent) ? BlitMode::Transparent : BlitMode::Copy;
    auto drawPart = [&](const PanelRect& dirty) {
        const PanelRect part = Intersect(shown, dirty);
        if (part.IsEmpty())
            return;
        // The surface is made at the first dirty part that touches the element and reused for the
        // rest, so DrawContent runs at most once per Draw, and not at all when no part overlaps.
        if (!element) {
            element = std::make_unique<CSurface>(own.Width(), own.Height(), GetKey());
            element->Clear();
            DrawContent(*element);
            if (HasFlag(kFocused))
                DrawFocusMark(*element);
        }
        // The source point is relative to the element: for a left edge of 10 and a part starting
        // at 30, copying starts at column 20.
        BlitBits(*element, *display, {part.left - own.left, part.top - own.top}, {part.left, part.top},
                 part.Width(), part.Height(), mode);
    };
    const CDirtyList& dirty = manager.GetDirtyList();
    if (dirty.IsFull()) {
        drawPart(manager.GetDisplayBounds());
    } else {
        for (int i = 0; i < dirty.GetCount(); ++i)
            drawPart(dirty.Get(i));
    }
}

void CWidget::DrawContent(CSurface& surface)
{
    const int32_t value = GetStateValue();
    if (const std::optional<CMonoBitmap> bitmap = GetBitmap(value))
        bitmap->Draw(surface, {0, 0}, HasFlag(kInvertBitmap));
    // The text is drawn after the bitmap and so lies over it; either may be missing.
    if (const CGlyphString* text = GetGlyphString(value))
        text->Draw(surface, {0, 0}, HasFlag(kInvertText));
}

bool IsAccessAllowed(const uint8_t* accessRecord)
{
    if (!accessRecord)
        return true;
    // A word of 0x0C00 asks for level 3; 0x0D00 also has bit 8 set and is refused at every level.
    const uint32_t word = LoadU32(accessRecord);
    if (word & (1u << 8))
        return false;
    return GetDisplayManager().GetUserLevel() >= static_cast<int>((word >> 10) & 0x3F);
}
