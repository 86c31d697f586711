/*
 * Checks the alarm table in its two byte forms, the image section compiled for the panel and the
 * stored form in the project archive, along with its defaults, duplicate check and port changes.
 * For the image, DotTable and WordItem build a table, Compile produces the bytes, and Slice or
 * ImageWalker follows the offsets in them. For storage, StoredTable writes the expected bytes by
 * hand and Load reads them. Compiles share dictionaries of texts and glyphs and a list of
 * warnings, so a test that compiles a second, independent image calls BeginCompile first.
 */
#include "AlarmTable.h"

#include "EditorContext.h"
#include "EditorState.h"
#include "GraphElement.h"
#include "ImageWalker.h"
#include "Messages.h"
#include "ProjectProcedures.h"
#include "StoredAddr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Glyph records of the 8-pixel dot font (6 x 8, bit 0 the leftmost pixel).
const Bytes kGlyphA = {0x07, 0x06, 0x08, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00};
// After three leading bytes come eight rows, top to bottom. The first row here, 0x0F, sets bits 0
// to 3: the four leftmost pixels of the letter's upper bar. 0x11 sets bits 0 and 4, its two sides.
const Bytes kGlyphB = {0x07, 0x06, 0x08, 0x0F, 0x11, 0x11, 0x0F, 0x11, 0x11, 0x0F, 0x00};
const Bytes kGlyph0 = {0x07, 0x06, 0x08, 0x0E, 0x11, 0x19, 0x15, 0x13, 0x11, 0x0E, 0x00};

// The time-stamp text in the 8-pixel dot font: a 5-byte text record, a list
// of 15 slots (61 bytes), then one 11-byte glyph per character.
constexpr size_t kTimeStampTextSize = 5 + 61 + 15 * 11;

// Takes a start and a length, not an end. The range must lie inside the image, as nothing here
// checks it.
Bytes Slice(const CByteArray& image, size_t at, size_t length)
{
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(at),
                 image.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// The second argument keeps the address on the panel, whichever ports a project uses, so the
// register record in the entry stays predictable.
CAddr LwWord(int address)
{
    CAddr addr;
    addr.Init(kAddrWord, true);
    addr.m_nAddress = address;
    return addr;
}

// A word alarm on LW 10.
CAlarmItem WordItem(int comparison, int value, const char16_t* text = u"AB")
{
    CAlarmItem item;
    // The comparison kind sits inside the flag word, above the shift. With the buzzer flag added,
    // ">" on a word gives 0x23, as the entry test spells out.
    item.m_nFlags = kAlarmWordAddress | (static_cast<uint32_t>(comparison) << kAlarmCompareShift);
    item.m_nValue = value;
    item.m_Addr = LwWord(10);
    item.m_strText = text;
    return item;
}

// A table whose texts use the 8-pixel dot font, so its bytes do not depend
// on the fonts installed.
CAlarmTable DotTable()
{
    CAlarmTable table;
    table.m_nFontSizeIndex = 0;
    return table;
}

// The table is not const because compiling updates its m_nExtensionTag. A `prefix` of filler bytes
// moves the section away from offset 0, so an offset counted from the section instead of the image
// would show up. It does not call BeginCompile; a caller that compiles repeatedly does.
CByteArray Compile(CAlarmTable& table, const std::vector<uint16_t>& screens = {1}, size_t prefix = 0)
{
    CByteArray image(prefix, 0xAA);
    table.CompileForDspPrm(image, screens);
    return image;
}

// Member order matters: the context is built first and destroyed last, and the sink has to exist
// before the scope that refers to it and outlive it.
class AlarmTableTest : public testing::Test {
protected:
    CEditorContext m_Context;

    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
};

// These are also the values that reading an older stored version fills in for fields it lacks, so
// a changed default alters how old projects load.
TEST_F(AlarmTableTest, NewTableHasTheDefaults)
{
    const CAlarmTable table;
    EXPECT_TRUE(table.m_Items.empty());
    EXPECT_EQ(table.m_nFontSizeIndex, 1);
    EXPECT_EQ(table.GetFontPixelHeight(), 12);
    EXPECT_EQ(table.m_nLanguage, 0);
    EXPECT_EQ(table.m_strFontName, GetLanguageFontName(0));
    EXPECT_FALSE(table.m_strFontName.IsEmpty());
    EXPECT_EQ(table.m_nAlarmScreen, 1);
    EXPECT_EQ(table.m_bAutoPopup, 1);
    EXPECT_EQ(table.m_bHistory, 1);
    EXPECT_EQ(table.m_bPowerFailKeep, 0);
    EXPECT_EQ(table.m_nSaveAreaRW, 0);
    EXPECT_EQ(table.m_nHistoryCount, 0);
    EXPECT_EQ(table.m_nExtensionTag, 0u);

    // The default flags have no word bit, which agrees with the default address being a bit.
    const CAlarmItem item;
    EXPECT_EQ(item.m_nFlags, 0u);
    EXPECT_EQ(item.m_Addr.m_nDataKind, kAddrBit);
    EXPECT_EQ(item.m_Addr.m_strRegName, u"LW.B");
}

// Without entries the header is 16 bytes: count, flags, screen, time-stamp offset and extension
// offset. Entry offsets, four bytes each, would stand between the last two.
TEST_F(AlarmTableTest, EmptyTableIsTheHeaderAndTheTimeStampText)
{
    CAlarmTable table = DotTable();
    // Offsets are absolute: the section starts 8 bytes into the image.
    const CByteArray image = Compile(table, {1}, 8);
    const Bytes header = {
        0x00, 0x00, 0x00, 0x00, // no entries
        0x01, 0x80,             // history, automatic pop-up
        0x01, 0x00,             // alarm screen 1
        0x18, 0x00, 0x00, 0x00, // time-stamp text at 24
        0x00, 0x00, 0x00, 0x00, // no extension block
    };
    EXPECT_EQ(Slice(image, 8, 16), header);
    // 24 + 231 = 255 bytes. This one is an ASSERT because the checks below index into the image up
    // to its last byte.
    ASSERT_EQ(image.size(), 24 + kTimeStampTextSize);

    // The text record, its list of 15 glyphs right after it, the glyphs in order.
    EXPECT_EQ(Slice(image, 24, 5), (Bytes{0x06, 0x1D, 0x00, 0x00, 0x00}));
    EXPECT_EQ(image[29], 15);
    ImageWalker walker(image);
    std::vector<uint32_t> glyphs;
    // The first glyph lies at 24 + 5 + 61 = 90, behind the text record and the list of one count
    // byte and 15 offsets; the last at 90 + 14 x 11 = 244.
    for (uint32_t i = 0; i < 15; ++i)
        glyphs.push_back(90 + 11 * i);
    EXPECT_EQ(walker.CharList(29), glyphs);
    EXPECT_EQ(Slice(image, 90, 11), kGlyph0);
    // The last glyph is the space: blank rows.
    EXPECT_EQ(Slice(image, 244, 11), (Bytes{0x07, 0x06, 0x08, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table.m_nExtensionTag, 0u);
    EXPECT_TRUE(m_Messages.Records().empty());
    EXPECT_TRUE(GetCompileWarnings().empty());
}

// Follows the offsets through one whole entry. The record takes 32 bytes, so its text starts at
// 252 + 32 = 284, the list at 284 + 5 = 289 and the first glyph at 289 + 1 + 2 x 4 = 298.
TEST_F(AlarmTableTest, EntryRecordThenItsTextWrittenOutByHand)
{
    CAlarmTable table = DotTable();
    CAlarmItem item = WordItem(kAlarmGreater, 100);
    // The buzzer flag and its seconds are separate fields, and both have to appear in the record.
    item.m_nFlags |= kAlarmBuzzer;
    item.m_nBuzzerSeconds = 3;
    ASSERT_TRUE(table.AddItem(item));
    const CByteArray image = Compile(table);

    // Header of 20 bytes, the time-stamp text to 251, padding to 252.
    EXPECT_EQ(Slice(image, 0, 20), (Bytes{
                                        0x01, 0x00, 0x00, 0x00, // one entry
                                        0x01, 0x80, 0x01, 0x00, // flags, screen
                                        0x14, 0x00, 0x00, 0x00, // time-stamp text at 20
                                        0xFC, 0x00, 0x00, 0x00, // entry at 252
                                        0x00, 0x00, 0x00, 0x00, // no extension
                                    }));
    // The padding byte: the time-stamp text ends at 20 + 231 = 251, and entries start on a
    // multiple of four.
    EXPECT_EQ(image[251], 0);
    Bytes expected = {
        // entry at 252
        0x23, 0x00, 0x00, 0x00,                                                 // word, ">", buzzer
        0x00, 0x00, 0x00, 0x00,                                                 // A
        0x64, 0x00, 0x00, 0x00,                                                 // B = 100
        0x03, 0x00,                                                             // 3 seconds
        0x00, 0x00,                                                             //
        0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x0A, 0x00, 0x00, 0x00, // LW 10
        0x1C, 0x01, 0x00, 0x00,                                                 // text at 284
        // text at 284, its list at 289: "A" at 298, "B" at 309
        0x06, 0x21, 0x01, 0x00, 0x00,                                           //
        0x02, 0x2A, 0x01, 0x00, 0x00, 0x35, 0x01, 0x00, 0x00,                   //
    };
    expected.insert(expected.end(), kGlyphA.begin(), kGlyphA.end());
    expected.insert(expected.end(), kGlyphB.begin(), kGlyphB.end());
    // 32 bytes of record, 5 of text record, 9 of list and 22 of glyphs make an image of 320 bytes.
    ASSERT_EQ(image.size(), 252 + expected.size());
    EXPECT_EQ(Slice(image, 252, expected.size()), expected);
}

// A serves as the upper bound and B as the lower one. "<" and "<=" fill only A, ">" and ">=" only
// B, and the equality kinds fill both, with the value twice or with the range's two ends. The
// range flag counts for the equality kinds only.
TEST_F(AlarmTableTest, ComparisonValuesFollowTheKind)
{
    struct Case {
        const char* label;
        int comparison;
        int range;
        uint32_t a;
        uint32_t b;
    };
    // Value -5, range 10..20.
    const Case cases[] = {
        {"<", kAlarmLess, 0, 0xFFFFFFFB, 0},
        {">", kAlarmGreater, 0, 0, 0xFFFFFFFB},
        {"== value", kAlarmEqual, 0, 0xFFFFFFFB, 0xFFFFFFFB},
        {"== range: upper, lower", kAlarmEqual, 1, 20, 10},
        {"<> value", kAlarmNotEqual, 0, 0xFFFFFFFB, 0xFFFFFFFB},
        {"<> range: upper, lower", kAlarmNotEqual, 1, 20, 10},
        {">=", kAlarmGreaterEqual, 0, 0, 0xFFFFFFFB},
        {"<=", kAlarmLessEqual, 0, 0xFFFFFFFB, 0},
        {"< ignores the range flag", kAlarmLess, 1, 0xFFFFFFFB, 0},
        {">= ignores the range flag", kAlarmGreaterEqual, 1, 0, 0xFFFFFFFB},
        {"kind 6 never triggers", 6, 0, 0, 0},
        {"kind 7 never triggers", 7, 1, 0, 0},
    };
    // -5 is written in two's complement as 0xFFFFFFFB, hence the unsigned expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeginCompile();
        CAlarmTable table = DotTable();
        CAlarmItem item = WordItem(c.comparison, -5);
        item.m_bRange = c.range;
        item.m_nUpper = 20;
        item.m_nLower = 10;
        ASSERT_TRUE(table.AddItem(item));
        const CByteArray image = Compile(table);
        ImageWalker walker(image);
        // The first entry's offset follows the count, flags, screen and time-stamp offset: 4 + 2 +
        // 2 + 4 = 12.
        const uint32_t entry = walker.U32(12);
        // The flag word goes into the record unchanged, even for kinds 6 and 7, whose A and B are
        // both 0.
        EXPECT_EQ(walker.U32(entry), item.m_nFlags);
        EXPECT_EQ(walker.U32(entry + 4), c.a);
        EXPECT_EQ(walker.U32(entry + 8), c.b);
    }
}

// A text or glyph already in the image is referred to instead of written again, across sections as
// well as between entries. The expectations depend on the order: static text first, then the table
// into the same image, with no BeginCompile in between.
TEST_F(AlarmTableTest, EntryTextsAreSharedThroughTheDictionaries)
{
    CByteArray image;
    // A static text "AB" at 8 pixels compiled before the section.
    const uint32_t shown = CompileText(image, u"AB", u"", 8, kGlyphModeDot);
    // Brings the section to a multiple of four, as the alignment of the entries is checked on
    // absolute offsets.
    PadToFour(image);
    const size_t section = image.size();

    CAlarmTable table = DotTable();
    ASSERT_TRUE(table.AddItem(WordItem(kAlarmLess, 1, u"AB")));
    ASSERT_TRUE(table.AddItem(WordItem(kAlarmLess, 2, u"AB")));
    ASSERT_TRUE(table.AddItem(WordItem(kAlarmLess, 3, u"01")));
    // Called directly and not through Compile, which would start a new image without the static
    // text.
    table.CompileForDspPrm(image, {1});

    ImageWalker walker(image);
    // The header fields are read relative to the section, while the offsets they hold count from
    // the start of the image.
    const uint32_t timeStamp = walker.U32(section + 8);
    const uint32_t first = walker.U32(section + 12);
    const uint32_t second = walker.U32(section + 16);
    const uint32_t third = walker.U32(section + 20);
    EXPECT_EQ(walker.U32(first + 28), shown);
    EXPECT_EQ(walker.U32(second + 28), shown);
    // Nothing follows the first two records but the padding before the next.
    EXPECT_EQ(second, first + 32);
    // The second record adds 32 bytes and nothing else, since its text is the one written before
    // the section.
    EXPECT_EQ(third, second + 32);
    for (uint32_t entry : {first, second, third})
        EXPECT_EQ(entry % 4, 0u);
    // "01" is a text of its own, made of the time stamp's glyphs.
    const uint32_t digits = walker.U32(third + 28);
    // The new text follows its own entry record directly, as this text was not in the dictionary
    // yet.
    EXPECT_EQ(digits, third + 32);
    const std::vector<uint32_t> stampGlyphs = walker.CharList(walker.Text(timeStamp));
    EXPECT_EQ(walker.CharList(walker.Text(digits)), (std::vector<uint32_t>{stampGlyphs[0], stampGlyphs[1]}));
    // The "01" record and its list are the last bytes: no new glyphs.
    EXPECT_EQ(image.size(), digits + 5 + 9);
}

// Offset 0 stands for no text. The image ends right after the entry record, so neither a text
// record nor an empty list is written.
TEST_F(AlarmTableTest, AnEmptyTextCompilesOffsetZero)
{
    CAlarmTable table = DotTable();
    ASSERT_TRUE(table.AddItem(WordItem(kAlarmLess, 1, u"")));
    const CByteArray image = Compile(table);
    ImageWalker walker(image);
    const uint32_t entry = walker.U32(12);
    EXPECT_EQ(walker.U32(entry + 28), 0u);
    EXPECT_EQ(image.size(), entry + kAlarmEntryRecordSize);
}

// The list counts its glyphs in one byte, so 255 is the limit; of 300 characters the first 255 are
// compiled.
TEST_F(AlarmTableTest, TextsLongerThanAListCanCountAreCutWithAWarning)
{
    CAlarmTable table = DotTable();
    const CString longText(u'A', 300);
    ASSERT_TRUE(table.AddItem(WordItem(kAlarmLess, 1, longText.c_str())));
    const CByteArray image = Compile(table);
    ImageWalker walker(image);
    const uint32_t entry = walker.U32(12);
    const std::vector<uint32_t> list = walker.CharList(walker.Text(walker.U32(entry + 28)));
    ASSERT_EQ(list.size(), 255u);
    ASSERT_EQ(GetCompileWarnings().size(), 1u);
    // The warning quotes the full text, not the shortened one, so that the user can find the
    // entry.
    EXPECT_NE(GetCompileWarnings()[0].Find(longText), -1) << GetCompileWarnings()[0].ToUtf8();
}

// Bit 0x8000 is set in each case, 0x0001 follows the pop-up, and 0x4000 appears only when keeping
// is on and the count is not 0. The extension block goes with 0x4000: without it the header's
// offset is 0 and the image ends after the time-stamp text.
TEST_F(AlarmTableTest, PowerFailKeepingNeedsAHistoryCount)
{
    struct Case {
        const char* label;
        int popup;
        int keep;
        uint16_t count;
        uint16_t flags;
        bool extension;
    };
    const Case cases[] = {
        {"keep with a count", 1, 1, 5, 0xC001, true},
        {"keep without pop-up", 0, 1, 60, 0xC000, true},
        {"keep with count 0", 1, 1, 0, 0x8001, false},
        {"count without keep", 1, 0, 5, 0x8001, false},
        {"no pop-up", 0, 0, 0, 0x8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeginCompile();
        CAlarmTable table = DotTable();
        table.m_bAutoPopup = c.popup;
        table.m_bPowerFailKeep = c.keep;
        table.m_nHistoryCount = c.count;
        // Two different bytes make the byte order visible; the block holds them as 64 01.
        table.m_nSaveAreaRW = 0x0164;
        // Neither 0 nor 1, so the checks below show that compiling sets the tag in both
        // directions.
        table.m_nExtensionTag = 7;
        // Off on purpose: the compiled flags still carry 0x8000.
        table.m_bHistory = 0;
        const CByteArray image = Compile(table, {1}, 4);
        ImageWalker walker(image);
        // With 4 filler bytes in front, the flags lie at 4 + 4 = 8 and, there being no entries,
        // the extension offset at 4 + 12 = 16.
        EXPECT_EQ(walker.U16(8), c.flags);
        EXPECT_EQ(table.m_bHistory, 0); // the image always records; the table keeps its flag
        // 4 + 16 + 231 = 251, not a multiple of four, so padding before the extension block would
        // be noticed.
        const size_t textEnd = 4 + 16 + kTimeStampTextSize;
        if (c.extension) {
            // Right after the last record, without padding: 1, area, count.
            EXPECT_EQ(walker.U32(16), textEnd);
            EXPECT_EQ(Slice(image, textEnd, image.size() - textEnd),
                      (Bytes{0x01, 0x00, 0x00, 0x00, 0x64, 0x01, static_cast<uint8_t>(c.count), 0x00}));
            EXPECT_EQ(table.m_nExtensionTag, 1u);
        } else {
            EXPECT_EQ(walker.U32(16), 0u);
            EXPECT_EQ(image.size(), textEnd);
            EXPECT_EQ(table.m_nExtensionTag, 0u);
        }
    }
}

// A missing alarm screen compiles as the first screen; the table keeps its
// stored number.
TEST_F(AlarmTableTest, AlarmScreenCompilesAsAnExistingScreen)
{
    struct Case {
        int screen;
        std::vector<uint16_t> screens;
        int compiled;
    };
    // A listed number is taken wherever it stands: 1 in {2, 1} stays 1. Otherwise the first listed
    // screen counts, and an empty list gives 0. 65537 and -1 do not fit the 16-bit field and end
    // on the only screen listed.
    const Case cases[] = {
        {7, {1, 3}, 1},  {3, {1, 3}, 3}, {7, {}, 0},   {5, {4, 5}, 5},
        {1, {2, 1}, 1},  {1, {2}, 2},    {65537, {1}, 1}, {-1, {9}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        BeginCompile();
        CAlarmTable table = DotTable();
        table.m_nAlarmScreen = c.screen;
        const CByteArray image = Compile(table, c.screens);
        ImageWalker walker(image);
        // The screen number follows the 4-byte count and the 2-byte flags.
        EXPECT_EQ(walker.U16(6), c.compiled);
        // Compiling must not write the replacement back, or saving the project afterwards would
        // lose the user's choice.
        EXPECT_EQ(table.m_nAlarmScreen, c.screen);
    }
}

// An index outside 0 to 4, as a stored table may hold, gives the 12 pixels of the default index 1
// and is never used to look beyond the known sizes.
TEST_F(AlarmTableTest, TextSizeFollowsTheIndexAndFallsBackTo12)
{
    struct Case {
        int index;
        int pixels;
    };
    const Case cases[] = {{0, 8}, {1, 12}, {2, 16}, {3, 24}, {4, 32}, {5, 12}, {-1, 12}, {1000000, 12}};
    CAlarmTable table;
    for (const Case& c : cases) {
        table.m_nFontSizeIndex = c.index;
        EXPECT_EQ(table.GetFontPixelHeight(), c.pixels) << c.index;
    }
}

// Two entries are equal when each compared field is; one difference is enough for AddItem to
// accept the entry. Each row changes a single field of the same base, so a comparison that forgets
// that field makes its row fail.
TEST_F(AlarmTableTest, EqualEntriesAreRefused)
{
    CAlarmTable table;
    CAlarmItem base = WordItem(kAlarmEqual, 5);
    base.m_bRange = 1;
    base.m_nUpper = 9;
    base.m_nLower = 2;
    base.m_nBuzzerSeconds = 4;
    ASSERT_TRUE(table.AddItem(base));
    EXPECT_FALSE(table.AddItem(base));

    // A field added to the comparison of entries needs a row here.
    const std::vector<std::pair<const char*, std::function<void(CAlarmItem&)>>> changes = {
        {"flags", [](CAlarmItem& i) { i.m_nFlags ^= kAlarmBuzzer; }},
        {"value", [](CAlarmItem& i) { i.m_nValue = 6; }},
        {"range", [](CAlarmItem& i) { i.m_bRange = 0; }},
        {"upper", [](CAlarmItem& i) { i.m_nUpper = 10; }},
        {"lower", [](CAlarmItem& i) { i.m_nLower = 1; }},
        {"buzzer", [](CAlarmItem& i) { i.m_nBuzzerSeconds = 5; }},
        {"text", [](CAlarmItem& i) { i.m_strText = u"AC"; }},
        {"address", [](CAlarmItem& i) { i.m_Addr.m_nAddress = 11; }},
        {"register", [](CAlarmItem& i) { i.m_Addr.m_strRegName = u"RW"; }},
    };
    for (const auto& [label, change] : changes) {
        CAlarmItem other = base;
        change(other);
        EXPECT_TRUE(table.AddItem(other)) << label;
        // Adding the changed entry again shows that it is compared with later entries too, not
        // only with the base.
        EXPECT_FALSE(table.AddItem(other)) << label;
    }
    EXPECT_EQ(table.m_Items.size(), 1 + changes.size());

    // The spare text is not part of the register parameter.
    CAlarmItem spare = base;
    spare.m_Addr.m_strSpare = u"x";
    // By now the base is the first of ten entries, so the refusal also shows that AddItem looks
    // beyond the latest one.
    EXPECT_FALSE(table.AddItem(spare));
}

TEST_F(AlarmTableTest, PortsOfEveryEntryAreSwappedAndReset)
{
    CAlarmTable table;
    CAlarmItem onPort0 = WordItem(kAlarmLess, 1);
    onPort0.m_Addr.m_nPort = 0;
    onPort0.m_Addr.m_strRegName = u"D";
    CAlarmItem onPort2 = WordItem(kAlarmLess, 2);
    onPort2.m_Addr.m_nPort = 2;
    onPort2.m_Addr.m_strRegName = u"D";
    CAlarmItem internal = WordItem(kAlarmLess, 3);
    // Assigned directly, so the entries do not pass through AddItem's duplicate check.
    table.m_Items = {onPort0, onPort2, internal};

    // Both entries move in one pass, 0 to 2 and 2 to 0; two separate renumberings would bring them
    // together on one port.
    table.SwapPort(0, 2);
    EXPECT_EQ(table.m_Items[0].m_Addr.m_nPort, 2);
    EXPECT_EQ(table.m_Items[1].m_Addr.m_nPort, 0);
    EXPECT_EQ(table.m_Items[2].m_Addr.m_nPort, kInternalPort);

    // Port 2 now holds the entry that began on port 0, so that one is reset and the other keeps
    // its port. Flagging before the swap would not change this: RefreshRegisters reads the flags
    // when it is called.
    GetEditorState().g_bPortReset[2] = 1;
    table.RefreshRegisters();
    EXPECT_EQ(table.m_Items[0].m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(table.m_Items[0].m_Addr.m_strRegName, u"LW");
    EXPECT_EQ(table.m_Items[1].m_Addr.m_nPort, 0);
}

// --- Stored form --------------------------------------------------------

// One stored entry: version 1, flags 0x23, value 100, range 1, upper 20,
// lower 10, buzzer 3, text "AB", address LW 10.
void AppendStoredItem(CByteArray& bytes)
{
    // The order of the list is the stored order, version first; StoredItem holds the same values
    // in memory, and the two have to be changed together.
    for (uint32_t field : {1u, 0x23u, 100u, 1u, 20u, 10u, 3u})
        AppendU32(bytes, field);
    AppendStoredText(bytes, u"AB");
    StoredAddrFields addr;
    addr.address = 10;
    AppendStoredAddr(bytes, addr);
}

// A stored table of `version` with one entry and the fields that version
// keeps: font size 3, language 1, face "宋体", alarm screen 4, pop-up 0,
// history 0, power-fail keep 1, count 12, area 300.
CByteArray StoredTable(uint32_t version)
{
    // Each version only adds fields at the end, so the blocks build on one another. Versions 0 and
    // 1 give the same layout, as do 4 and 5, apart from the version number itself.
    CByteArray bytes;
    AppendU32(bytes, version);
    AppendU32(bytes, 1);
    AppendStoredItem(bytes);
    if (version >= 2) {
        AppendU32(bytes, 3);
        AppendU32(bytes, 1);
        AppendStoredText(bytes, u"宋体");
        AppendU32(bytes, 4);
        AppendU32(bytes, 0);
    }
    if (version >= 3)
        AppendU32(bytes, 0);
    if (version >= 4) {
        // The keep flag takes four bytes, but count and area take two each, and in that order.
        AppendU32(bytes, 1);
        AppendU16(bytes, 12);  // count first
        AppendU16(bytes, 300); // then the area
    }
    return bytes;
}

void Load(CAlarmTable& table, const CByteArray& bytes)
{
    CClassRegistry registry;
    CArchive ar(registry, bytes);
    table.Serialize(ar);
    // Left-over bytes count as a failure, so a reader that stops too early cannot pass unnoticed.
    if (ar.Remaining() != 0)
        throw CArchiveException("bytes left over");
}

CAlarmItem StoredItem()
{
    CAlarmItem item;
    item.m_nFlags = 0x23;
    item.m_nValue = 100;
    item.m_bRange = 1;
    item.m_nUpper = 20;
    item.m_nLower = 10;
    item.m_nBuzzerSeconds = 3;
    item.m_strText = u"AB";
    item.m_Addr = LwWord(10);
    return item;
}

// Gives the fields values other than their defaults, so a field left out or written in the wrong
// place changes the bytes.
TEST_F(AlarmTableTest, StoresVersionFourFieldByField)
{
    CAlarmTable table;
    table.m_Items = {StoredItem()};
    table.m_nFontSizeIndex = 3;
    table.m_nLanguage = 1;
    table.m_strFontName = u"宋体";
    table.m_nAlarmScreen = 4;
    table.m_bAutoPopup = 0;
    // Written as it stands, 0, although reading gives 1 again.
    table.m_bHistory = 0;
    table.m_bPowerFailKeep = 1;
    table.m_nHistoryCount = 12;
    table.m_nSaveAreaRW = 300;
    table.m_nExtensionTag = 1; // never stored
    CClassRegistry registry;
    CArchive ar(registry);
    table.Serialize(ar);
    EXPECT_EQ(ar.Bytes(), StoredTable(4));
}

// Version 0 is read like 1, and 5 like 4. Fields a version lacks get the defaults of a new table.
TEST_F(AlarmTableTest, EveryVersionReadsWithTheDefaultsOfWhatItLacks)
{
    for (uint32_t version : {0u, 1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(version);
        CAlarmTable table;
        // Values set before loading show that missing fields are reset to defaults and do not keep
        // what the table held.
        table.m_strFontName = u"before";
        table.m_bPowerFailKeep = 1;
        table.m_nHistoryCount = 9;
        Load(table, StoredTable(version));

        ASSERT_EQ(table.m_Items.size(), 1u);
        const CAlarmItem& item = table.m_Items[0];
        EXPECT_TRUE(item.IsSameItem(StoredItem()));
        EXPECT_EQ(item.m_Addr.m_strRegName, u"LW");
        // The history flag ends as 1 for each version, also for 3 and later, where the stored
        // value is 0.
        EXPECT_EQ(table.m_bHistory, 1);
        if (version >= 2) {
            EXPECT_EQ(table.m_nFontSizeIndex, 3);
            EXPECT_EQ(table.m_nLanguage, 1);
            EXPECT_EQ(table.m_strFontName, u"宋体");
            EXPECT_EQ(table.m_nAlarmScreen, 4);
            EXPECT_EQ(table.m_bAutoPopup, 0);
        } else {
            EXPECT_EQ(table.m_nFontSizeIndex, 1);
            EXPECT_EQ(table.m_nLanguage, 0);
            EXPECT_EQ(table.m_strFontName, GetLanguageFontName(0));
            EXPECT_EQ(table.m_nAlarmScreen, 1);
            EXPECT_EQ(table.m_bAutoPopup, 1);
        }
        if (version >= 4) {
            EXPECT_EQ(table.m_bPowerFailKeep, 1);
            EXPECT_EQ(table.m_nHistoryCount, 12);
            EXPECT_EQ(table.m_nSaveAreaRW, 300);
        } else {
            EXPECT_EQ(table.m_bPowerFailKeep, 0);
            EXPECT_EQ(table.m_nHistoryCount, 0);
            EXPECT_EQ(table.m_nSaveAreaRW, 0);
        }
    }
}

// Reading does not clear the list: stored entries go behind those present, so a caller that wants
// the stored ones alone has to start with an empty table.
TEST_F(AlarmTableTest, ReadEntriesAreAppended)
{
    CAlarmTable table;
    table.m_Items = {WordItem(kAlarmLess, 1)};
    Load(table, StoredTable(4));
    ASSERT_EQ(table.m_Items.size(), 2u);
    EXPECT_EQ(table.m_Items[0].m_nValue, 1);
    EXPECT_EQ(table.m_Items[1].m_nValue, 100);
}

// Loading is all or nothing: no entry or option may reach the table before the whole form has been
// read. The cut in the options shows this best, as the entry and most options have been read by
// the time it fails.
TEST_F(AlarmTableTest, DamagedStoredFormsChangeNothing)
{
    const CByteArray good = StoredTable(4);
    CByteArray hugeCount = good;
    // Offset 4, behind the version, holds the entry count. A count the data cannot cover has to
    // end in the archive's own exception, not in a huge allocation.
    WriteU32At(hugeCount, 4, 0x10000000);
    const std::vector<std::pair<const char*, CByteArray>> cases = {
        {"cut inside the entry", CByteArray(good.begin(), good.begin() + 40)},
        {"cut inside the options", CByteArray(good.begin(), good.end() - 3)},
        {"count beyond the data", hugeCount},
        {"nothing at all", CByteArray{}},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        CAlarmTable table;
        // Values unlike both the defaults and the stored form, so that either leaking into the
        // table would show.
        table.m_Items = {WordItem(kAlarmLess, 1)};
        table.m_nAlarmScreen = 8;
        table.m_strFontName = u"kept";
        EXPECT_THROW(Load(table, bytes), CArchiveException);
        EXPECT_EQ(table.m_Items.size(), 1u);
        EXPECT_EQ(table.m_nAlarmScreen, 8);
        EXPECT_EQ(table.m_strFontName, u"kept");
    }
}

// Compares the images instead of the members, so it covers whatever influences the compiled bytes.
TEST_F(AlarmTableTest, StoredAndReadBackTheTableCompilesTheSame)
{
    CAlarmTable table = DotTable();
    table.AddItem(WordItem(kAlarmNotEqual, 7, u"A-B"));
    // Keeping with a count brings in the extension block, so that its fields have to survive
    // storage as well.
    table.m_bPowerFailKeep = 1;
    table.m_nHistoryCount = 3;
    CClassRegistry registry;
    CArchive ar(registry);
    table.Serialize(ar);
    CAlarmTable loaded;
    Load(loaded, ar.Bytes());
    const CByteArray original = Compile(table);
    // Without it the second compile would refer to texts and glyphs of the first image instead of
    // writing its own, and equal tables would give different bytes.
    BeginCompile();
    EXPECT_EQ(Compile(loaded), original);
}

} // namespace
