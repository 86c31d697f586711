/*
 * Covers the event list element: its compiled block, its stored form in two versions, the sample
 * lines it builds, its drawing and its resizing by handles. The fixtures work through shared
 * state: a manual clock is handed to the class as its sample clock, and the drawing fixture also
 * sets the current project, whose alarm table supplies font name and size index. Tear-down takes
 * these back, along with a font engine a test has installed. Expected bytes are written out by
 * hand, and expected pictures are built without the list.
 */
#include "AlarmTable.h"
#include "ArchiveBytes.h"
#include "CharBitmap.h"
#include "Clock.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "EventListGE.h"
#include "GlyphDrawing.h"
#include "KQ820Project.h"
#include "MemoryCanvas.h"
#include "PngWriter.h"
#include "PointFont.h"
#include "RasterText.h"
#include "ResizeHandles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class EventList : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        // Month, day, hour, minute and second are all single digits, so a sample line shows at
        // once whether a zero was put in front. The year ends in 05, which prints as 5 without the
        // four-digit option.
        m_Clock.SetNow({.year = 2005, .month = 3, .day = 7, .hour = 9, .minute = 5, .second = 4});
        CEventListGE::SetSampleClock(&m_Clock);
    }
    void TearDown() override
    {
        // The class holds this pointer independently of the list objects, so it has to be cleared
        // before m_Clock goes away with the fixture.
        CEventListGE::SetSampleClock(nullptr);
        // Drawing tests install engines that are local variables of the test body and already gone
        // when tear-down runs; clearing the pointer keeps the next test from reaching one.
        SetFontEngine(nullptr);
        ElementTest::TearDown();
    }

    ManualClock m_Clock;
};

TEST_F(EventList, NewListCoversTheDisplayAndCompilesTheDefaultFlags)
{
    CEventListGE list;
    EXPECT_EQ(list.GetKind(), kKindEventList);
    EXPECT_EQ(list.GetRect(), (CRect{0, 0, 192, 64}));
    list.SetNumber(1);
    EXPECT_EQ(list.GetName(), u"EV1");
    // Right and bottom are stored as the last pixel inside: 192 - 1 = 0xBF and 64 - 1 = 0x3F. The
    // block is 20 bytes, 12 of common part and 8 of the list's own, with numbers low byte first.
    const Bytes expected = {
        0x00, 0x00, 0xBF, 0x3F, // the whole display
        0x00, 0x00, 0x00, 0x00, // no bindings
        0x00, 0x00, 0x00, 0x00, // no tables
        0x02, 0x21, 0x00, 0x00, // two words, serial number, hours:minutes
        0x2D, 0x0C, 0x04, 0x00, // '-', step 12, speed 4
    };
    EXPECT_EQ(Compiled(list), expected);
}

TEST_F(EventList, FlagBitsFollowTheOptions)
{
    struct Case {
        const char* label;
        void (*set)(CEventListGE&);
        Bytes record; // flags word, separator, step, speed
    };
    // In the record's second byte, bit 0 is the serial number, bits 1 to 3 hold the date order
    // plus one (0 when no date is shown), 0x10 stands for hours:minutes:seconds and 0x20 for
    // hours:minutes. The third byte holds four-digit year (1), no leading zero (2), history (4)
    // and marquee (8). Order 2 thus adds 3 << 1 = 6 to 0x21 and gives 0x27; an order such as 4 or
    // -1 counts as no date. The marquee speed 1000 is 0x03E8, stored as E8 03.
    const Case cases[] = {
        {"nothing shown", [](CEventListGE& l) { l.m_ShowSerial = 0; l.m_ShowTime = 0; },
         {0x02, 0x00, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"day-month-year", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 0; },
         {0x02, 0x23, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"month-day-year", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 1; },
         {0x02, 0x25, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"year-month-day", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 2; },
         {0x02, 0x27, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"month-day, four-digit year",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 3; l.m_FourDigitYear = 1; },
         {0x02, 0x29, 0x01, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"order out of range", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 4; },
         {0x02, 0x21, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"negative order", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = -1; },
         {0x02, 0x21, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"order without the date", [](CEventListGE& l) { l.m_DateOrder = 3; },
         {0x02, 0x21, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"hours:minutes:seconds", [](CEventListGE& l) { l.m_TimeFormat = 0; },
         {0x02, 0x11, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"time format without the time", [](CEventListGE& l) { l.m_ShowTime = 0; l.m_TimeFormat = 0; },
         {0x02, 0x01, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"no leading zero", [](CEventListGE& l) { l.m_NoLeadingZero = 1; },
         {0x02, 0x21, 0x02, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"history", [](CEventListGE& l) { l.m_ShowHistory = 1; },
         {0x02, 0x21, 0x04, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"marquee", [](CEventListGE& l) { l.m_Marquee = 1; l.m_MarqueeStep = 255; l.m_MarqueeSpeed = 1000; },
         {0x02, 0x21, 0x08, 0x00, 0x2D, 0xFF, 0xE8, 0x03}},
        {"separator '.'", [](CEventListGE& l) { l.m_DateSeparator = 0; },
         {0x02, 0x21, 0x00, 0x00, 0x2E, 0x0C, 0x04, 0x00}},
        {"separator '/'", [](CEventListGE& l) { l.m_DateSeparator = 1; },
         {0x02, 0x21, 0x00, 0x00, 0x2F, 0x0C, 0x04, 0x00}},
        {"separator 9", [](CEventListGE& l) { l.m_DateSeparator = 9; },
         {0x02, 0x21, 0x00, 0x00, 0x2D, 0x0C, 0x04, 0x00}},
        {"everything", [](CEventListGE& l) {
             l.m_ShowDate = 1; l.m_DateOrder = 2; l.m_FourDigitYear = 1; l.m_NoLeadingZero = 1;
             l.m_TimeFormat = 0; l.m_ShowHistory = 1; l.m_Marquee = 1; l.m_DateSeparator = 0; },
         {0x02, 0x17, 0x0F, 0x00, 0x2E, 0x0C, 0x04, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CEventListGE list;
        c.set(list);
        const Bytes block = Compiled(list);
        ASSERT_EQ(block.size(), 20u);
        EXPECT_EQ(Tail(block, 8), c.record);
    }
}

// --- Stored form --------------------------------------------------------

// The list's own fields of version 2 (or version 1, which ends after the
// time format): serial 0, date 1, order 3, separator 1, four-digit year 1,
// no leading zero 1, time 1, format 0; history 1, marquee 1, step 20,
// speed 300.
Bytes StoredListFields(int32_t version)
{
    ArchiveBytes b;
    b.I32(version);
    // Eight ints of 4 bytes; with the version in front that makes 36 bytes, the full length of the
    // list's own part in version 1.
    for (int32_t field : {0, 1, 3, 1, 1, 1, 1, 0})
        b.I32(field);
    // Versions above 2 get the same bytes as 2, which lets a test try a version 3. This part adds
    // 4 + 4 + 1 + 2 = 11 bytes, the step being a single byte and the speed two.
    if (version >= 2)
        b.I32(1).I32(1).Raw({20}).U16(300);
    return b.bytes;
}

// Every option except m_ShowTime differs from a new list's value, so a field skipped in storing,
// reading or copying shows up. The values have to agree with StoredListFields, and the number must
// stay 0: kStoredBasePartSize counts on the three characters of the name EV0.
void MakeStoredList(CEventListGE& list)
{
    list.SetNumber(0);
    list.SetRect({2, 3, 100, 40});
    list.m_ShowSerial = 0;
    list.m_ShowDate = 1;
    list.m_DateOrder = 3;
    list.m_DateSeparator = 1;
    list.m_FourDigitYear = 1;
    list.m_NoLeadingZero = 1;
    list.m_ShowTime = 1;
    list.m_TimeFormat = 0;
    list.m_ShowHistory = 1;
    list.m_Marquee = 1;
    list.m_MarqueeStep = 20;
    list.m_MarqueeSpeed = 300;
}

// Bytes of the base part of a list named EV0: version, name and number,
// then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 4 + 6 + 2 + 40;

TEST_F(EventList, StoresItsFieldsAfterTheBasePart)
{
    CEventListGE list;
    MakeStoredList(list);
    const Bytes stored = StoredForm(list);
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredListFields(2));
}

TEST_F(EventList, ReadsVersionsOneAndTwoThroughItsClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    // 3 and 0 are the neighbours of the two known versions: 3 is read like 2, and 0 like 1.
    for (int32_t version : {2, 3, 1, 0}) {
        SCOPED_TRACE(version);
        CEventListGE source;
        MakeStoredList(source);
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredListFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // Nothing may be left over: a reader that took too few fields for the version would leave
        // bytes behind.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* list = dynamic_cast<const CEventListGE*>(element.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetName(), u"EV0");
        EXPECT_EQ(list->GetRect(), (CRect{2, 3, 100, 40}));
        EXPECT_EQ(list->m_ShowSerial, 0);
        EXPECT_EQ(list->m_ShowDate, 1);
        EXPECT_EQ(list->m_DateOrder, 3);
        EXPECT_EQ(list->m_DateSeparator, 1);
        EXPECT_EQ(list->m_FourDigitYear, 1);
        EXPECT_EQ(list->m_NoLeadingZero, 1);
        EXPECT_EQ(list->m_ShowTime, 1);
        EXPECT_EQ(list->m_TimeFormat, 0);
        const bool recent = version >= 2;
        EXPECT_EQ(list->m_ShowHistory, recent ? 1 : 0);
        EXPECT_EQ(list->m_Marquee, recent ? 1 : 0);
        EXPECT_EQ(list->m_MarqueeStep, recent ? 20 : 12);
        EXPECT_EQ(list->m_MarqueeSpeed, recent ? 300 : 4);
    }
}

TEST_F(EventList, AVersionOneReadOverwritesWhatTheTargetHeld)
{
    CEventListGE source;
    MakeStoredList(source);
    const Bytes bytes = Concat({Head(StoredForm(source), kStoredBasePartSize), StoredListFields(1)});

    CEventListGE target;
    MakeStoredList(target); // history and marquee on, step 20, speed 300
    CClassRegistry registry;
    CArchive in(registry, bytes);
    // Reading straight into an existing list skips the creation by class name. The fields that
    // version 1 lacks must be set to their defaults here, not left as they were.
    target.Serialize(in);
    EXPECT_EQ(target.m_ShowHistory, 0);
    EXPECT_EQ(target.m_Marquee, 0);
    EXPECT_EQ(target.m_MarqueeStep, 12);
    EXPECT_EQ(target.m_MarqueeSpeed, 4);
}

TEST_F(EventList, ACutStoredFormIsAnArchiveError)
{
    CEventListGE list;
    MakeStoredList(list);
    const Bytes stored = StoredForm(list);
    CClassRegistry registry;
    // The cuts fall inside the version number, after the 36 bytes that would complete a version 1
    // record, and one byte short of the end, in the middle of the speed. The second shows that the
    // version decides what is read, not the number of bytes that happen to remain.
    for (size_t cut : {kStoredBasePartSize + 2, kStoredBasePartSize + 36, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CEventListGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(EventList, CopyAndCloneTakeEveryOptionButTheHandle)
{
    CEventListGE source;
    MakeStoredList(source);
    // Focus order, selection and active handle are set so that their absence from the clone is
    // visible: they belong to the one element and start afresh in a copy.
    source.SetFocusOrder(4);
    source.m_bSelected = 1;
    source.m_ActiveHandle = kHandleBottom;
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* list = dynamic_cast<CEventListGE*>(clone.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), u"EV0");
    EXPECT_EQ(list->GetId(), -1);
    EXPECT_EQ(list->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(list->m_bSelected, 0);
    EXPECT_EQ(list->GetActiveHandle(), 0);
    EXPECT_EQ(list->GetRect(), source.GetRect());
    EXPECT_EQ(list->m_MarqueeStep, 20);
    EXPECT_EQ(list->m_MarqueeSpeed, 300);
    EXPECT_EQ(list->m_DateOrder, 3);
    EXPECT_EQ(Compiled(*list), Compiled(source));
    // Port changes leave it alone: it has no address.
    list->SwapPort(0, 1);
    list->RebindAddress();
    EXPECT_EQ(Compiled(*list), Compiled(source));
}

// --- Sample lines -------------------------------------------------------

TEST_F(EventList, SampleLinesShowTheClocksDateAndTime)
{
    struct Case {
        const char* label;
        void (*set)(CEventListGE&);
        int serial;
        bool withText;
        std::u16string line;
    };
    // Each part shown is followed by one blank, which is why lines without message text end in
    // one. The short year is the year modulo 100 without padding, 2005 giving 5 even where day and
    // month keep their zeros. The option for no leading zero affects day and month only; the time
    // stays 09:05. An unknown separator falls back to '-', an unknown order drops the date.
    const Case cases[] = {
        {"default", [](CEventListGE&) {}, 1, true, u"1 09:05 报警内容"},
        {"without text", [](CEventListGE&) {}, 12, false, u"12 09:05 "},
        {"hours:minutes:seconds", [](CEventListGE& l) { l.m_TimeFormat = 0; }, 0, false, u"0 09:05:04 "},
        {"nothing", [](CEventListGE& l) { l.m_ShowSerial = 0; l.m_ShowTime = 0; }, 3, false, u""},
        {"day-month-year", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 0; }, 2, false,
         u"2 07-03-5 09:05 "},
        {"month-day-year '/'", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 1; l.m_DateSeparator = 1; },
         2, false, u"2 03/07/5 09:05 "},
        {"year-month-day '.'", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateSeparator = 0; }, 2, false,
         u"2 5.03.07 09:05 "},
        {"month-day", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 3; }, 2, false, u"2 03-07 09:05 "},
        {"month-day, four-digit year",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 3; l.m_FourDigitYear = 1; },
         2, false, u"2 03-07 09:05 "},
        {"four-digit year", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 0; l.m_FourDigitYear = 1; },
         2, false, u"2 07-03-2005 09:05 "},
        {"no leading zero, day first",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 0; l.m_NoLeadingZero = 1; },
         2, false, u"2 7-3-5 09:05 "},
        {"no leading zero, month first",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 1; l.m_NoLeadingZero = 1; },
         2, false, u"2 3-7-5 09:05 "},
        {"no leading zero, year first",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_NoLeadingZero = 1; l.m_FourDigitYear = 1; },
         2, false, u"2 2005-3-7 09:05 "},
        {"no leading zero, month-day",
         [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 3; l.m_NoLeadingZero = 1; },
         2, false, u"2 3-7 09:05 "},
        {"separator 5 is '-'", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateSeparator = 5; }, 2, false,
         u"2 5-03-07 09:05 "},
        {"an order the panel does not know", [](CEventListGE& l) { l.m_ShowDate = 1; l.m_DateOrder = 9; }, 2, false,
         u"2 09:05 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CEventListGE list;
        c.set(list);
        EXPECT_EQ(list.BuildSampleLine(c.serial, c.withText), c.line);
    }
}

TEST_F(EventList, SampleLinesFollowTheClock)
{
    CEventListGE list;
    list.m_ShowDate = 1;
    list.m_TimeFormat = 0;
    m_Clock.SetNow({.year = 2024, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58});
    EXPECT_EQ(list.BuildSampleLine(7, false), u"7 24-12-31 23:59:58 ");
    // A time passed in takes the place of the clock, which still stands at 2024. 2100 modulo 100
    // is 0, so the year is a single 0 while day and month are padded.
    const LocalTime t{.year = 2100, .month = 1, .day = 2, .hour = 0, .minute = 0, .second = 0};
    EXPECT_EQ(list.BuildSampleLine(7, false, t), u"7 0-01-02 00:00:00 ");
}

TEST_F(EventList, DotFontLinesArePaddedWithHashesToTheWidth)
{
    CEventListGE list;
    // Dot characters are 6 pixels wide at this size: the first case leaves 64 - 48 = 16 pixels,
    // room for two hashes of 12 pixels together, and the last 4 pixels stay empty.
    list.SetRect({0, 0, 64, 20});
    struct Case {
        std::u16string line;
        std::u16string padded;
        int width;
    };
    const Case cases[] = {
        {u"1 09:05 ", u"1 09:05 ##", 60},        // 48 pixels: room for two
        {u"", u"##########", 60},                 // 64 / 6 = 10
        {u"12345678901", u"12345678901", 66},     // already wider
        {u"1234567890", u"1234567890", 60},       // 4 pixels left: none fits
    };
    for (const Case& c : cases) {
        CString line(c.line);
        const TextExtent extent = list.PadWithHash(line, u"any face", 0);
        EXPECT_EQ(line, CString(c.padded));
        EXPECT_EQ(extent.cx, c.width);
        EXPECT_EQ(extent.cy, 8);
    }
}

// A font engine whose cell is one pixel per tenth of ten points and whose
// characters are all 5 pixels wide; each character but the blank is drawn
// as its leftmost column. The height of lines or the width of "#" can be
// made to measure 0.
class ColumnFontEngine : public IFontEngine {
public:
    bool CanCreate(const CString&, int) override { return true; }
    bool Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent) override
    {
        extent.cx = (hashless && text == u"#") ? 0 : 5 * text.GetLength();
        // The face name measures its cell, so the size search succeeds.
        extent.cy = (heightless && text != face) ? 0 : pointTenths / 10;
        return true;
    }
    bool Render(const CString&, int, const CString& character, CCharBitmap& box) override
    {
        // A blank returns true with nothing set: it counts as drawn, unlike a character the engine
        // refuses.
        if (character != u" ")
            for (int y = 0; y < box.m_Height; ++y)
                box.SetPixel(0, y);
        return true;
    }
    bool hashless = false;
    bool heightless = false;
};

class EventListDrawing : public EventList {
protected:
    void SetUp() override
    {
        EventList::SetUp();
        // The list has no font of its own: it finds the alarm table through this pointer, so tests
        // change m_Project to choose face and size. The pointer must be cleared before m_Project
        // is destroyed.
        GetEditorState().g_pCurrentProject = &m_Project;
        m_Project.m_AlarmTable.m_strFontName = u"Face";
    }
    void TearDown() override
    {
        GetEditorState().g_pCurrentProject = nullptr;
        EventList::TearDown();
    }

    // The list's picture at panel size, read back from the canvas (every
    // panel pixel is a 2 x 2 block there).
    std::vector<std::string> PanelPicture(CEventListGE& list)
    {
        CMemoryCanvas canvas;
        // EXPECT instead of ASSERT, since a googletest ASSERT can only be used in a function
        // returning void.
        EXPECT_TRUE(canvas.Create(2 * list.GetWidth(), 2 * list.GetHeight()));
        // A colour that is neither lit nor unlit, so a pixel that Draw leaves untouched reads back
        // as '?'.
        canvas.Fill(0x123456);
        list.Draw(canvas);
        std::vector<std::string> rows;
        for (int y = 0; y < list.GetHeight(); ++y) {
            std::string row;
            for (int x = 0; x < list.GetWidth(); ++x) {
                // Pixels are looked up from the canvas origin, so the list passed in has to lie at
                // (0, 0).
                const COLORREF pixel = canvas.GetPixel(2 * x, 2 * y);
                // Compares the opposite corner of the 2 x 2 block, to catch a panel pixel that was
                // not doubled in both directions.
                EXPECT_EQ(canvas.GetPixel(2 * x + 1, 2 * y + 1), pixel);
                row += pixel == kLcdLitColor ? '#' : pixel == kLcdUnlitColor ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    CKQ820Project m_Project;
};

// `text` in the 8-pixel dot font, as a picture of `width` x 8.
std::vector<std::string> DotLine(const std::u16string& text, int width)
{
    CMemoryCanvas canvas;
    canvas.Create(width, 8);
    canvas.Fill(kLcdUnlitColor);
    DrawGlyphText(canvas, CString(text), kLcdLitColor, 0);
    return RasterText(canvas, kLcdLitColor);
}

TEST_F(EventListDrawing, TwentyPixelsOfEightPixelLinesShowTwoLines)
{
    m_Project.m_AlarmTable.m_nFontSizeIndex = 0;
    CEventListGE list;
    // 20 / 8 gives 2 whole lines, numbered from 1, with 4 rows left unlit. The text takes 8 x 6 =
    // 48 of the 60 pixels and two hashes fill the rest.
    list.SetRect({0, 0, 60, 20});
    const std::vector<std::string> picture = PanelPicture(list);
    ASSERT_EQ(picture.size(), 20u);
    // No message text: the dot font has no Chinese.
    std::vector<std::string> expected = DotLine(u"1 09:05 ##", 60);
    const std::vector<std::string> second = DotLine(u"2 09:05 ##", 60);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), 4, std::string(60, '.'));
    EXPECT_EQ(picture, expected);
}

TEST_F(EventListDrawing, DateOrderThreeShowsMonthAndDayOnly)
{
    m_Project.m_AlarmTable.m_nFontSizeIndex = 0;
    CEventListGE list;
    list.SetRect({0, 0, 96, 8});
    list.m_ShowDate = 1;
    list.m_DateOrder = 3;
    list.m_FourDigitYear = 1;
    list.m_TimeFormat = 0;
    // 17 characters are wider than the list: no padding, cut at its edge.
    EXPECT_EQ(PanelPicture(list), DotLine(u"1 03-07 09:05:04 ", 96));
}

TEST_F(EventListDrawing, FontLinesCarryTheMessageTextAtTheFontsLineHeight)
{
    ColumnFontEngine engine;
    SetFontEngine(&engine);
    m_Project.m_AlarmTable.m_nFontSizeIndex = 1; // 12 pixels
    CEventListGE list;
    list.SetRect({0, 0, 100, 30});
    const std::vector<std::string> picture = PanelPicture(list);
    // "1 09:05 报警内容" is 12 characters (60 pixels), then 8 hashes; each
    // character but the blanks (the 2nd and 8th) shows its leftmost column.
    std::string line(100, '.');
    for (int i = 0; i < 20; ++i)
        if (i != 1 && i != 7)
            line[static_cast<size_t>(5 * i)] = '#';
    // Two lines of 12 rows fit into 30. They look the same although their serial numbers differ,
    // because this engine draws 1 and 2 alike.
    std::vector<std::string> expected(24, line);
    expected.insert(expected.end(), 6, std::string(100, '.'));
    EXPECT_EQ(picture, expected);
}

TEST_F(EventListDrawing, UnmeasurableFontsDrawNothingAndDivideByNothing)
{
    ColumnFontEngine engine;
    SetFontEngine(&engine);
    m_Project.m_AlarmTable.m_nFontSizeIndex = 2;
    CEventListGE list;
    list.SetRect({0, 0, 40, 20});

    // Lines measure no height: no line fits.
    engine.heightless = true;
    // The size search still succeeds, as the face name keeps its height; only the lines measure 0,
    // and the number of lines must not be found by dividing by that.
    EXPECT_EQ(PanelPicture(list), std::vector<std::string>(20, std::string(40, '.')));
    CString line(u"x");
    EXPECT_EQ(list.PadWithHash(line, u"Face", 2).cy, 0);

    // "#" measures no width: no padding, the lines are still drawn.
    // (Another engine: point sizes are found afresh for it.)
    ColumnFontEngine hashless;
    hashless.hashless = true;
    SetFontEngine(&hashless);
    line = u"x";
    const TextExtent extent = list.PadWithHash(line, u"Face", 2);
    EXPECT_EQ(line, u"x");
    EXPECT_EQ(extent.cy, 16);
    const std::vector<std::string> picture = PanelPicture(list);
    EXPECT_NE(picture[0].find('#'), std::string::npos);
    // Index 2 makes lines of 16 pixels, so one fits into 20 and row 16 is already below it.
    EXPECT_EQ(picture[16], std::string(40, '.'));

    // A face with no size at all.
    ColumnFontEngine plain;
    SetFontEngine(&plain);
    m_Project.m_AlarmTable.m_strFontName = CString();
    EXPECT_EQ(PanelPicture(list), std::vector<std::string>(20, std::string(40, '.')));
}

TEST_F(EventListDrawing, AStoredFontIndexOutsideTheTableCountsAsTwelvePixels)
{
    ColumnFontEngine engine;
    SetFontEngine(&engine);
    m_Project.m_AlarmTable.m_nFontSizeIndex = 9;
    CEventListGE list;
    list.SetRect({0, 0, 20, 30});
    const std::vector<std::string> picture = PanelPicture(list);
    // Two 12-pixel lines fill rows 0 to 23. Column 0 is lit because each line starts with its
    // serial number, drawn as its leftmost column.
    EXPECT_EQ(picture[0][0], '#');
    EXPECT_EQ(picture[23][0], '#');
    EXPECT_EQ(picture[24][0], '.');
}

TEST_F(EventListDrawing, ASelectedListShowsItsHandles)
{
    m_Project.m_AlarmTable.m_nFontSizeIndex = 0;
    CEventListGE list;
    list.SetRect({2, 2, 12, 10}); // view (4, 4) - (24, 20), middles x 14, y 12
    list.m_bSelected = 1;
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(28, 24));
    canvas.Fill(0);
    list.Draw(canvas);
    const COLORREF white = 0xFFFFFF;
    // Handles are 4 x 4 canvas pixels and stick out 2 beyond the list's edge, so the canvas has to
    // be larger than the list.
    EXPECT_EQ(canvas.GetPixel(12, 2), white); // top handle (12, 2) - (15, 5)
    EXPECT_EQ(canvas.GetPixel(15, 5), white);
    EXPECT_EQ(canvas.GetPixel(25, 13), white); // right handle (22, 10) - (25, 13)
    EXPECT_EQ(canvas.GetPixel(12, 21), white); // bottom handle
    EXPECT_EQ(canvas.GetPixel(2, 10), white);  // left handle
    list.m_bSelected = 0;
    canvas.Fill(0);
    list.Draw(canvas);
    // Row 2 lies above the list, which starts at view row 4, so only a handle could have painted
    // it.
    EXPECT_NE(canvas.GetPixel(12, 2), white);
}

TEST_F(EventList, HandlesResizeWithinTheMinimumAndTheDisplay)
{
    struct Case {
        int handle;
        int dx;
        int dy;
        CRect after;
    };
    const CRect start{10, 20, 30, 40};
    // Limits come in pairs, the last move allowed and the first refused. Top by 12 leaves a height
    // of 40 - 32 = 8, the least allowed; right by -16 leaves a width of 4. Outwards, the left edge
    // may reach 0, the right 192 and the bottom 64. A move past a limit is refused whole, not
    // shortened, and INT_MIN must not wrap around into a valid position.
    const Case cases[] = {
        {kHandleTop, 0, 12, {10, 32, 30, 40}},   {kHandleTop, 0, 13, start},
        {kHandleRight, -16, 0, {10, 20, 14, 40}}, {kHandleRight, -17, 0, start},
        {kHandleRight, 162, 0, {10, 20, 192, 40}}, {kHandleRight, 163, 0, start},
        {kHandleBottom, 0, 24, {10, 20, 30, 64}}, {kHandleBottom, 0, 25, start},
        {kHandleLeft, -10, 0, {0, 20, 30, 40}},  {kHandleLeft, -11, 0, start},
        {kHandleLeft, INT_MIN, 0, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.handle) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        CEventListGE list;
        list.SetRect(start);
        list.ResizeByHandle(c.handle, c.dx, c.dy);
        EXPECT_EQ(list.GetRect(), c.after);
    }
    CEventListGE list;
    list.SetRect(start);
    // The hit test works in panel coordinates and also stores its result as the active handle; a
    // miss, as in the middle of the list below, resets it to kHandleNone.
    EXPECT_EQ(list.HitTestResizeHandle({20, 19}), kHandleTop);
    EXPECT_EQ(list.GetActiveHandle(), kHandleTop);
    EXPECT_EQ(list.HitTestResizeHandle({9, 31}), kHandleLeft);
    EXPECT_EQ(list.HitTestResizeHandle({20, 30}), kHandleNone);
    EXPECT_EQ(list.GetActiveHandle(), kHandleNone);
}

// For a person to look at: the whole display in the 8-pixel dots and in a
// 16-pixel system font, with the date shown.
TEST_F(EventListDrawing, WritesPicturesForAPerson)
{
    const char* buildDir = std::getenv("KQ_BUILD_DIR");
    if (!buildDir)
        GTEST_SKIP() << "KQ_BUILD_DIR is not set";
    m_Project.m_AlarmTable.m_strFontName = u"宋体";
    // Two pictures of 384 x 128 with a margin of 4 at the sides and gaps of 8 above, between and
    // below: 392 x 280.
    RgbImage sheet(2 * 192 + 8, 2 * 64 * 2 + 24, 0x808080);
    int top = 8;
    for (int sizeIndex : {0, 2}) {
        m_Project.m_AlarmTable.m_nFontSizeIndex = sizeIndex;
        CEventListGE list;
        list.m_ShowDate = 1;
        list.m_TimeFormat = 0;
        CMemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(2 * 192, 2 * 64));
        // No fill is needed beforehand: a new list covers the display, so Draw paints the entire
        // canvas.
        list.Draw(canvas);
        int lit = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const COLORREF c = canvas.GetPixel(x, y);
                lit += c == kLcdLitColor;
                // COLORREF keeps red in the low byte and blue in the third, while the sheet takes
                // 0xRRGGBB, so the two are swapped.
                sheet.Set(4 + x, top + y, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
            }
        }
        EXPECT_GT(lit, 0) << sizeIndex;
        top += 2 * 64 + 8;
    }
    CString error;
    EXPECT_TRUE(WritePng(CString::FromUtf8(buildDir) + u"/event_list.png", sheet, error)) << error.ToUtf8();
}

} // namespace
