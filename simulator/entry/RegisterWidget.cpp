/*
 * Shows a register as text and opens the data entry on it. Load takes the format, the access
 * record and the limits from the project image; Refresh and DrawContent both ask the data entry
 * first, since the typed text takes the place of the register's value while the field is edited.
 * OnKeyDown checks the access and then hands the format, the address and the limits to CDataEntry,
 * which does the parsing and writing itself.
 */
#include "RegisterWidget.h"

#include "CommRequest.h"
#include "DataEntry.h"
#include "GlyphString.h"
#include "ImageBytes.h"
#include "LoginState.h"
#include "ProjectImage.h"
#include "Screen.h"
#include "Surface.h"

bool CRegisterWidget::Load(uint32_t offset)
{
    // Reset before anything can fail, so a failed load leaves no format, limits or access pointer
    // of an earlier one.
    m_format = CValueFormat();
    m_limits = CLimitRegisters();
    m_pAccess = nullptr;
    if (!CWidget::Load(offset))
        return false;
    CProjectImage& image = GetProjectImage();
    // Records are taken in sequence: the format has to come before the access record.
    const uint8_t* record = image.TakeRecord();
    if (!record)
        return false;
    m_format = CValueFormat::FromRecord(record, record[0] * 4u);
    m_pAccess = image.TakeRecord();
    m_limits.Load(image, m_format);
    SetFlag(kInvertText, m_format.Has(CValueFormat::kInverted));
    return true;
}

void CRegisterWidget::QueueRequests() const
{
    CWidget::QueueRequests();
    m_limits.Queue();
}

bool CRegisterWidget::ResolveFormat(CValueFormat& format) const
{
    // Works on the caller's copy; m_format must keep the record offsets that its raw range holds
    // when limits come from registers.
    format = m_format;
    const bool usesRawRange = format.Has(CValueFormat::kScaled) || format.Has(CValueFormat::kRangeCheck);
    return !usesRawRange || m_limits.Apply(format);
}

bool CRegisterWidget::GetValueText(std::string& text) const
{
    text.clear();
    const CCommRequest* slot0 = GetBinding(0);
    uint8_t value[CValueFormat::kValueBytes] = {};
    if (!slot0 || slot0->GetStatus() != CCommRequest::kStatusOk || !slot0->GetData(value, sizeof value))
        return false;
    CValueFormat format = m_format;
    // Only a scaled value needs the limits to be shown.
    if (m_format.Has(CValueFormat::kScaled) && !ResolveFormat(format))
        return false;
    FormatValue(format, value, text);
    return true;
}

bool CRegisterWidget::Refresh()
{
    // While the field is edited, the default refresh and the limit comparison below are skipped.
    if (RunDataEntryCheck(*this))
        return false;
    const bool changed = CWidget::Refresh();
    // A scaled value shows differently when a limit register changes.
    if (m_limits.IsUsed() && m_format.Has(CValueFormat::kScaled)) {
        CValueFormat format;
        // The range last seen is kept while a limit is unreadable, so the field is invalidated
        // again only when a readable range differs from it.
        if (ResolveFormat(format) &&
            (format.GetRawMax() != m_lastRawRange[0] || format.GetRawMin() != m_lastRawRange[1])) {
            m_lastRawRange[0] = format.GetRawMax();
            m_lastRawRange[1] = format.GetRawMin();
            Invalidate();
        }
    }
    return changed;
}

bool CRegisterWidget::OnKeyDown(const PanelEvent& /*event*/)
{
    const CCommRequest* slot0 = GetBinding(0);
    if (!IsEditable() || !slot0)
        return false;
    CDataEntry& entry = GetDataEntry();
    // A repeated press is taken without a restart, which would throw away what has been typed.
    if (entry.IsTarget(GetKey()))
        return true;
    if (!IsAccessAllowed(m_pAccess)) {
        // The entry starts once the password is accepted and this screen
        // is back (the login replays this key-down).
        const int screen = GetActiveScreen().GetNumber();
        // The level is six bits wide: an access word of 0x1400 gives level 5.
        const int level = static_cast<int>((LoadU32(m_pAccess) >> 10) & 0x3F);
        GetLoginState().Begin(screen, screen, level, GetKey(), m_format.Has(CValueFormat::kRestoreLevel));
        return true;
    }
    std::string text;
    // The result can be ignored, since an unreadable register leaves the text empty and the entry
    // then starts empty.
    GetValueText(text);
    // An overflow or a password shows asterisks: the entry starts empty.
    if (!text.empty() && text[0] == '*')
        text.clear();
    // The format goes over unresolved together with the limits, so Enter checks against the limit
    // values of that moment and not of this one.
    entry.Start(m_format.GetTotal(), 0, text, GetKey(), m_format, slot0->GetAddress(), m_limits);
    // Start refuses a total width below 1 or above 32, and the key then counts as not taken.
    return entry.IsTarget(GetKey());
}

void CRegisterWidget::DrawEntry(CSurface& surface, const CGlyphString& glyphs) const
{
    const CDataEntry& entry = GetDataEntry();
    const int type = m_format.GetType();
    glyphs.Draw(surface, {0, 0}, HasFlag(kInvertText), ToGlyphIndexes(entry.GetText(), type));
    if (entry.HasFlag(CDataEntry::kBlinkPhase))
        return;
    const PanelSize cell = glyphs.GetSize();
    // Cells have a fixed width: cursor 3 with cells 8 wide inverts from x = 24.
    surface.InvertRect(PanelRect::At({entry.GetCursor() * cell.cx, 0}, cell));
}

void CRegisterWidget::DrawContent(CSurface& surface)
{
    const CGlyphString* glyphs = GetGlyphString(0);
    if (!glyphs)
        return;
    if (GetDataEntry().IsTarget(GetKey())) {
        DrawEntry(surface, *glyphs);
        return;
    }
    std::string text;
    if (!GetValueText(text))
        return;
    const int total = m_format.GetTotal();
    const int length = static_cast<int>(text.size());
    int shift = 0;
    // A text of 5 in a field of 8 moves 3 cells when aligned right and 1 when centred, as the half
    // is cut. A longer text cannot occur, because FormatValue replaces it with asterisks of the
    // total width.
    if (length < total) {
        if (m_format.GetAlignment() == CValueFormat::kAlignRight)
            shift = total - length;
        else if (m_format.GetAlignment() == CValueFormat::kAlignCentre)
            shift = (total - length) / 2;
    }
    const PanelSize cell = glyphs->GetSize();
    glyphs->Draw(surface, {shift * cell.cx, 0}, HasFlag(kInvertText), ToGlyphIndexes(text, m_format.GetType()));
}
