/*
 * Checks the bar graph element: its compiled block, stored form, copies, port changes, direction,
 * resize handles and drawing. Each test sets up a CBarGE, mostly by writing its fields directly,
 * and compares the outcome with values worked out by hand. The compile tests read fixed places in
 * the block, with the format word at offset 24 and the two scales in the last eight bytes. The
 * storage tests share MakeStoredBar() and StoredBarFields(), which describe one bar as an object
 * and as bytes, so a change to either needs the same change in the other. The drawing tests get a
 * small, prefilled canvas from BarDrawing.
 */
#include "BarGE.h"

#include "ArchiveBytes.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "MemoryCanvas.h"
#include "RasterText.h"
#include "ResizeHandles.h"
#include "ScaleValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Adds nothing to ElementTest. It gives the suite its name and is the base of BarDrawing, whose
// SetUp() calls through it.
class BarGraph : public ElementTest {};

TEST_F(BarGraph, NewBarCompilesIntoTheHandComputedBlock)
{
    CBarGE bar;
    EXPECT_EQ(bar.GetKind(), kKindBar);
    EXPECT_EQ(bar.m_Option1, 1);
    EXPECT_EQ(bar.m_Option2, 1);
    EXPECT_EQ(bar.m_Addr.m_nDataKind, kAddrWord);
    EXPECT_EQ(bar.m_Addr.m_strRegName, u"LW");
    bar.SetNumber(2);
    EXPECT_EQ(bar.GetName(), u"BAR2");

    bar.SetRect({10, 20, 26, 52});
    bar.m_Addr.m_nAddress = 5;
    // Right and bottom are exclusive in the rect but inclusive in the block, so 26 and 52 come out
    // as 25 and 51 (0x19, 0x33). Numbers are little-endian: 999 is 0x03E7 and is written E7 03 00
    // 00. Only the number, the rect and the address were set above, so the format word and both
    // scales here pin the defaults of a new bar.
    const Bytes expected = {
        0x0A, 0x14, 0x19, 0x33,                                                 // 10, 20, 25, 51
        0x01, 0x00, 0x01, 0x00,                                                 // one binding, shown
        0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, // LW 5
        0x00, 0x00, 0x00, 0x00,                                                 // no tables
        0x03, 0x00, 0x00, 0x00,                                                 // signed, up, one word
        0xE7, 0x03, 0x00, 0x00,                                                 // 999
        0x00, 0x00, 0x00, 0x00,                                                 // 0
    };
    EXPECT_EQ(Compiled(bar), expected);
}

TEST_F(BarGraph, FormatWordCarriesTypeDirectionAndDoubleWord)
{
    // In the second format byte the direction fills the high nibble and the type the low one, so
    // right (3) with double (4) gives 0x34. The third byte is 0x04 for a width of 1 and zero for
    // widths 0 and 2. In the last case each value is cut to four bits: 17 becomes 1 and 20 becomes
    // 4, giving 0x41.
    struct Case {
        int type;
        int direction;
        int width;
        Bytes format;
    };
    const Case cases[] = {
        {kDataUnsigned, kBarDown, 1, {0x03, 0x11, 0x04, 0x00}},
        {kDataFloat, kBarUp, 0, {0x03, 0x03, 0x00, 0x00}},
        {kDataDouble, kBarRight, 2, {0x03, 0x34, 0x00, 0x00}},
        {kDataHex, kBarLeft, 0, {0x03, 0x22, 0x00, 0x00}},
        {kDataSigned, kBarUp, 1, {0x03, 0x00, 0x04, 0x00}},
        // Stored values beyond their nibble keep to it.
        {17, 20, 0, {0x03, 0x41, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.direction * 10 + c.width);
        CBarGE bar;
        bar.m_DataType = c.type;
        bar.m_Direction = c.direction;
        bar.m_DataWidth = c.width;
        const Bytes block = Compiled(bar);
        // This has to be a fatal check, because the iterators below would run past the end of a
        // shorter block. The format word starts at 24 after 4 bytes of rect, 4 of binding count
        // and flag, 12 of binding and 4 for the tables.
        ASSERT_EQ(block.size(), 36u);
        EXPECT_EQ(Bytes(block.begin() + 24, block.begin() + 28), c.format);
    }
}

TEST_F(BarGraph, ScaleValuesAreIntegersTowardZeroOrSingles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int type;
        double value;
        uint32_t bits;
    };
    // Integer types drop the fraction, so -3.5 becomes -3, which is 0xFFFFFFFD for signed and
    // unsigned alike. Unsigned accepts -2147483648 to 4294967295, which is why -1e12 stops at
    // 0x80000000 and 1e12 at 0xFFFFFFFF. NaN turns into 0 for integers but stays a quiet NaN for
    // singles, and a double too large for a single stops at the largest finite one instead of
    // becoming infinity.
    const Case cases[] = {
        {kDataSigned, 999.0, 999},
        {kDataSigned, 12.9, 12},
        {kDataSigned, -3.5, 0xFFFFFFFD},
        {kDataUnsigned, -3.5, 0xFFFFFFFD},
        {kDataUnsigned, 4294967295.0, 0xFFFFFFFF},
        {kDataHex, 65535.9, 0xFFFF},
        {kDataSigned, 2147483647.9, 0x7FFFFFFF},
        // Beyond the range: saturated, never wrapped.
        {kDataSigned, 4294967295.0, 0x7FFFFFFF},
        {kDataSigned, 1e12, 0x7FFFFFFF},
        {kDataSigned, -1e12, 0x80000000},
        {kDataUnsigned, 1e12, 0xFFFFFFFF},
        {kDataUnsigned, -1e12, 0x80000000},
        {kDataSigned, inf, 0x7FFFFFFF},
        {kDataSigned, nan, 0},
        // Floats as IEEE singles.
        {kDataFloat, 999.0, 0x4479C000},
        {kDataFloat, 0.0, 0},
        {kDataDouble, 12.9, 0x414E6666},
        {kDataFloat, -3.5, 0xC0600000},
        {kDataFloat, 1e300, 0x7F7FFFFF},
        {kDataDouble, -1e300, 0xFF7FFFFF},
        {kDataFloat, nan, 0x7FC00000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.value));
        CBarGE bar;
        bar.m_DataType = c.type;
        bar.m_FullScale = c.value;
        // Both scales get the same value, so one case covers both conversions and the last eight
        // bytes must be the same four bytes twice. The order of the two is left to
        // FullScaleComesBeforeZeroScale.
        bar.m_ZeroScale = c.value;
        const Bytes block = Compiled(bar);
        const Bytes bits = {static_cast<uint8_t>(c.bits), static_cast<uint8_t>(c.bits >> 8),
                            static_cast<uint8_t>(c.bits >> 16), static_cast<uint8_t>(c.bits >> 24)};
        Bytes both = bits;
        both.insert(both.end(), bits.begin(), bits.end());
        EXPECT_EQ(Tail(block, 8), both);
    }
}

TEST_F(BarGraph, FullScaleComesBeforeZeroScale)
{
    CBarGE bar;
    bar.m_FullScale = 100.0;
    bar.m_ZeroScale = -20.0;
    // Two different values make the order visible: 100 is 0x64, and -20 is 0xFFFFFFEC in two's
    // complement.
    EXPECT_EQ(Tail(Compiled(bar), 8), (Bytes{0x64, 0x00, 0x00, 0x00, 0xEC, 0xFF, 0xFF, 0xFF}));
}

// --- Stored form --------------------------------------------------------

// The bar's own fields of a stored bar: version, signed, double word, left,
// full scale 999.0, zero scale -2.5, then the address LW 7 (kind word).
Bytes StoredBarFields(uint32_t version)
{
    ArchiveBytes b;
    b.I32(static_cast<int32_t>(version)).I32(0).I32(1).I32(2);
    b.Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x8F, 0x40}); // 999.0
    b.Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}); // -2.5
    return b.WordAddress("LW", 7).bytes;
}

void MakeStoredBar(CBarGE& bar)
{
    bar.SetNumber(2);
    bar.SetRect({10, 20, 26, 52});
    bar.m_DataType = 0;
    bar.m_DataWidth = 1;
    // Written straight into the field on purpose: SetDirection(2) on a new, upward bar would
    // exchange the sides and turn this 16 x 32 rect into 32 x 16.
    bar.m_Direction = 2;
    bar.m_FullScale = 999.0;
    bar.m_ZeroScale = -2.5;
    bar.m_Addr.m_nAddress = 7;
}

// Bytes of the base part of MakeStoredBar(): version, name "BAR2" and number,
// then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 12 + 2 + 40;

TEST_F(BarGraph, StoresItsFieldsAfterTheBasePart)
{
    CBarGE bar;
    MakeStoredBar(bar);
    const Bytes stored = StoredForm(bar);
    // Fatal, since with a shorter form the start iterator below would lie beyond the end.
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredBarFields(1));
}

TEST_F(BarGraph, ReadsAnyVersionThroughItsClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    // The bar itself writes version 1, as the test above shows. 0 and 9 are put in by hand and
    // must load the same fields in the same layout.
    for (uint32_t version : {1u, 0u, 9u}) {
        SCOPED_TRACE(version);
        CBarGE source;
        MakeStoredBar(source);
        // The class tag, the base part, then the bar's fields by hand.
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredBarFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // An empty remainder shows that the reader took exactly the bytes of the bar's fields,
        // whatever the version. The cast below then shows that the class tag led to a CBarGE and
        // not just to some element.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* bar = dynamic_cast<const CBarGE*>(element.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetName(), u"BAR2");
        EXPECT_EQ(bar->GetRect(), (CRect{10, 20, 26, 52}));
        EXPECT_EQ(bar->m_DataType, 0);
        EXPECT_EQ(bar->m_DataWidth, 1);
        EXPECT_EQ(bar->GetDirection(), 2);
        EXPECT_EQ(bar->m_FullScale, 999.0);
        EXPECT_EQ(bar->m_ZeroScale, -2.5);
        EXPECT_EQ(bar->m_Addr.m_nAddress, 7);
        EXPECT_EQ(bar->m_Addr.m_nDataKind, kAddrWord);
    }
}

TEST_F(BarGraph, ACutStoredFormIsAnArchiveError)
{
    CBarGE bar;
    MakeStoredBar(bar);
    const Bytes stored = StoredForm(bar);
    CClassRegistry registry;
    // The cuts fall halfway through the bar's four version bytes, inside the full scale, which
    // takes bytes 16 to 23 of the bar's own fields, and one byte before the end, within the
    // address.
    for (size_t cut : {kStoredBasePartSize + 2, kStoredBasePartSize + 20, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CBarGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(BarGraph, CopyAndCloneTakeEveryBarField)
{
    CBarGE source;
        MakeStoredBar(source);
    // Focus order, selection and active handle must not pass to the clone, which starts with none
    // of them. The BCD flag belongs to the address and must pass; it is compared below through
    // GetRegPrm().
    source.SetFocusOrder(3);
    source.m_bSelected = 1;
    source.m_ActiveHandle = kHandleLeft;
    source.m_Addr.m_bBCD = 1;

    const std::unique_ptr<CGraphElement> clone = source.Clone();
    const auto* bar = dynamic_cast<const CBarGE*>(clone.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetName(), u"BAR2");
    EXPECT_EQ(bar->GetId(), -1);
    EXPECT_EQ(bar->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(bar->m_bSelected, 0);
    EXPECT_EQ(bar->GetActiveHandle(), 0);
    EXPECT_EQ(bar->GetRect(), source.GetRect());
    EXPECT_EQ(bar->m_DataWidth, 1);
    EXPECT_EQ(bar->GetDirection(), 2);
    EXPECT_EQ(bar->m_ZeroScale, -2.5);
    EXPECT_EQ(bar->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    // The compiled block also holds the data type and the full scale, which the checks above leave
    // out, so equal blocks cover them too.
    EXPECT_EQ(Compiled(*const_cast<CBarGE*>(bar)), Compiled(source));
}

TEST_F(BarGraph, AddressFollowsPortSwapsAndResets)
{
    CBarGE bar;
    bar.m_Addr.m_nPort = 0;
    bar.m_Addr.m_strRegName = u"D";
    bar.SwapPort(0, 1);
    EXPECT_EQ(bar.m_Addr.m_nPort, 1);
    bar.RebindAddress();
    EXPECT_EQ(bar.m_Addr.m_nPort, 1);
    // Until this flag is set, rebinding leaves the address on port 1. With port 1 marked as reset,
    // the next rebind drops the register D and falls back to a word address LW on the internal
    // port.
    GetEditorState().g_bPortReset[1] = 1;
    bar.RebindAddress();
    EXPECT_EQ(bar.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(bar.m_Addr.m_strRegName, u"LW");
    EXPECT_EQ(bar.m_Addr.m_nDataKind, kAddrWord);
}

// --- Direction and handles ----------------------------------------------

TEST_F(BarGraph, TurningTheDirectionExchangesTheSidesAndKeepsTheBarOnTheDisplay)
{
    // Turning between a vertical and a horizontal direction swaps width and height around the top
    // left corner; 7 is neither, so turning from or to it keeps the rect. The result is then moved
    // back onto the 192 x 64 display: 8 x 20 at (180, 40) becomes 20 x 8 with its right edge at
    // 200, and moves left by 8 to 172. A bar 100 high cannot fit in 64, so it starts at 0 and
    // still reaches down to 100.
    struct Case {
        const char* label;
        int from;
        int to;
        CRect before;
        CRect after;
    };
    const Case cases[] = {
        {"up to left", kBarUp, kBarLeft, {10, 5, 26, 37}, {10, 5, 42, 21}},
        {"up to down", kBarUp, kBarDown, {10, 5, 26, 37}, {10, 5, 26, 37}},
        {"right to left", kBarRight, kBarLeft, {10, 5, 42, 21}, {10, 5, 42, 21}},
        {"right to down", kBarRight, kBarDown, {10, 5, 42, 21}, {10, 5, 26, 37}},
        {"from a stored 7", 7, kBarLeft, {10, 5, 26, 37}, {10, 5, 26, 37}},
        {"to 7", kBarUp, 7, {10, 5, 26, 37}, {10, 5, 26, 37}},
        // Sides that reach past the display after the exchange.
        {"past the right edge", kBarDown, kBarRight, {180, 40, 188, 60}, {172, 40, 192, 48}},
        {"past the bottom", kBarLeft, kBarUp, {50, 30, 150, 40}, {50, 0, 60, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CBarGE bar;
        // The starting direction bypasses SetDirection(), so the call under test is the only one
        // that can exchange the sides.
        bar.m_Direction = c.from;
        bar.SetRect(c.before);
        bar.SetDirection(c.to);
        EXPECT_EQ(bar.GetDirection(), c.to);
        EXPECT_EQ(bar.GetRect(), c.after);
    }
}

TEST_F(BarGraph, HandlesSitOnTheMiddlesOfTheEdges)
{
    // 16 x 8 at (10, 20): middles x 18, y 24; right 26, bottom 28.
    struct Case {
        CPoint point;
        int handle;
    };
    // A handle is hit up to one pixel from its middle on both axes: (17, 19) and (19, 21) hit the
    // top one at (18, 20), while (16, 20) and (18, 22) are two away and miss. The corners and the
    // centre belong to no handle. The INT_MAX, INT_MIN point must miss too, so the distance may
    // not wrap around.
    const Case cases[] = {
        {{18, 20}, kHandleTop},    {{17, 19}, kHandleTop},     {{19, 21}, kHandleTop},
        {{16, 20}, kHandleNone},   {{18, 22}, kHandleNone},    {{26, 24}, kHandleRight},
        {{27, 25}, kHandleRight},  {{25, 23}, kHandleRight},   {{18, 28}, kHandleBottom},
        {{19, 29}, kHandleBottom}, {{10, 24}, kHandleLeft},    {{9, 23}, kHandleLeft},
        {{26, 20}, kHandleNone},   {{10, 20}, kHandleNone},    {{26, 28}, kHandleNone},
        {{18, 24}, kHandleNone},   {{INT_MAX, INT_MIN}, kHandleNone},
    };
    CBarGE bar;
    bar.SetRect({10, 20, 26, 28});
    for (const Case& c : cases) {
        EXPECT_EQ(bar.HitTestResizeHandle(c.point), c.handle) << c.point.x << "," << c.point.y;
        // The hit test also records its answer as the active handle. One bar serves all the cases,
        // so a miss after a hit must clear the earlier handle.
        EXPECT_EQ(bar.GetActiveHandle(), c.handle);
    }
    // Where handles overlap, the first in the order wins.
    bar.SetRect({0, 0, 4, 2});
    // The middles are now top (2, 0), right (4, 1), bottom (2, 2) and left (0, 1). The point (2,
    // 1) is one pixel from both top and bottom, and top wins; (4, 2) is within reach of the right
    // handle alone.
    EXPECT_EQ(bar.HitTestResizeHandle({2, 1}), kHandleTop);
    EXPECT_EQ(bar.HitTestResizeHandle({4, 2}), kHandleRight);
}

TEST_F(BarGraph, ResizingKeepsTheMinimumSizeAndTheDisplay)
{
    struct Case {
        int handle;
        int dx;
        int dy;
        CRect after;
    };
    const CRect start{10, 20, 26, 28}; // 16 x 8 on a 192 x 64 display
    // A move that would break a limit is refused whole, not shortened to fit. The smallest width
    // is 4, so moving the right edge by -12 leaves 4 and is taken, while -13 would leave 3 and
    // changes nothing. The smallest height is 8, which this rect already has. Edges may touch the
    // display border but not cross it: 28 + 36 = 64 is accepted, 65 is not. The INT_MIN and
    // INT_MAX moves must be refused as well, so the sums may not overflow.
    const Case cases[] = {
        {kHandleTop, 0, 1, start}, // the height would drop below 8
        {kHandleTop, 0, -5, {10, 15, 26, 28}},
        {kHandleTop, 0, -20, {10, 0, 26, 28}},
        {kHandleTop, 0, -21, start},
        {kHandleTop, 7, -2, {10, 18, 26, 28}}, // dx plays no part
        {kHandleRight, -12, 0, {10, 20, 14, 28}},
        {kHandleRight, -13, 0, start},
        {kHandleRight, 166, 0, {10, 20, 192, 28}},
        {kHandleRight, 167, 0, start},
        {kHandleBottom, 0, 36, {10, 20, 26, 64}},
        {kHandleBottom, 0, 37, start},
        {kHandleBottom, 0, -1, start},
        {kHandleLeft, -10, 0, {0, 20, 26, 28}},
        {kHandleLeft, -11, 0, start},
        {kHandleLeft, 12, 0, {22, 20, 26, 28}},
        {kHandleLeft, 13, 0, start},
        {kHandleNone, 5, 5, start},
        {5, 5, 5, start},
        {kHandleRight, INT_MAX, INT_MAX, start},
        {kHandleLeft, INT_MIN, INT_MIN, start},
        {kHandleTop, INT_MIN, INT_MIN, start},
        {kHandleBottom, INT_MAX, INT_MAX, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.handle) + " " + std::to_string(c.dx) + " " + std::to_string(c.dy));
        CBarGE bar;
        bar.SetRect(start);
        bar.ResizeByHandle(c.handle, c.dx, c.dy);
        EXPECT_EQ(bar.GetRect(), c.after);
    }
}

// --- Canvas ---------------------------------------------------------------

class BarDrawing : public BarGraph {
protected:
    void SetUp() override
    {
        BarGraph::SetUp();
        // The view used below ends at (14, 20). Two more pixels on each side leave just enough
        // room for the selection handles.
        m_Canvas.Create(16, 22);
        m_Canvas.Fill(kBlank);
    }

    // Differs from the lit, unlit and handle colours, so a pixel that still has it was not
    // painted.
    static constexpr COLORREF kBlank = 0x123456;
    CMemoryCanvas m_Canvas;
};

TEST_F(BarDrawing, UpwardBarHasItsBottomThirdDarkInsideTwoOutlines)
{
    CBarGE bar;
    bar.SetRect({1, 1, 7, 10}); // view (2, 2) - (14, 20): 12 x 18
    bar.Draw(m_Canvas);
    const std::vector<std::string> expected = {
        "................", //
        "................", //
        "..############..", // outer outline
        "..############..", // inner outline
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..##........##..", //
        "..############..", // the bottom third: 6 rows
        "..############..", //
        "..############..", //
        "..############..", //
        "..############..", //
        "..############..", //
        "................", //
        "................", //
    };
    // The text marks only lit pixels, so a dot may be unlit or untouched. The two pixel checks
    // below tell these apart: inside the bar is painted unlit, outside it nothing is painted.
    EXPECT_EQ(RasterText(m_Canvas, kLcdLitColor), expected);
    EXPECT_EQ(m_Canvas.GetPixel(6, 8), kLcdUnlitColor);
    EXPECT_EQ(m_Canvas.GetPixel(0, 0), kBlank);
}

TEST_F(BarDrawing, TheDarkThirdIsOnTheSideTheBarGrowsFrom)
{
    // The third rect also covers outline pixels, but the loops look only at x 4 to 11 and y 4 to
    // 17, inside the two one-pixel outlines. Direction 9 matches no side; its empty rect contains
    // no point, so the whole inside must be unlit.
    struct Case {
        int direction;
        CRect third; // view pixels, exclusive
    };
    // The view is (2, 2) - (14, 20); a third is 6 rows or 4 columns.
    const Case cases[] = {
        {kBarUp, {2, 14, 14, 20}},
        {kBarDown, {2, 2, 14, 8}},
        {kBarLeft, {10, 2, 14, 20}},
        {kBarRight, {2, 2, 6, 20}},
        {9, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        m_Canvas.Fill(kBlank);
        CBarGE bar;
        bar.SetRect({1, 1, 7, 10});
        bar.m_Direction = c.direction;
        bar.Draw(m_Canvas);
        // Inside both outlines each pixel is dark exactly in the third.
        for (int y = 4; y < 18; ++y)
            for (int x = 4; x < 12; ++x)
                EXPECT_EQ(m_Canvas.GetPixel(x, y), c.third.PtInRect({x, y}) ? kLcdLitColor : kLcdUnlitColor)
                    << x << "," << y;
    }
}

TEST_F(BarDrawing, ASelectedBarShowsFourHollowWhiteHandles)
{
    CBarGE bar;
    bar.SetRect({1, 1, 7, 10}); // middles of the view: x 8, y 11
    // Each handle is a 4 x 4 square that starts two pixels left of and above the middle of its
    // edge. For the top edge that middle is (8, 2), which gives columns 6 to 9 and rows 0 to 3.
    bar.m_bSelected = 1;
    bar.Draw(m_Canvas);
    const COLORREF white = 0xFFFFFF;
    // Top handle: (6, 0) - (9, 3), hollow.
    for (int x = 6; x <= 9; ++x) {
        EXPECT_EQ(m_Canvas.GetPixel(x, 0), white) << x;
        EXPECT_EQ(m_Canvas.GetPixel(x, 3), white) << x;
    }
    // This pixel is inside the handle's frame but above the view, so only a hollow handle leaves
    // it blank.
    EXPECT_EQ(m_Canvas.GetPixel(7, 1), kBlank);
    EXPECT_EQ(m_Canvas.GetPixel(5, 0), kBlank);
    EXPECT_EQ(m_Canvas.GetPixel(10, 0), kBlank);
    // Right handle: (12, 9) - (15, 12); its inside beyond the view stays.
    EXPECT_EQ(m_Canvas.GetPixel(15, 9), white);
    EXPECT_EQ(m_Canvas.GetPixel(12, 12), white);
    EXPECT_EQ(m_Canvas.GetPixel(14, 10), kBlank);
    // Bottom handle: (6, 18) - (9, 21); left handle: (0, 9) - (3, 12).
    EXPECT_EQ(m_Canvas.GetPixel(6, 21), white);
    EXPECT_EQ(m_Canvas.GetPixel(9, 18), white);
    EXPECT_EQ(m_Canvas.GetPixel(0, 9), white);
    EXPECT_EQ(m_Canvas.GetPixel(3, 12), white);
    EXPECT_EQ(m_Canvas.GetPixel(1, 10), kBlank);

    // Unselected: no white anywhere.
    m_Canvas.Fill(kBlank);
    // The canvas had to be refilled first, or white pixels from the selected drawing would still
    // be there.
    bar.m_bSelected = 0;
    bar.Draw(m_Canvas);
    for (int y = 0; y < m_Canvas.Height(); ++y)
        for (int x = 0; x < m_Canvas.Width(); ++x)
            EXPECT_NE(m_Canvas.GetPixel(x, y), white);
}

} // namespace
