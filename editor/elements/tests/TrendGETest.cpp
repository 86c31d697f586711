/*
 * Pins down the trend element from its compiled bytes to its picture on the canvas. Compiled
 * blocks and stored fields are compared with bytes worked out by hand, so a change of layout shows
 * up as a failure at a known offset. MakeStoredTrend(), StoredTrendFields() and
 * ExpectStoredTrendFields() describe the same trend as an object, as bytes and as expectations,
 * and have to be changed together. The later tests drive hit testing, resizing and drawing; the
 * last one also leaves a PNG in the build directory.
 */
#include "TrendGE.h"

#include "ArchiveBytes.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "MemoryCanvas.h"
#include "PngWriter.h"
#include "RasterText.h"
#include "ResizeHandles.h"
#include "ScaleValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, the order of the compiled block: 80 becomes 50 00 00 00 in hexadecimal.
Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

class TrendGraph : public ElementTest {};

// --- Compiled block ---------------------------------------------------------

TEST_F(TrendGraph, NewTrendCompilesIntoTheHandComputedBlock)
{
    CTrendGE trend;
    EXPECT_EQ(trend.GetKind(), kKindTrend);
    EXPECT_EQ(trend.m_Option1, 1);
    EXPECT_EQ(trend.m_Option2, 1);
    EXPECT_EQ(trend.m_Addr.m_nDataKind, kAddrWord);
    EXPECT_EQ(trend.m_Addr.m_strRegName, u"LW");
    trend.SetNumber(1);
    EXPECT_EQ(trend.GetName(), u"TREND1");

    // The right and bottom edges are exclusive here but inclusive in the block, so 42 and 52 are
    // compiled as 41 and 51.
    trend.SetRect({10, 20, 42, 52});
    trend.m_Addr.m_nAddress = 5;
    // No project is open: there is no sampling table and the index is 0.
    const Bytes expected = {
        0x0A, 0x14, 0x29, 0x33, // 10, 20, 41, 51
        0x00, 0x00, 0x00, 0x00, // no bindings: the register is sampled through the table
        0x00, 0x00, 0x00, 0x00, // no tables
        0x04, 0x00, 0x00, 0x00, // source record: 4 words
        0x00, 0x00,             // index in the sampling table
        0x14, 0x00,             // 20 points
        0x00, 0x00,             //
        0x01, 0x00,             // one channel
        0x1C, 0x00, 0x00, 0x00, // its record at 28
        0x03, 0x00, 0x00, 0x00, // channel: 3 words, signed, one word
        0xE7, 0x03, 0x00, 0x00, // 999
        0x00, 0x00, 0x00, 0x00, // 0
    };
    // The 40 bytes are 12 of common part, 16 of source record and 12 of channel record. The
    // channel therefore starts at 12 + 16 = 28, which is the 0x1C in the source record.
    EXPECT_EQ(Compiled(trend), expected);
}

TEST_F(TrendGraph, ChannelOffsetIsAbsolute)
{
    CTrendGE trend;
    // The 52 filler bytes stand for blocks already in the image. With an empty image an offset
    // relative to the block and one relative to the image would be the same number; here they are
    // 28 and 52 + 28 = 80.
    const Bytes block = Compiled(trend, Bytes(52, 0xEE));
    ASSERT_EQ(block.size(), 52u + 40u);
    // The offset field sits at 52 + 24; the channel record follows it.
    EXPECT_EQ(Bytes(block.begin() + 76, block.begin() + 80), Le32(80));
}

TEST_F(TrendGraph, FormatWordCarriesTypeAndDoubleWord)
{
    struct Case {
        int type;
        int width;
        Bytes format;
    };
    // Read as one little-endian number, the word is 3 (the record's length in words), plus the
    // type shifted left by 8, plus 0x40000 for a double word. Unsigned with width 1 gives 3 +
    // 0x100 + 0x40000 = 0x40103. The last case makes sure that the high bit of 0x1FF does not
    // spill into the byte that holds the flag.
    const Case cases[] = {
        {kDataUnsigned, 1, {0x03, 0x01, 0x04, 0x00}}, // 0x40103
        {kDataSigned, 0, {0x03, 0x00, 0x00, 0x00}},
        {kDataHex, 1, {0x03, 0x02, 0x04, 0x00}},
        {kDataFloat, 0, {0x03, 0x03, 0x00, 0x00}},
        {kDataDouble, 2, {0x03, 0x04, 0x00, 0x00}}, // four words: no flag
        // A stored type beyond its byte keeps to it.
        {0x1FF, 0, {0x03, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        // Type and width in one number for the failure message: hexadecimal (2) with width 1 shows
        // as 21.
        SCOPED_TRACE(c.type * 10 + c.width);
        CTrendGE trend;
        trend.m_DataType = c.type;
        trend.m_DataWidth = c.width;
        const Bytes block = Compiled(trend);
        ASSERT_EQ(block.size(), 40u);
        EXPECT_EQ(Bytes(block.begin() + 28, block.begin() + 32), c.format);
    }
}

TEST_F(TrendGraph, ScalesAreIntegersTowardZeroOrSingles)
{
    struct Case {
        int type;
        double full;
        double zero;
        uint32_t fullBits;
        uint32_t zeroBits;
    };
    // The integer types drop the fraction, so 12.9 gives 12 and -3.5 gives -3 (0xFFFFFFFD), and
    // values beyond the range stop at its ends: 1e12 becomes 0x7FFFFFFF. Float and double both
    // store four-byte singles, so 12.9 as a double is 0x414E6666.
    const Case cases[] = {
        {kDataSigned, 12.9, -3.5, 12, 0xFFFFFFFD},
        {kDataUnsigned, 4294967295.0, 0.0, 0xFFFFFFFF, 0},
        {kDataSigned, 1e12, -1e12, 0x7FFFFFFF, 0x80000000},
        {kDataFloat, 999.0, 0.0, 0x4479C000, 0},
        {kDataDouble, 12.9, -3.5, 0x414E6666, 0xC0600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.full));
        CTrendGE trend;
        trend.m_DataType = c.type;
        trend.m_FullScale = c.full;
        trend.m_ZeroScale = c.zero;
        const Bytes block = Compiled(trend);
        ASSERT_EQ(block.size(), 40u);
        EXPECT_EQ(Bytes(block.begin() + 32, block.begin() + 36), Le32(c.fullBits));
        EXPECT_EQ(Bytes(block.begin() + 36, block.end()), Le32(c.zeroBits));
    }
}

TEST_F(TrendGraph, PointCountKeepsItsLowSixteenBits)
{
    CTrendGE trend;
    // 0x11170 is 70000; the 16-bit field keeps 0x1170, which is 4464. It lies at offset 18: 12
    // bytes of common part, then 6 into the source record.
    trend.m_PointCount = 0x11170;
    const Bytes block = Compiled(trend);
    EXPECT_EQ(block[18], 0x70);
    EXPECT_EQ(block[19], 0x11);
}

// --- Stored form --------------------------------------------------------

// The trend's own fields of a stored trend: version, unsigned, double word,
// full scale 999.0, zero scale -2.5, 50 points every 7 ticks, then the
// address LW 7 (kind word).
Bytes StoredTrendFields(uint32_t version)
{
    ArchiveBytes b;
    b.I32(static_cast<int32_t>(version)).I32(1).I32(1);
    // Doubles are stored as eight bytes, low byte first: 999.0 is 0x408F380000000000.
    b.Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x8F, 0x40}); // 999.0
    b.Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}); // -2.5
    b.I32(50).I32(7);
    return b.WordAddress("LW", 7).bytes;
}

void MakeStoredTrend(CTrendGE& trend)
{
    // The number also makes the name TREND2, whose length goes into kStoredBasePartSize; a number
    // with more digits would shift the trend's fields.
    trend.SetNumber(2);
    trend.SetRect({10, 20, 42, 52});
    trend.m_DataType = 1;
    trend.m_DataWidth = 1;
    trend.m_FullScale = 999.0;
    trend.m_ZeroScale = -2.5;
    trend.m_PointCount = 50;
    trend.m_SampleInterval = 7;
    trend.m_Addr.m_nAddress = 7;
}

// The trend's own fields as MakeStoredTrend() sets them.
void ExpectStoredTrendFields(const CTrendGE& trend)
{
    EXPECT_EQ(trend.m_DataType, 1);
    EXPECT_EQ(trend.m_DataWidth, 1);
    EXPECT_EQ(trend.m_FullScale, 999.0);
    EXPECT_EQ(trend.m_ZeroScale, -2.5);
    EXPECT_EQ(trend.m_PointCount, 50);
    EXPECT_EQ(trend.m_SampleInterval, 7);
}

// Bytes of the base part of MakeStoredTrend(): version, name "TREND2" and
// number, then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 16 + 2 + 40;

TEST_F(TrendGraph, StoresItsFieldsAfterTheBasePart)
{
    CTrendGE trend;
    MakeStoredTrend(trend);
    const Bytes stored = StoredForm(trend);
    // The base part is 4 + 16 + 2 + 40 = 62 bytes. This check must stop the test when the form is
    // shorter, since the iterator below would otherwise point past the end.
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredTrendFields(1));
}

TEST_F(TrendGraph, ReadsAnyVersionThroughItsClassName)
{
    CClassRegistry registry;
    // Registration comes first because both writing the tagged form and reading it back by class
    // name depend on it.
    RegisterElementClasses(registry);
    for (uint32_t version : {1u, 0u, 9u}) {
        SCOPED_TRACE(version);
        CTrendGE source;
        MakeStoredTrend(source);
        // The class tag, the base part, then the trend's fields by hand.
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredTrendFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // With no bytes remaining, the reader took the same number of fields for version 0 and
        // version 9 as for version 1.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* trend = dynamic_cast<const CTrendGE*>(element.get());
        ASSERT_NE(trend, nullptr);
        EXPECT_EQ(trend->GetKind(), kKindTrend);
        EXPECT_EQ(trend->GetName(), u"TREND2");
        EXPECT_EQ(trend->GetRect(), (CRect{10, 20, 42, 52}));
        ExpectStoredTrendFields(*trend);
        EXPECT_EQ(trend->m_Addr.m_nAddress, 7);
        EXPECT_EQ(trend->m_Addr.m_nDataKind, kAddrWord);
    }
}

TEST_F(TrendGraph, ACutStoredFormIsAnArchiveError)
{
    CTrendGE trend;
    MakeStoredTrend(trend);
    const Bytes stored = StoredForm(trend);
    CClassRegistry registry;
    // The cuts fall inside the trend's version (byte 2 of its fields), inside the point count
    // (bytes 28 to 31) and one byte before the end. The base part is complete in each case, so the
    // error has to come from the trend's own fields.
    for (size_t cut : {kStoredBasePartSize + 2, kStoredBasePartSize + 30, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CTrendGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(TrendGraph, CopyAndCloneTakeEveryTrendField)
{
    CTrendGE source;
    MakeStoredTrend(source);
    // Focus order, selection and active handle are set so that the clone can be seen to drop them:
    // they belong to the element on the page, not to its content.
    source.SetFocusOrder(3);
    source.m_bSelected = 1;
    source.m_ActiveHandle = kHandleLeft;
    source.m_Addr.m_bBCD = 1;

    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* trend = dynamic_cast<CTrendGE*>(clone.get());
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->GetName(), u"TREND2");
    EXPECT_EQ(trend->GetId(), -1);
    EXPECT_EQ(trend->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(trend->m_bSelected, 0);
    EXPECT_EQ(trend->GetActiveHandle(), 0);
    EXPECT_EQ(trend->GetRect(), source.GetRect());
    ExpectStoredTrendFields(*trend);
    EXPECT_EQ(trend->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    // Equal blocks confirm that the clone carries what the compiler uses, including fields not
    // compared one by one above.
    EXPECT_EQ(Compiled(*trend), Compiled(source));
}

TEST_F(TrendGraph, AddressFollowsPortSwapsAndResets)
{
    CTrendGE trend;
    trend.m_Addr.m_nPort = 0;
    trend.m_Addr.m_strRegName = u"D";
    trend.SwapPort(0, 1);
    EXPECT_EQ(trend.m_Addr.m_nPort, 1);
    // Without a reset flag for port 1 the rebind leaves the address alone. Once the flag is set,
    // the address goes back to the word register LW on the internal port, and the register name D
    // is lost.
    trend.RebindAddress();
    EXPECT_EQ(trend.m_Addr.m_nPort, 1);
    GetEditorState().g_bPortReset[1] = 1;
    trend.RebindAddress();
    EXPECT_EQ(trend.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(trend.m_Addr.m_strRegName, u"LW");
    EXPECT_EQ(trend.m_Addr.m_nDataKind, kAddrWord);
}

// --- Handles ------------------------------------------------------------

TEST_F(TrendGraph, HandlesSitOnTheMiddlesOfTheEdges)
{
    // 32 x 16 at (10, 20): middles x 26, y 28; right 42, bottom 36.
    struct Case {
        CPoint point;
        int handle;
    };
    // A hit may be one pixel off in each direction: (25, 21) still counts as the top handle at
    // (26, 20), while (24, 20) is two pixels off and misses. The corners and the centre have no
    // handle. The extreme point would overflow a plain int subtraction of coordinates.
    const Case cases[] = {
        {{26, 20}, kHandleTop},   {{25, 21}, kHandleTop},    {{27, 19}, kHandleTop},
        {{24, 20}, kHandleNone},  {{42, 28}, kHandleRight},  {{43, 29}, kHandleRight},
        {{26, 36}, kHandleBottom}, {{27, 37}, kHandleBottom}, {{10, 28}, kHandleLeft},
        {{9, 27}, kHandleLeft},   {{42, 20}, kHandleNone},   {{10, 36}, kHandleNone},
        {{26, 28}, kHandleNone},  {{INT_MIN, INT_MAX}, kHandleNone},
    };
    CTrendGE trend;
    trend.SetRect({10, 20, 42, 36});
    for (const Case& c : cases) {
        EXPECT_EQ(trend.HitTestResizeHandle(c.point), c.handle) << c.point.x << "," << c.point.y;
        // The hit test also stores its result as the active handle. One trend serves all the
        // cases, so a miss after a hit must put the active handle back to none.
        EXPECT_EQ(trend.GetActiveHandle(), c.handle);
    }
}

TEST_F(TrendGraph, ResizingKeepsSixteenPixelsAndTheDisplay)
{
    struct Case {
        int handle;
        int dx;
        int dy;
        CRect after;
    };
    const CRect start{10, 20, 42, 40}; // 32 x 20 on a 192 x 64 display
    // A drag that breaks a limit is refused whole, not shortened: each limit has one case that
    // just reaches it and one that goes a pixel further and returns the start rectangle. Moving
    // the top by 4 leaves a height of 16, moving it by 5 would leave 15. The right edge may reach
    // 42 + 150 = 192 but not 193. The INT_MAX and INT_MIN cases would overflow if the distance
    // were simply added to an edge in int.
    const Case cases[] = {
        {kHandleTop, 0, 4, {10, 24, 42, 40}},
        {kHandleTop, 0, 5, start}, // the height would drop below 16
        {kHandleTop, 0, -20, {10, 0, 42, 40}},
        {kHandleTop, 0, -21, start},
        {kHandleRight, -16, 0, {10, 20, 26, 40}},
        {kHandleRight, -17, 0, start},
        {kHandleRight, 150, 0, {10, 20, 192, 40}},
        {kHandleRight, 151, 0, start},
        {kHandleBottom, 0, -4, {10, 20, 42, 36}},
        {kHandleBottom, 0, -5, start},
        {kHandleBottom, 0, 24, {10, 20, 42, 64}},
        {kHandleBottom, 0, 25, start},
        {kHandleLeft, 16, 0, {26, 20, 42, 40}},
        {kHandleLeft, 17, 0, start},
        {kHandleLeft, -10, 0, {0, 20, 42, 40}},
        {kHandleLeft, -11, 0, start},
        {kHandleNone, 5, 5, start},
        {kHandleRight, INT_MAX, INT_MAX, start},
        {kHandleLeft, INT_MIN, INT_MIN, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.handle) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        CTrendGE trend;
        trend.SetRect(start);
        trend.ResizeByHandle(c.handle, c.dx, c.dy);
        EXPECT_EQ(trend.GetRect(), c.after);
    }
}

// --- Canvas ---------------------------------------------------------------

// The picture of a 16 x 16 trend at panel size, worked out from the drawing
// rules: the plot leaves 3 pixels on the left and at the bottom; tick marks
// every 13 / 4 = 3 rows, the middle one across the margin; the curve through
// (3, 9), (6, 3), (9, 10), (12, 7) towards (16, 9).
const std::vector<std::string> kTrendPicture = {
    "..##............", //
    "...#............", //
    "...#............", //
    "..##..#.........", //
    "...#..#.........", //
    "...#.#.#........", //
    "####.#.#........", //
    "...##...#...#...", //
    "...##...#..#.##.", //
    "..##.....##....#", //
    "...#.....#......", //
    "...#............", //
    "..##............", //
    "...#############", //
    "................", //
    "................", //
};

// Each character becomes a block of two by two, as a panel pixel covers two canvas pixels each
// way: the row ".#" turns into two rows of "..##".
std::vector<std::string> Doubled(const std::vector<std::string>& rows)
{
    std::vector<std::string> doubled;
    for (const std::string& row : rows) {
        std::string wide;
        for (char c : row)
            wide += std::string(2, c);
        doubled.push_back(wide);
        doubled.push_back(wide);
    }
    return doubled;
}

TEST_F(TrendGraph, CanvasShowsAxesTicksAndTheSampleCurveDoubled)
{
    CMemoryCanvas canvas;
    // Twice the 16 x 16 panel size, so the view fills the canvas exactly and the whole raster can
    // be compared.
    ASSERT_TRUE(canvas.Create(32, 32));
    CTrendGE trend;
    trend.SetRect({0, 0, 16, 16});
    trend.Draw(canvas);
    EXPECT_EQ(RasterText(canvas, kLcdLitColor), Doubled(kTrendPicture));
    // The raster comparison tells lit from not lit; this corner, blank in the picture, also shows
    // that the background has the unlit colour and not some third one.
    EXPECT_EQ(canvas.GetPixel(31, 0), kLcdUnlitColor);

    // Reversed, the colours change places.
    trend.SetReverse(true);
    // The canvas is not cleared in between, so the second drawing has to repaint the background as
    // well as the lines.
    trend.Draw(canvas);
    EXPECT_EQ(RasterText(canvas, kLcdUnlitColor), Doubled(kTrendPicture));
    EXPECT_EQ(canvas.GetPixel(31, 0), kLcdLitColor);
}

TEST_F(TrendGraph, ASelectedTrendShowsItsHandles)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 40));
    // A colour that the trend does not draw with makes untouched pixels recognizable.
    canvas.Fill(0x123456);
    CTrendGE trend;
    trend.SetRect({2, 2, 18, 18}); // view (4, 4) - (36, 36): middles 20
    trend.m_bSelected = 1;
    trend.Draw(canvas);
    const COLORREF white = 0xFFFFFF;
    // Top-left corners of the four handles.
    for (CPoint corner : {CPoint{18, 2}, CPoint{34, 18}, CPoint{18, 34}, CPoint{2, 18}}) {
        EXPECT_EQ(canvas.GetPixel(corner.x, corner.y), white) << corner.x << "," << corner.y;
        EXPECT_EQ(canvas.GetPixel(corner.x + 3, corner.y + 3), white) << corner.x << "," << corner.y;
    }
    EXPECT_EQ(canvas.GetPixel(19, 3), 0x123456u); // hollow, outside the view

    // The picture a person can look at: the trend above, selected, and a
    // larger one.
    CMemoryCanvas sheet;
    // The 192 x 64 display at two canvas pixels per panel pixel.
    ASSERT_TRUE(sheet.Create(2 * 192, 2 * 64));
    sheet.Fill(0x808080);
    trend.Draw(sheet);
    CTrendGE large;
    large.SetRect({30, 4, 150, 60});
    large.Draw(sheet);
    RgbImage png(sheet.Width(), sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            const COLORREF c = sheet.GetPixel(x, y);
            // A COLORREF has red in its low byte and the image wants it in the high one, so red
            // and blue change places and green stays: 0x123456 becomes 0x563412.
            png.Set(x, y, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
        }
    }
    CString error;
    const char* buildDir = std::getenv("KQ_BUILD_DIR");
    // The test fails if the variable is not set; stopping here also keeps a null pointer out of
    // FromUtf8().
    ASSERT_NE(buildDir, nullptr);
    EXPECT_TRUE(WritePng(CString::FromUtf8(buildDir) + u"/trend_graph.png", png, error)) << error.ToUtf8();
}

} // namespace
