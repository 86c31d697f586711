#include "EventListGE.h"

#include "AlarmTable.h"
#include "Clock.h"
#include "DotFonts.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "ElementText.h"
#include "GlyphDrawing.h"
#include "KQ820Project.h"
#include "MemoryCanvas.h"
#include "PointFont.h"
#include "ResizeHandles.h"
#include "SizeIndex.h"
#include "StringTable.h"

#include <algorithm>

namespace {

constexpr int32_t kEventListVersion = 2;
// Stored values of the options a version-1 element lacks.
constexpr uint8_t kDefaultMarqueeStep = 12;
constexpr uint16_t kDefaultMarqueeSpeed = 4;
// Byte 0 of the flags word: the record is two words long.
constexpr uint32_t kRecordWords = 2;
// Smallest list a handle drag leaves.
constexpr int kMinListWidth = 4;
constexpr int kMinListHeight = 8;
// The text that stands for an alarm's message on the sample lines.
constexpr unsigned kIdsAlarmContent = 273;
// Text sizes of the alarm table (SizeIndex.h); index 0 is the 8-pixel dot
// font.
constexpr int kDefaultListSizeIndex = 1;
constexpr int kDotSizeCode = 0;
constexpr char16_t kHash = u'#';

// The editor context's sample clock: the one installed, else the system's.
struct SampleClockSlot {
    const IClock* installed = nullptr;
};

const IClock& SampleClock()
{
    static const SystemClock systemClock;
    const IClock* installed = EditorObject<SampleClockSlot>().installed;
    return installed ? *installed : systemClock;
}

int CheckedListSizeIndex(int sizeIndex)
{
    const bool known = sizeIndex >= 0 && sizeIndex < kSizeIndexCount;
    return known ? sizeIndex : kDefaultListSizeIndex;
}

// The extent of a line in the dot font (index 0) or the face at the height
// of the index; (0, 0) when the face gives no font of that height.
TextExtent MeasureLine(const CString& line, const CString& face, int sizeIndex)
{
    if (sizeIndex == 0)
        return {line.GetLength() * GlyphWidth(kDotSizeCode), GlyphHeight(kDotSizeCode)};
    CPointFont font;
    if (!GetFontPointSizeForHeight(font, face, SizeIndexPixels(sizeIndex)))
        return {};
    return GetTextExtentWithFont(font, line);
}

// Draws a line from (0, y) left to right in the 8-pixel dot font.
void DrawDotLine(CRaster& canvas, const CString& line, int y, COLORREF color)
{
    const int advance = GlyphWidth(kDotSizeCode);
    int x = 0;
    for (char16_t ch : line.Str()) {
        DrawGlyph(canvas, x, y, ch, color, kDotSizeCode);
        x += advance;
        if (x >= canvas.Width())
            break;
    }
}

} // namespace

CEventListGE::CEventListGE()
{
    m_Kind = kKindEventList;
    const CEditorState& state = GetEditorState();
    m_Left = 0;
    m_Top = 0;
    m_Width = state.g_nDisplayWidth;
    m_Height = state.g_nDisplayHeight;
}

void CEventListGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kEventListVersion;
    ar.Exchange(version);
    ar.Exchange(m_ShowSerial);
    ar.Exchange(m_ShowDate);
    ar.Exchange(m_DateOrder);
    ar.Exchange(m_DateSeparator);
    ar.Exchange(m_FourDigitYear);
    ar.Exchange(m_NoLeadingZero);
    ar.Exchange(m_ShowTime);
    ar.Exchange(m_TimeFormat);
    if (ar.IsStoring() || version >= 2) {
        ar.Exchange(m_ShowHistory);
        ar.Exchange(m_Marquee);
        ar.Exchange(m_MarqueeStep);
        ar.Exchange(m_MarqueeSpeed);
    } else {
        m_ShowHistory = 0;
        m_Marquee = 0;
        m_MarqueeStep = kDefaultMarqueeStep;
        m_MarqueeSpeed = kDefaultMarqueeSpeed;
    }
}

std::unique_ptr<CGraphElement> CEventListGE::Clone() const
{
    auto copy = std::make_unique<CEventListGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CEventListGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* list = dynamic_cast<const CEventListGE*>(&other)) {
        m_ShowSerial = list->m_ShowSerial;
        m_ShowDate = list->m_ShowDate;
        m_DateOrder = list->m_DateOrder;
        m_DateSeparator = list->m_DateSeparator;
        m_FourDigitYear = list->m_FourDigitYear;
        m_NoLeadingZero = list->m_NoLeadingZero;
        m_ShowTime = list->m_ShowTime;
        m_TimeFormat = list->m_TimeFormat;
        m_ShowHistory = list->m_ShowHistory;
        m_Marquee = list->m_Marquee;
        m_MarqueeStep = list->m_MarqueeStep;
        m_MarqueeSpeed = list->m_MarqueeSpeed;
    }
}

uint32_t CEventListGE::GetFlagsWord() const
{
    uint32_t flags = kRecordWords;
    if (m_ShowSerial)
        flags |= kEventShowSerial;
    if (m_ShowDate && m_DateOrder >= kDateDayMonthYear && m_DateOrder <= kDateMonthDay)
        flags |= static_cast<uint32_t>(m_DateOrder + 1) << kEventDateShift;
    if (m_ShowTime && m_TimeFormat == kTimeHourMinuteSecond)
        flags |= kEventTimeHms;
    if (m_ShowTime && m_TimeFormat == kTimeHourMinute)
        flags |= kEventTimeHm;
    if (m_FourDigitYear)
        flags |= kEventFourDigitYear;
    if (m_NoLeadingZero)
        flags |= kEventNoLeadingZero;
    if (m_ShowHistory)
        flags |= kEventShowHistory;
    if (m_Marquee)
        flags |= kEventMarquee;
    return flags;
}

char16_t CEventListGE::GetDateSeparator() const
{
    switch (m_DateSeparator) {
    case 0:
        return u'.';
    case 1:
        return u'/';
    default:
        return u'-';
    }
}

void CEventListGE::CompileForDspPrm(CByteArray& image)
{
    CompileCommonPart(image, 0, {}, 0);
    AppendU32(image, GetFlagsWord());
    AppendU8(image, static_cast<uint8_t>(GetDateSeparator()));
    AppendU8(image, m_MarqueeStep);
    AppendU16(image, m_MarqueeSpeed);
}

CString CEventListGE::FormatDate(const LocalTime& now) const
{
    const CString separator(GetDateSeparator());
    // The year is never zero-padded, whichever width it has.
    const int year = m_FourDigitYear ? now.year : now.year % 100;
    const bool pad = !m_NoLeadingZero;
    switch (m_DateOrder) {
    case kDateDayMonthYear:
        return CString::Format(pad ? u"%.2d%s%.2d%s%d" : u"%d%s%d%s%d", now.day, separator, now.month, separator,
                               year);
    case kDateMonthDayYear:
        return CString::Format(pad ? u"%.2d%s%.2d%s%d" : u"%d%s%d%s%d", now.month, separator, now.day, separator,
                               year);
    case kDateYearMonthDay:
        return CString::Format(pad ? u"%d%s%.2d%s%.2d" : u"%d%s%d%s%d", year, separator, now.month, separator,
                               now.day);
    case kDateMonthDay:
        return CString::Format(pad ? u"%.2d%s%.2d" : u"%d%s%d", now.month, separator, now.day);
    default:
        return {};
    }
}

CString CEventListGE::BuildSampleLine(int serial, bool withText, const LocalTime& now) const
{
    CString line;
    if (m_ShowSerial)
        line += CString::Format(u"%d ", serial);
    if (m_ShowDate) {
        // An order the panel does not know shows no date there either.
        const CString date = FormatDate(now);
        if (!date.IsEmpty())
            line += date + u' ';
    }
    if (m_ShowTime) {
        if (m_TimeFormat == kTimeHourMinute)
            line += CString::Format(u"%.2d:%.2d ", now.hour, now.minute);
        else
            line += CString::Format(u"%.2d:%.2d:%.2d ", now.hour, now.minute, now.second);
    }
    if (withText)
        line += LoadStringId(kIdsAlarmContent);
    return line;
}

CString CEventListGE::BuildSampleLine(int serial, bool withText) const
{
    return BuildSampleLine(serial, withText, SampleClock().Now());
}

TextExtent CEventListGE::PadWithHash(CString& line, const CString& face, int sizeIndex) const
{
    sizeIndex = CheckedListSizeIndex(sizeIndex);
    const TextExtent extent = MeasureLine(line, face, sizeIndex);
    const int hashWidth = MeasureLine(CString(kHash), face, sizeIndex).cx;
    // A face that measures nothing gives no padding rather than a division
    // by zero; the padding never reaches past the widest picture there is.
    if (hashWidth < 1)
        return extent;
    const int64_t room = int64_t{m_Width} - extent.cx;
    const int64_t count = std::min<int64_t>(room / hashWidth, CMemoryCanvas::kMaxSide);
    if (count < 1)
        return extent;
    line += CString(kHash, static_cast<int>(count));
    return MeasureLine(line, face, sizeIndex);
}

void CEventListGE::Draw(CRaster& dc)
{
    CMemoryCanvas picture;
    if (CreatePanelPicture(picture)) {
        COLORREF background = 0;
        COLORREF foreground = 0;
        GetLcdColors(background, foreground);

        const CKQ820Project* project = GetEditorState().g_pCurrentProject;
        const CAlarmTable noProject;
        const CAlarmTable& table = project ? project->m_AlarmTable : noProject;
        const int sizeIndex = CheckedListSizeIndex(table.m_nFontSizeIndex);
        const CString& face = table.m_strFontName;
        // Chinese needs a font: the dot font lines carry no message text.
        const bool withText = sizeIndex != 0;
        // One reading of the clock, so every line shows the same time.
        const LocalTime now = SampleClock().Now();

        CString first = BuildSampleLine(0, withText, now);
        const int lineHeight = PadWithHash(first, face, sizeIndex).cy;
        // A line that measures no height draws nothing (and divides nothing).
        const int lines = lineHeight >= 1 ? m_Height / lineHeight : 0;
        // Lines in the face draw nothing when it gives no font of the height.
        CPointFont font;
        const bool fontMade = withText && GetFontPointSizeForHeight(font, face, table.GetFontPixelHeight());
        for (int i = 1; i <= lines; ++i) {
            CString line = BuildSampleLine(i, withText, now);
            PadWithHash(line, face, sizeIndex);
            const int y = (i - 1) * lineHeight;
            if (sizeIndex == 0)
                DrawDotLine(picture, line, y, foreground);
            else if (fontMade)
                DrawTextAt(picture, line, {0, y, picture.Width(), y + lineHeight}, kTextNoClip | kTextNoPrefix, font,
                           background, foreground);
        }
        ShowPanelPicture(dc, picture);
    }
    if (m_bSelected)
        DrawMidEdgeHandles(dc, GetViewRect());
    CGraphElement::Draw(dc);
}

int CEventListGE::HitTestResizeHandle(CPoint point)
{
    m_ActiveHandle = HitTestMidEdgeHandle(GetRect(), point);
    return m_ActiveHandle;
}

void CEventListGE::ResizeByHandle(int handle, int dx, int dy)
{
    ResizeByMidEdgeHandle(*this, handle, dx, dy, kMinListWidth, kMinListHeight);
}

void CEventListGE::SetSampleClock(const IClock* clock)
{
    EditorObject<SampleClockSlot>().installed = clock;
}
