/*
 * Drives the panel's status line through its public calls and checks which text it picks, where
 * the box goes and what gets drawn. Tests post communication events or system messages, let a pass
 * advance the tick and call Update, then read the kind, text, entries or pixels. Posting alone
 * doesn't change what is shown: Update applies what is pending, so nearly every check follows a
 * pass. The fixture owns the runtime and a temporary folder for the panel image, and an image must
 * be loaded before events are sent, because the language and the display times come from it.
 */
#include "BuiltinFonts.h"
#include "CodePage.h"
#include "LcdDevice.h"
#include "PanelTestImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "StatusLine.h"
#include "Surface.h"
#include "TempFolder.h"
#include "TickCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns each byte into two lowercase digits, so a mismatch in a GBK text prints readably: the
// bytes CA FD give "cafd".
std::string Hex(const std::string& bytes)
{
    std::string hex;
    char two[3];
    // The bytes are taken as unsigned char because a negative char would be widened with its sign,
    // and 0xCA would no longer fit in two digits.
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

// The constructor body runs after the members are built, so the 192 x 64 display is set up with
// m_runtime already in place.
class StatusLineTest : public ::testing::Test {
protected:
    StatusLineTest() { GetLcdDevice().Init(192, 64); }

    // An image with the language and port records; port 0 shows errors
    // for as long as `displaySeconds` says (0 = always).
    void Load(bool english, uint8_t displaySeconds = 0)
    {
        // Only port 0 gets a record, so tests that use port 1 exercise the case without one.
        // ASSERT_TRUE leaves only this function on failure, not the test that called it.
        ASSERT_TRUE(paneltest::LoadImage((m_folder.Path() / "hmi.bin").string(), english ? uint32_t{kSettingsEnglish} : 0u,
                                         {{0, displaySeconds}}));
    }

    // One timer tick and one idle pass.
    void Pass(int count = 1)
    {
        // The tick comes first, so Update sees the new time. Ten ticks make one second of display
        // time: 5 s is 50 passes.
        for (int i = 0; i < count; ++i) {
            GetTickCounter().Tick();
            Status().Update();
        }
    }

    void Event(int kind, int port, int station, int times = 1)
    {
        // Every post needs its own pass, since a second event posted while one is pending is
        // dropped. Ten events therefore also take ten ticks, which matters to tests that count
        // time.
        for (int i = 0; i < times; ++i) {
            Status().PostCommEvent(kind, port, station);
            Pass();
        }
    }

    // Fetches the status line anew on each call, so the helpers also work in the test that builds
    // a further runtime for each of its cases.
    CStatusLine& Status() { return GetStatusLine(); }

    // Declared before the runtime and so destroyed after it: the folder with the image outlives
    // the runtime that loaded it.
    TempFolder m_folder;
    CRuntime m_runtime;
};

} // namespace

TEST(StatusTextTest, ChineseTextsAreGbkBytes)
{
    struct Case {
        std::string text;
        const char16_t* unicode;
        const char* hex;
    };
    // Each Chinese character takes two bytes and the padding spaces one. The first text is four
    // characters and four spaces, 4 * 2 + 4 = 12 bytes.
    const Case cases[] = {
        {GetSystemMessageText(4, false), u"数 值 无 效 ", "cafd20d6b520cede20d0a720"},
        {GetSystemMessageText(5, false), u"组 态 无 效 ", "d7e920ccac20cede20d0a720"},
        {FormatCommErrorText(1, 0, 1, false), u"COM0 PLC1 超 时  ", "434f4d3020504c433120b3ac20cab12020"},
        {FormatCommErrorText(2, 3, 12, false), u"COM3 PLC12 错误  ", "434f4d3320504c43313220b4edcef32020"},
    };
    for (const Case& c : cases) {
        // The fixed bytes check the text without relying on the encoder; the next comparison ties
        // them to the readable characters.
        EXPECT_EQ(Hex(c.text), c.hex);
        EXPECT_EQ(c.text, EncodeCodePage(CString(c.unicode), kChineseCodePage));
    }
    // Byte lengths size the box.
    EXPECT_EQ(FormatCommErrorText(1, 0, 1, false).size(), 17u);
    // "COM0 PLC1 " is 10 bytes, the two characters 4 and the trailing spaces 2. The timeout text
    // has one more space, between its characters.
    EXPECT_EQ(FormatCommErrorText(2, 0, 1, false).size(), 16u);
    EXPECT_EQ(FormatCommErrorText(1, 0, 1, true), "COM0 PLC1 Timeout");
    // The two trailing spaces make "Error" as long as "Timeout", so for the same port and station
    // both English texts need the same box.
    EXPECT_EQ(FormatCommErrorText(2, 1, 255, true), "COM1 PLC255 Error  ");
    // A kind that is neither timeout (1) nor error (2) gives an empty text.
    EXPECT_EQ(FormatCommErrorText(3, 0, 1, true), "");
    EXPECT_EQ(GetSystemMessageText(4, true), "Data Invalid");
    EXPECT_EQ(GetSystemMessageText(5, true), "No User Data");
    // 6 is a valid message number but has no text of its own, so the result is empty.
    EXPECT_EQ(GetSystemMessageText(6, true), "");
    EXPECT_EQ(GetSystemMessageText(4, false).size(), 12u);
    EXPECT_EQ(GetSystemMessageText(5, false).size(), 12u);
}

TEST(StatusTextTest, MessageBoxIsCentred)
{
    // Twelve bytes at 6 pixels plus 6 for the margins give a width of 78. Centring gives left (192
    // - 78) / 2 = 57 and top (64 - 16) / 2 = 24.
    const PanelRect box = GetMessageLine(12, 192, 64);
    EXPECT_EQ(box.left, 57);
    EXPECT_EQ(box.top, 24);
    EXPECT_EQ(box.Width(), 78);
    EXPECT_EQ(box.Height(), 16);
}

TEST_F(StatusLineTest, TenTimeoutsShowThePortAndStation)
{
    Load(true);
    // Nine timeouts stay one below the threshold of ten, so nothing may show yet.
    Event(CStatusLine::kEventTimeout, 0, 1, 9);
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    EXPECT_EQ(Status().GetText(), "");
    Event(CStatusLine::kEventTimeout, 0, 1);
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindTimeout);
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 Timeout");
    // The counter stops at its threshold, so one success is enough.
    Event(CStatusLine::kEventTimeout, 0, 1, 5);
    // All fifteen timeouts name the same port and station, so they share one entry. Its first
    // counter holds timeouts, its second errors.
    ASSERT_EQ(Status().GetEntries().size(), 1u);
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 10u);
    Event(CStatusLine::kEventSuccess, 0, 1);
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    EXPECT_EQ(Status().GetText(), "");
}

TEST_F(StatusLineTest, ChineseTimeoutTextByTheLanguageBit)
{
    Load(false);
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 \xB3\xAC \xCA\xB1  ");
}

TEST_F(StatusLineTest, TenErrorsShowTheErrorText)
{
    Load(true);
    // Port 1 has no record in this image, yet its errors are shown all the same.
    Event(CStatusLine::kEventError, 1, 4, 10);
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindError);
    EXPECT_EQ(Status().GetText(), "COM1 PLC4 Error  ");
}

TEST_F(StatusLineTest, OneEventPendsAtATime)
{
    Load(true);
    Status().PostCommEvent(CStatusLine::kEventTimeout, 0, 1);
    Status().PostCommEvent(CStatusLine::kEventSuccess, 0, 1); // dropped
    EXPECT_TRUE(Status().HasPendingEvent());
    Pass();
    EXPECT_FALSE(Status().HasPendingEvent());
    ASSERT_EQ(Status().GetEntries().size(), 1u);
    // A count of 1 proves that the first event was kept: the timeout was applied and the success
    // posted after it had no effect.
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 1u);
    // Unknown event kinds change nothing.
    Event(2, 0, 1);
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 1u);
}

TEST_F(StatusLineTest, EntriesAreNewestFirstAndTheOldestTextWins)
{
    Load(true);
    // Both stations reach the threshold, so both entries have something to show and only their
    // order decides.
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    Event(CStatusLine::kEventError, 0, 2, 10);
    ASSERT_EQ(Status().GetEntries().size(), 2u);
    EXPECT_EQ(Status().GetEntries()[0].station, 2);
    // The newest entry decides the kind; the text comes from the oldest.
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindError);
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 Timeout");
}

TEST_F(StatusLineTest, DataInvalidClearsItselfAfterThirtyTicks)
{
    Load(true);
    Status().Post(CStatusLine::kMessageDataInvalid);
    // The thirty ticks run from this pass, at tick 1, not from the Post. At tick 30 only 29 have
    // gone by; tick 31 clears the message.
    Pass(); // first seen here
    EXPECT_EQ(Status().GetText(), "Data Invalid");
    Pass(29);
    EXPECT_TRUE(Status().IsRaised(CStatusLine::kMessageDataInvalid));
    Pass();
    EXPECT_FALSE(Status().IsRaised(CStatusLine::kMessageDataInvalid));
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    EXPECT_EQ(Status().GetText(), "");
}

TEST_F(StatusLineTest, HighestSystemMessageWinsOverEverything)
{
    Load(true);
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    // Both messages can be raised before a single pass; unlike communication events, they don't
    // displace each other.
    Status().Post(CStatusLine::kMessageDataInvalid);
    Status().Post(CStatusLine::kMessageNoUserData);
    Pass();
    // For a system message the shown kind is the message number itself, and the higher number
    // wins.
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kMessageNoUserData);
    EXPECT_EQ(Status().GetText(), "No User Data");
    Status().Clear(CStatusLine::kMessageNoUserData);
    Pass();
    EXPECT_EQ(Status().GetText(), "Data Invalid");
    Status().Clear(CStatusLine::kMessageDataInvalid);
    Pass();
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 Timeout");
    // Numbers outside 4..15 are not messages.
    Status().Post(3);
    Status().Post(16);
    EXPECT_FALSE(Status().IsRaised(3));
    EXPECT_FALSE(Status().IsRaised(16));
}

TEST_F(StatusLineTest, ErrorsShowForThePortsDisplayTime)
{
    Load(true, 5); // 50 ticks
    // The tenth timeout lands on tick 10, which starts the display time. At tick 59 the text still
    // stands; at tick 60 the 50 ticks are over.
    Event(CStatusLine::kEventTimeout, 0, 1, 10); // shown from here
    Pass(49);
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 Timeout");
    Pass();
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    EXPECT_EQ(Status().GetText(), "");
    // Still failing: nothing new to show.
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    EXPECT_EQ(Status().GetText(), "");
    // A success starts the station afresh.
    Event(CStatusLine::kEventSuccess, 0, 1);
    // The success resets the count, so a full ten timeouts are needed again, and reaching the
    // threshold starts a new display time.
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    EXPECT_EQ(Status().GetText(), "COM0 PLC1 Timeout");
    // A port without a record shows its errors for ever.
    Event(CStatusLine::kEventSuccess, 0, 1);
    Event(CStatusLine::kEventTimeout, 1, 2, 10);
    Pass(500);
    EXPECT_EQ(Status().GetText(), "COM1 PLC2 Timeout");
}

TEST_F(StatusLineTest, ReevaluateHidesTheErrorUntilTheNextFailure)
{
    Load(true);
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    Status().Reevaluate();
    // Lowering 10 to 9 puts the station just under the threshold: the next pass hides the error
    // and one more timeout brings it back.
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 9u);
    Pass();
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    Event(CStatusLine::kEventTimeout, 0, 1);
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindTimeout);

    // A pending failure of the station is dropped, a pending success kept.
    Status().PostCommEvent(CStatusLine::kEventTimeout, 0, 1);
    Status().Reevaluate();
    EXPECT_FALSE(Status().HasPendingEvent());
    // Brings the counter back to ten, so an error is shown again when Reevaluate meets the pending
    // success.
    Event(CStatusLine::kEventTimeout, 0, 1);
    Status().PostCommEvent(CStatusLine::kEventSuccess, 0, 1);
    Status().Reevaluate();
    EXPECT_TRUE(Status().HasPendingEvent());

    // Nothing happens while a system message is shown.
    Pass();
    // The pass before this applied the kept success, so ten timeouts are needed to fill the
    // counter. It must then stay at 10, because the system message blocks Reevaluate.
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    Status().Post(CStatusLine::kMessageNoUserData);
    Pass();
    Status().Reevaluate();
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 10u);
}

TEST_F(StatusLineTest, TheDisplayTimeDecidesWhatCountsTable)
{
    // Port 0 shows its errors for 5 s (50 ticks), port 1 always. Entries
    // are newest first. The kind comes from the first entry within its
    // time that has an error to show; the text from the oldest such entry
    // within its time; Reevaluate takes the first entry within its time,
    // even one with nothing to show, and lowers only that entry's counters.
    struct Counters {
        // One expected entry. The list is compared in order, newest entry first.
        int port;
        int station;
        uint32_t timeouts;
        uint32_t errors;
    };
    struct Case {
        const char* name;
        // Runs after the case's own runtime and image are in place, not when the table is built.
        std::function<void()> events;
        int kind;
        const char* text;
        // Reevaluate may change the kind at once, but not in every case: lowering the shown entry
        // leaves the kind standing until the next pass.
        int kindAfterReevaluate; // at once, before the next pass
        std::vector<Counters> afterReevaluate;
    };
    const Case cases[] = {
        {"a newer entry with nothing to show keeps the older error's counters",
         [&] {
             // Port 0's entry is newer but has only one timeout, so kind and text come from port
             // 1. Reevaluate still picks port 0: its count of 1 is below the threshold and stays,
             // port 1 keeps its 10, and the kind becomes none.
             Event(CStatusLine::kEventTimeout, 1, 2, 10);
             Event(CStatusLine::kEventTimeout, 0, 1);
         },
         CStatusLine::kKindTimeout,
         "COM1 PLC2 Timeout",
         CStatusLine::kKindNone,
         {{0, 1, 1, 0}, {1, 2, 10, 0}}},
        {"the shown entry is lowered",
         [&] {
             // The same events in the other order: port 1 is now newest, so Reevaluate takes its
             // counter from 10 to 9.
             Event(CStatusLine::kEventTimeout, 0, 1);
             Event(CStatusLine::kEventTimeout, 1, 2, 10);
         },
         CStatusLine::kKindTimeout,
         "COM1 PLC2 Timeout",
         CStatusLine::kKindTimeout,
         {{1, 2, 9, 0}, {0, 1, 1, 0}}},
        {"an entry whose time ran out is passed over",
         [&] {
             // After 50 more passes port 0 is past its time, though its entry is still first.
             // Kind, text and Reevaluate all move on to port 1, whose errors drop to 9 while port
             // 0 keeps its 10.
             Event(CStatusLine::kEventError, 1, 2, 10);
             Event(CStatusLine::kEventTimeout, 0, 1, 10);
             Pass(50);
         },
         CStatusLine::kKindError,
         "COM1 PLC2 Error  ",
         CStatusLine::kKindError,
         {{0, 1, 10, 0}, {1, 2, 0, 9}}},
        {"an older entry whose time ran out gives no text",
         [&] {
             // Port 0's time is already over when port 1 starts to fail, so the older entry is
             // skipped for the text as well.
             Event(CStatusLine::kEventTimeout, 0, 1, 10);
             Pass(50);
             Event(CStatusLine::kEventError, 1, 2, 10);
         },
         CStatusLine::kKindError,
         "COM1 PLC2 Error  ",
         CStatusLine::kKindError,
         {{1, 2, 0, 9}, {0, 1, 10, 0}}},
        {"the oldest entry within its time gives the text",
         [&] {
             // Both entries are within their time, so kind and text part: the timeout kind comes
             // from port 0, the error text from port 1. Reevaluate lowers only port 0.
             Event(CStatusLine::kEventError, 1, 2, 10);
             Event(CStatusLine::kEventTimeout, 0, 1, 10);
         },
         CStatusLine::kKindTimeout,
         "COM1 PLC2 Error  ",
         CStatusLine::kKindTimeout,
         {{0, 1, 9, 0}, {1, 2, 0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so no entries or ticks carry over. The display and the
        // image have to be set up again for it.
        CRuntime runtime;
        GetLcdDevice().Init(192, 64);
        // Port 1 has a record with 0 seconds here, which means the same as no record: its errors
        // don't expire.
        ASSERT_TRUE(paneltest::LoadImage((m_folder.Path() / "hmi.bin").string(), kSettingsEnglish, {{0, 5}, {1, 0}}));
        c.events();
        EXPECT_EQ(Status().GetShownKind(), c.kind);
        EXPECT_EQ(Status().GetText(), c.text);
        Status().Reevaluate();
        EXPECT_EQ(Status().GetShownKind(), c.kindAfterReevaluate);
        const std::vector<CStatusLine::Entry>& entries = Status().GetEntries();
        // Stops the test when the sizes differ, since the loop below indexes the expected list by
        // the position of the actual entries.
        ASSERT_EQ(entries.size(), c.afterReevaluate.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].port, c.afterReevaluate[i].port) << i;
            EXPECT_EQ(entries[i].station, c.afterReevaluate[i].station) << i;
            EXPECT_EQ(entries[i].counters[0], c.afterReevaluate[i].timeouts) << i;
            EXPECT_EQ(entries[i].counters[1], c.afterReevaluate[i].errors) << i;
        }
    }
}

TEST_F(StatusLineTest, CutOffNoticeReevaluates)
{
    Load(true);
    Event(CStatusLine::kEventTimeout, 0, 1, 10);
    Status().PostCutOffNotice(0);
    // The notice takes effect within this one pass, which also works out the kind again, so the
    // error is already gone afterwards.
    Pass();
    EXPECT_EQ(Status().GetShownKind(), CStatusLine::kKindNone);
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 9u);
    Pass(); // the notice is consumed once
    EXPECT_EQ(Status().GetEntries()[0].counters[0], 9u);
}

TEST_F(StatusLineTest, BlinksEveryFourTicksAndInvalidatesTheBox)
{
    Load(true);
    std::vector<PanelRect> boxes;
    // Collects each box the status line asks to have redrawn, so the tests below can count the
    // requests as well as check their position.
    Status().SetInvalidateHandler([&boxes](const PanelRect& box) { boxes.push_back(box); });
    Status().Post(CStatusLine::kMessageNoUserData);
    Pass(); // tick 1: the kind changes
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].left, 57);
    // The right and bottom edges are inclusive: 57 + 78 - 1 = 134 and 24 + 16 - 1 = 39.
    EXPECT_EQ(boxes[0].right, 134);
    EXPECT_EQ(boxes[0].top, 24);
    EXPECT_EQ(boxes[0].bottom, 39);
    EXPECT_FALSE(Status().IsBlinkOn());
    Pass(2);
    EXPECT_FALSE(Status().IsBlinkOn());
    Pass(); // tick 4
    EXPECT_TRUE(Status().IsBlinkOn());
    // Ticks 2 and 3 asked for no redraw; the second box comes from the blink change at tick 4.
    EXPECT_EQ(boxes.size(), 2u);
    Pass(4); // tick 8
    EXPECT_FALSE(Status().IsBlinkOn());
    EXPECT_EQ(boxes.size(), 3u);

    // A change to a longer text redraws the longer box.
    Status().Clear(CStatusLine::kMessageNoUserData);
    boxes.clear();
    Event(CStatusLine::kEventTimeout, 0, 1, 10); // "COM0 PLC1 Timeout": 17 bytes
    ASSERT_FALSE(boxes.empty());
    // 17 bytes give 108 pixels, against 78 for the 12-byte message before it.
    EXPECT_EQ(boxes.back().Width(), 6 * 17 + 6);
}

TEST_F(StatusLineTest, DrawClearsTheBoxAndDrawsTheTextWhileBlinkIsOn)
{
    Load(true);
    CSurface surface(192, 64);
    // Starting from a lit surface makes clearing visible: a pixel that Draw leaves alone stays
    // lit.
    surface.InvertRect(PanelRect{0, 0, 191, 63}); // all lit
    Status().Post(CStatusLine::kMessageNoUserData);
    // At tick 3 the blink is still off, and Draw must then leave the whole surface as it was, box
    // included.
    Pass(3);
    ASSERT_FALSE(Status().IsBlinkOn());
    Status().Draw(surface);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x)
            ASSERT_TRUE(surface.GetPixel(x, y)) << x << "," << y;

    Pass(); // blink on
    Status().Draw(surface);
    const PanelRect box{57, 24, 134, 39};
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x) {
            const bool inside = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
            // The text starts 3 pixels in from the left edge and 4 rows below the top: twelve
            // cells of 6 pixels, 8 rows high.
            const bool inText = x >= 60 && x < 60 + 72 && y >= 28 && y < 36;
            if (!inside)
                ASSERT_TRUE(surface.GetPixel(x, y)) << x << "," << y;
            else if (!inText)
                ASSERT_FALSE(surface.GetPixel(x, y)) << x << "," << y;
            else
                lit += surface.GetPixel(x, y);
        }
    EXPECT_GT(lit, 0);
    // The first character "N" sits in the cell at (60, 28): column-major, bit 0 at the top.
    const uint8_t* n = GetFont5x8Glyph('N' - kFont5x8FirstCode);
    ASSERT_NE(n, nullptr);
    for (int column = 0; column < kFont5x8Columns; ++column)
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(surface.GetPixel(60 + column, 28 + row), ((n[column] >> row) & 1) != 0) << column << "," << row;
}

TEST_F(StatusLineTest, ChineseTextDrawsItsGlyphsAboveTheCell)
{
    Load(false);
    CSurface surface(192, 64);
    Status().Post(CStatusLine::kMessageDataInvalid);
    // The blink comes on at tick 4; before that Draw would leave the surface unlit and the count
    // below would be 0.
    Pass(4);
    ASSERT_TRUE(Status().IsBlinkOn());
    Status().Draw(surface);
    // Twelve-pixel glyphs start four rows above the 8-pixel cell, at the box's top.
    int lit = 0;
    // An 8-pixel text would leave these four rows dark, as they lie above its cell, so lit pixels
    // here can only come from the taller glyphs.
    for (int y = 24; y < 28; ++y)
        for (int x = 60; x < 132; ++x)
            lit += surface.GetPixel(x, y);
    EXPECT_GT(lit, 0);
}

TEST_F(StatusLineTest, PortThreadsPostWholeEventsOnly)
{
    Load(true);
    // Two port threads post while the user-interface thread applies: every
    // event applied is one that was posted, never a mix of two.
    auto post = [this](int port, int station) {
        // Many of these posts are dropped because another event is pending, so the checks below
        // can't expect an exact count.
        for (int i = 0; i < 2000; ++i)
            Status().PostCommEvent(CStatusLine::kEventTimeout, port, station);
    };
    // The two threads differ in both port and station, so a mixed event such as port 0 with
    // station 9 would be noticed.
    std::thread first(post, 0, 7);
    std::thread second(post, 1, 9);
    for (int i = 0; i < 2000; ++i)
        Status().Update();
    // Both threads must have ended before the last Update, which applies an event still pending,
    // and before the entries are read.
    first.join();
    second.join();
    Status().Update();
    for (const CStatusLine::Entry& entry : Status().GetEntries()) {
        EXPECT_TRUE((entry.port == 0 && entry.station == 7) || (entry.port == 1 && entry.station == 9));
        EXPECT_LE(entry.counters[0], 10u);
        // Only timeouts were posted, so a count in the error counter would mean that an event's
        // kind had been garbled.
        EXPECT_EQ(entry.counters[1], 0u);
    }
}
