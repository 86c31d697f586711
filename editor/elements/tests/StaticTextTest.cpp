/*
 * Exercises CStaticText through sizing, compiling, truncating, drawing, storing and cloning. A
 * text takes one of two roads: the dot font, with fixed character widths, or a font face measured
 * through the font engine, and the expected widths show which one was taken. Most tests put in an
 * engine of plain boxes, so that pixel sizes and compiled bytes can be worked out by hand; the
 * last one draws with the installed fonts. Compiling remembers what the current image already
 * holds, so BeginCompile() has to come between two images that are compared. The display width is
 * global editor state too, set by the tests that depend on it.
 */
#include "ProjectProcedures.h"
#include "StaticText.h"

#include "ArchiveBytes.h"
#include "CharBitmap.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "FontEngine.h"
#include "ImageWalker.h"
#include "LedGE.h"
#include "MemoryCanvas.h"
#include "Messages.h"
#include "PngWriter.h"
#include "PointFont.h"
#include "RasterBlit.h"
#include "RasterText.h"
#include "ScopedProgramFolder.h"
#include "TestFontEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A font engine whose every character is a full box 5 pixels wide and whose
// cell is one pixel high per point; the face "Nowhere" cannot be made.
class FiveWideFontEngine : public SolidGlyphFontEngine {
public:
    bool CanCreate(const CString& face, int) override { return face != u"Nowhere"; }
    // The face plays no part here, so the zero widths expected for "Nowhere" rest on CanCreate()
    // refusing it. The length counts UTF-16 units: "ABC" measures 15, and one character above
    // U+FFFF measures 10 because it takes two units. The size comes in tenths of a point, so 120
    // gives a cell 12 high.
    bool Measure(const CString&, int pointTenths, const CString& text, TextExtent& extent) override
    {
        extent.cx = 5 * text.GetLength();
        extent.cy = pointTenths / 10;
        return true;
    }
};

// Members are built in the order declared and destroyed in reverse. The engine and the message
// recorder must stay above the scope objects constructed from them, so that they exist first and
// outlive those objects at the end of a test.
class StaticTextTest : public ElementTest {
protected:
    FiveWideFontEngine m_Engine;
    ScopedFontEngine m_UseEngine{m_Engine};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Sink{m_Messages};
};

// The face is compared with the language table instead of a literal, so the test follows that
// table if it changes. The separate check for an empty name keeps two empty strings from passing
// as equal.
TEST_F(StaticTextTest, NewTextIsEmptyAt16PixelsInTheFirstLanguagesFace)
{
    CStaticText text;
    EXPECT_EQ(text.GetKind(), kKindStaticText);
    EXPECT_TRUE(text.GetText().IsEmpty());
    EXPECT_EQ(text.m_SizeIndex, 2);
    EXPECT_EQ(text.m_LanguageIndex, 0);
    EXPECT_EQ(text.m_FontName, GetLanguageFontName(0));
    EXPECT_FALSE(text.m_FontName.IsEmpty());
    EXPECT_EQ(text.m_UseDotFont, 0);
    text.SetNumber(5);
    EXPECT_EQ(text.GetName(), u"ST5");
}

TEST_F(StaticTextTest, DotFontRuleBySizeAndOption)
{
    struct Case {
        int index;
        int option;
        bool dot;
        bool dotSize;
    };
    // Size 0 takes the dot font with or without the option, sizes 1 and 2 need the option, and
    // sizes 3 and 4 ignore it. IsDotFontSize() does not look at the option: {1, 0} has a dot size
    // but is not drawn in dots. Indexes out of range answer like the nearest end, -2 like 0 and 9
    // like 4.
    const Case cases[] = {
        {0, 0, true, true},   {0, 1, true, true},   {1, 0, false, true},  {1, 1, true, true},
        {2, 0, false, true},  {2, 1, true, true},   {3, 0, false, false}, {3, 1, false, false},
        {4, 1, false, false}, {-2, 0, true, true},  {9, 1, false, false},
    };
    for (const Case& c : cases) {
        CStaticText text;
        // The fields are written directly, so the out-of-range indexes reach the two questions
        // without passing through a setter.
        text.m_SizeIndex = c.index;
        text.m_UseDotFont = c.option;
        EXPECT_EQ(text.UsesDotFont(), c.dot) << c.index << " " << c.option;
        EXPECT_EQ(text.IsDotFontSize(), c.dotSize) << c.index << " " << c.option;
    }
}

TEST_F(StaticTextTest, SizeFollowsTheTextOnEitherFontRoad)
{
    struct Case {
        const char* label;
        int index;
        bool dot;
        const char16_t* face;
        int width;
        int height;
    };
    // The dot font takes 6 pixels a character at heights 8 and 12, and 8 at height 16, so "ABC" is
    // 18 or 24 wide; the test engine gives 5 a character, so 15 means the font road. The height
    // follows the size index even where the face cannot be made and the width falls to 0.
    const Case cases[] = {
        {"8 pixels always dot", 0, false, u"Face", 18, 8},
        {"12 pixels dot", 1, true, u"Face", 18, 12},
        {"12 pixels measured", 1, false, u"Face", 15, 12},
        {"16 pixels dot", 2, true, u"Face", 24, 16},
        {"16 pixels measured", 2, false, u"Face", 15, 16},
        {"24 pixels ignores the option", 3, true, u"Face", 15, 24},
        {"24 pixels measured", 3, false, u"Face", 15, 24},
        {"32 pixels", 4, true, u"Face", 15, 32},
        {"a face of no size measures nothing", 2, false, u"Nowhere", 0, 16},
        {"but the dot road needs no face", 2, true, u"Nowhere", 24, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CStaticText text;
        text.SetText(u"ABC");
        text.SetFontName(c.face);
        text.SetDotFont(c.dot);
        // The size is set last, after text, face and option, so the width must come from the final
        // combination and not from one measured on the way.
        text.SetSizeIndex(c.index);
        EXPECT_EQ(text.GetWidth(), c.width);
        EXPECT_EQ(text.GetHeight(), c.height);
    }
    // Each setter sizes the element again.
    CStaticText text;
    // The width moves with each change for "ABCD": 4 x 6 = 24 at 8 pixels, 4 x 5 = 20 measured at
    // 16 pixels, then 4 x 8 = 32 once the dot option is on. At 24 pixels that option no longer
    // counts, so the unknown face brings the width to 0.
    text.SetSizeIndex(0);
    text.SetText(u"ABCD");
    EXPECT_EQ(text.GetWidth(), 24);
    text.SetSizeIndex(2);
    EXPECT_EQ(text.GetWidth(), 20);
    text.SetDotFont(true);
    EXPECT_EQ(text.GetWidth(), 32);
    text.SetSizeIndex(3);
    text.SetFontName(u"Nowhere");
    EXPECT_EQ(text.GetWidth(), 0);
}

TEST_F(StaticTextTest, EightPixelTextCompilesBlockTableTextListAndGlyphs)
{
    CStaticText text;
    text.MoveTo({10, 20});
    text.SetSizeIndex(0);
    text.SetText(u"AB");
    // The corners are inclusive: right is 10 + 12 - 1 = 21 and bottom is 20 + 8 - 1 = 27. Offsets
    // are four bytes, low byte first, counted from the start of the image. A glyph is tag 7,
    // width, height, then one byte per row with the lowest bit leftmost, so 0x0F is "####..". Each
    // glyph takes 3 + 8 = 11 bytes, which puts "B" at 39 + 11 = 50.
    const Bytes expected = {
        0x0A, 0x14, 0x15, 0x1B,                                     // 0: 10, 20, 21, 27
        0x00, 0x00, 0x00, 0x00,                                     // 4: no bindings
        0x04, 0x00, 0x00, 0x00,                                     // 8: a text table
        0x14, 0x00, 0x00, 0x00,                                     // 12: the table at 20
        0x01, 0x00, 0x00, 0x00,                                     // 16: the word record
        0x01, 0x19, 0x00, 0x00, 0x00,                               // 20: one entry, the text at 25
        0x06, 0x1E, 0x00, 0x00, 0x00,                               // 25: the list at 30
        0x02, 0x27, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00,       // 30: glyphs at 39 and 50
        0x07, 0x06, 0x08, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00, // 39: "A"
        0x07, 0x06, 0x08, 0x0F, 0x11, 0x11, 0x0F, 0x11, 0x11, 0x0F, 0x00, // 50: "B"
    };
    EXPECT_EQ(Compiled(text), expected);
}

TEST_F(StaticTextTest, ReversedTextSetsBitTwelve)
{
    CStaticText text;
    text.SetSizeIndex(0);
    text.SetText(u"AB");
    text.SetReverse(true);
    const Bytes block = Compiled(text);
    ASSERT_GE(block.size(), 20u);
    // The word record is stored low byte first, so 01 10 00 00 reads as 0x1001: bit 0 as in a
    // plain text, plus 0x1000, which is bit 12.
    EXPECT_EQ(Bytes(block.begin() + 16, block.begin() + 20), (Bytes{0x01, 0x10, 0x00, 0x00}));
}

TEST_F(StaticTextTest, EmptyTextCompilesATableWithEntryZero)
{
    CStaticText text;
    text.SetSizeIndex(0);
    const Bytes block = Compiled(text);
    // The 20-byte block is followed by a table of one count byte and one four-byte entry, 25 bytes
    // in all. The entry is 0 where an offset would stand, and no text record or glyph follows.
    ASSERT_EQ(block.size(), 25u);
    EXPECT_EQ(Bytes(block.begin() + 12, block.end()),
              (Bytes{0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(StaticTextTest, TextsShareTablesByTextSizeAndFaceOffTheDotRoad)
{
    struct Element {
        const char16_t* text;
        int index;
        bool dot;
        const char16_t* face;
    };
    struct Case {
        const char* label;
        Element first;
        Element second;
        bool shared;
    };
    // On the dot road the face does not affect the glyphs, so texts that differ in face alone
    // still share. On the font road the face is part of what must match. Text and size count on
    // either road: "AB" at 8 and at 12 pixels are both 12 wide but stay apart.
    const Case cases[] = {
        {"dot road, faces differ", {u"AB", 0, false, u"One"}, {u"AB", 0, false, u"Two"}, true},
        {"dot option, faces differ", {u"AB", 2, true, u"One"}, {u"AB", 2, true, u"Two"}, true},
        {"font road, same face", {u"AB", 3, false, u"One"}, {u"AB", 3, false, u"One"}, true},
        {"font road, faces differ", {u"AB", 3, false, u"One"}, {u"AB", 3, false, u"Two"}, false},
        {"other size", {u"AB", 0, false, u"One"}, {u"AB", 1, true, u"One"}, false},
        {"other text", {u"AB", 0, false, u"One"}, {u"BA", 0, false, u"One"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh compile, or a table recorded for an earlier case would be taken
        // for one in this image.
        BeginCompile();
        CByteArray image;
        std::vector<size_t> blocks;
        // Each element is gone before the next one is made, so sharing has to work through the
        // compile state and not through the objects.
        for (const Element& e : {c.first, c.second}) {
            CStaticText text;
            text.SetText(e.text);
            text.SetSizeIndex(e.index);
            text.SetDotFont(e.dot);
            text.SetFontName(e.face);
            // Blocks begin on a multiple of four, and the start is noted after the padding. The
            // first "AB" at 8 pixels ends at 61, so the second block starts at 64.
            PadToFour(image);
            blocks.push_back(image.size());
            text.CompileForDspPrm(image);
        }
        const ImageWalker walker(image);
        const uint32_t first = walker.Block(blocks[0]).tableOffsets.at(0);
        const uint32_t second = walker.Block(blocks[1]).tableOffsets.at(0);
        EXPECT_EQ(first == second, c.shared);
        if (c.shared) {
            // A shared text adds its own 20-byte block and nothing else: in the first case the
            // image ends at 64 + 20 = 84.
            EXPECT_EQ(image.size(), blocks[1] + 20);
        }
    }
}

TEST_F(StaticTextTest, TheDotOptionChangesNothingAt24Pixels)
{
    CStaticText plain;
    plain.SetSizeIndex(3);
    plain.SetText(u"AB");
    CStaticText withOption;
    withOption.SetSizeIndex(3);
    withOption.SetText(u"AB");
    withOption.SetDotFont(true);
    const Bytes expected = Compiled(plain);
    // Without a new compile, the second text could point at the table offset recorded for the
    // first image, and the bytes would differ for a reason that has nothing to do with the option.
    BeginCompile();
    EXPECT_EQ(Compiled(withOption), expected);

    // Font glyphs of the face at the element height.
    const ImageWalker walker(expected);
    // Follows the chain the display data forms: block to table, table entry 0 to the text record,
    // and from there to the glyphs.
    const uint32_t table = walker.Block(0).tableOffsets.at(0);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(walker.Table(table).at(0));
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].tag, 7);
    EXPECT_EQ(glyphs[0].width, 5);
    EXPECT_EQ(glyphs[0].height, 24);

    CMemoryCanvas first;
    CMemoryCanvas second;
    ASSERT_TRUE(first.Create(30, 50));
    ASSERT_TRUE(second.Create(30, 50));
    plain.Draw(first);
    withOption.Draw(second);
    // The compiled bytes and the canvas come from separate calls, so both are compared to show
    // that drawing ignores the option as well.
    EXPECT_EQ(first.Pixels(), second.Pixels());
}

TEST_F(StaticTextTest, TwelvePixelsWithoutTheDotOptionCompileFontGlyphs)
{
    CStaticText text;
    text.SetSizeIndex(1);
    text.SetText(u"AB");
    const Bytes image = Compiled(text);
    const ImageWalker walker(image);
    const std::vector<WalkedPicture> glyphs =
        walker.TextGlyphs(walker.Table(walker.Block(0).tableOffsets.at(0)).at(0));
    ASSERT_EQ(glyphs.size(), 2u);
    // A width of 5 comes from the test engine; the dot font would have given 6 at this height.
    EXPECT_EQ(glyphs[0].width, 5);
    EXPECT_EQ(glyphs[0].height, 12);
}

// --- Truncation -------------------------------------------------------------

TEST_F(StaticTextTest, TruncationCutsTheEndUntilTheTextFitsTheDisplay)
{
    const CString letters(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Characters above U+FFFF take two units each: never cut between them.
    CString pairs(u"A");
    // Makes 1 + 20 x 2 = 41 units, with the leading "A" putting each pair at an odd index, so that
    // a cut after an even number of units falls inside a pair.
    for (int i = 0; i < 20; ++i)
        pairs += CString(u"\U00020000");
    struct Case {
        const char* label;
        int index;
        bool dot;
        CString text;
        int display;
        bool cut;
        int length;
    };
    // The length kept is the display width divided by the character width, rounded down: 192 / 6 =
    // 32, 192 / 8 = 24, 192 / 5 = 38, 100 / 6 = 16. For the pairs, 38 units would fit but would
    // split the nineteenth pair, so 37 remain: "A" and 18 whole pairs. A display width of 0
    // switches the limit off, and a text exactly as wide as the display is not reported as cut.
    const Case cases[] = {
        {"8 pixels: 32 of 6 fit 192", 0, false, letters, 192, true, 32},
        {"exactly the display", 0, false, letters.Left(32), 192, false, 32},
        {"16-pixel dot: 24 of 8", 2, true, letters, 192, true, 24},
        {"measured: 38 of 5", 3, false, letters, 192, true, 38},
        {"a narrower display", 0, false, letters, 100, true, 16},
        {"no display known: nothing cut", 0, false, letters, 0, false, 52},
        {"empty text", 0, false, CString(), 192, false, 0},
        {"a pair is kept whole", 3, false, pairs, 192, true, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GetEditorState().g_nDisplayWidth = c.display;
        CStaticText text;
        text.SetSizeIndex(c.index);
        text.SetDotFont(c.dot);
        // TruncateToScreen() shortens the string it is given, so it works on a copy and the case
        // keeps the full text for comparison. The element supplies the size and font option; its
        // own text is not set here.
        CString candidate = c.text;
        EXPECT_EQ(text.TruncateToScreen(candidate), c.cut);
        EXPECT_EQ(candidate.GetLength(), c.length);
        EXPECT_EQ(candidate, c.text.Left(c.length));
    }
}

// --- Canvas -------------------------------------------------------------------

TEST_F(StaticTextTest, DotFontTextIsDrawnDoubledInTheLcdColours)
{
    // One character here is one panel pixel: two glyphs of 6 x 8 side by side, each with an empty
    // last column and bottom row as spacing.
    const std::vector<std::string> panel = {
        "..#...####..", //
        ".#.#..#...#.", //
        "#...#.#...#.", //
        "#...#.####..", //
        "#####.#...#.", //
        "#...#.#...#.", //
        "#...#.####..", //
        "............", //
    };
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        CMemoryCanvas canvas;
        // The text covers 24 x 16 canvas pixels, so this size leaves a border of two on each side.
        // The border must keep the fill colour, which shows that drawing stays inside the element.
        ASSERT_TRUE(canvas.Create(28, 20));
        canvas.Fill(0x123456);
        CStaticText text;
        text.SetSizeIndex(0);
        text.SetText(u"AB");
        text.MoveTo({1, 1}); // view (2, 2) - (26, 18)
        text.SetReverse(reverse);
        text.Draw(canvas);
        // Reversing swaps the two colours over the whole rectangle, background included, and
        // leaves the glyph shapes alone.
        const COLORREF lit = reverse ? kLcdUnlitColor : kLcdLitColor;
        const COLORREF unlit = reverse ? kLcdLitColor : kLcdUnlitColor;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 28; ++x) {
                COLORREF expected = 0x123456;
                // Halving the distance from the view's corner maps each 2 x 2 block of canvas
                // pixels to one panel pixel: (6, 2) gives row 0, column 2, the tip of "A".
                if (x >= 2 && y >= 2 && x < 26 && y < 18)
                    expected = panel[static_cast<size_t>((y - 2) / 2)][static_cast<size_t>((x - 2) / 2)] == '#'
                                   ? lit
                                   : unlit;
                ASSERT_EQ(canvas.GetPixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(StaticTextTest, CharactersTheDotFontLacksStayBlank)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(24, 16));
    CStaticText text;
    text.SetSizeIndex(0);
    text.SetText(u"中A");
    text.Draw(canvas);
    // The missing character still takes its 6 pixels, so "A" starts at canvas column 12. Its top
    // pixel is in glyph column 2, which is 4 after doubling.
    EXPECT_EQ(text.GetWidth(), 12);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(canvas.GetPixel(x, y), kLcdUnlitColor) << x << "," << y;
    EXPECT_EQ(canvas.GetPixel(12 + 4, 0), kLcdLitColor); // the top of "A"
}

TEST_F(StaticTextTest, FontTextIsDrawnWithTheFaceAtTheHeight)
{
    CMemoryCanvas canvas;
    // The text fills 20 x 24 canvas pixels, twice its 10 x 12 size. The four columns and two rows
    // left over show that nothing is painted past it.
    ASSERT_TRUE(canvas.Create(24, 26));
    canvas.Fill(0x123456);
    CStaticText text;
    text.SetSizeIndex(1);
    text.SetText(u"AB");
    text.Draw(canvas); // 10 x 12: every pixel of the two boxes lit
    std::vector<std::string> expected(24, std::string(20, '#') + "....");
    expected.resize(26, std::string(24, '.'));
    EXPECT_EQ(RasterText(canvas, kLcdLitColor), expected);
}

TEST_F(StaticTextTest, ATextThatCannotBeDrawnDrawsNothing)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(8, 8));
    canvas.Fill(0x123456);
    CStaticText text;
    text.SetSizeIndex(0);
    text.Draw(canvas); // an empty text has no width
    // The fill colour is used as the ink here, so '#' marks an untouched pixel and a full picture
    // of them means nothing was drawn.
    EXPECT_EQ(RasterText(canvas, 0x123456), std::vector<std::string>(8, std::string(8, '#')));
}

// --- Stored form and copies ------------------------------------------------------

// The static text's own fields of version 2 (or 1, without the option):
// text "Hi", size 1, language 2, face "Arial", dot option.
Bytes StoredTextFields(uint32_t version)
{
    // The order is the stored order: version, text, size index, language index, face, option.
    // Version 1 ends after the face, so its bytes are a shorter form and not one with a zero in
    // place of the option.
    ArchiveBytes bytes;
    bytes.I32(static_cast<int32_t>(version)).Text("Hi").I32(1).I32(2).Text("Arial");
    if (version >= 2)
        bytes.I32(1);
    return bytes.bytes;
}

// Gives each text field a value different from that of a new text, so a field that is lost shows
// up. The number must keep a single digit: it makes the name "ST6", and a longer name would move
// the end of the base part that kStoredBasePartSize counts on.
void MakeStoredText(CStaticText& text)
{
    text.SetNumber(6);
    text.MoveTo({3, 4});
    text.SetText(u"Hi");
    text.SetSizeIndex(1);
    text.m_LanguageIndex = 2;
    text.SetFontName(u"Arial");
    text.SetDotFont(true);
}

// Bytes of the base part of MakeStoredText(): version, name "ST6" and
// number, then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 10 + 2 + 40;

TEST_F(StaticTextTest, StoresItsFieldsAfterTheBasePart)
{
    CStaticText text;
    MakeStoredText(text);
    const Bytes stored = StoredForm(text);
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredTextFields(2));
}

TEST_F(StaticTextTest, ReadsBothVersionsThroughItsClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    // Version 3 has the same fields as version 2 under a higher number, so a newer version must be
    // accepted and read as far as its fields are known. Version 1 leaves the option at 0 although
    // the source object had it set.
    for (uint32_t version : {2u, 1u, 3u}) {
        SCOPED_TRACE(version);
        CStaticText source;
        MakeStoredText(source);
        // The base part comes from a real element, and the hand-written fields take the place of
        // its own from kStoredBasePartSize on. Reading as CGraphElement then has to find the class
        // by the stored name.
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredTextFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // No bytes may be left: reading too few fields would put the next object in an archive out
        // of step.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* text = dynamic_cast<const CStaticText*>(element.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetName(), u"ST6");
        EXPECT_EQ(text->GetRect(), source.GetRect());
        EXPECT_EQ(text->GetText(), u"Hi");
        EXPECT_EQ(text->m_SizeIndex, 1);
        EXPECT_EQ(text->m_LanguageIndex, 2);
        EXPECT_EQ(text->m_FontName, u"Arial");
        EXPECT_EQ(text->m_UseDotFont, version >= 2 ? 1 : 0);
    }
}

TEST_F(StaticTextTest, ACutStoredFormIsAnArchiveError)
{
    CStaticText text;
    MakeStoredText(text);
    const Bytes stored = StoredForm(text);
    CClassRegistry registry;
    // The cuts fall inside the four-byte version, a little after it, and one byte before the end,
    // inside the option. The base part is complete in each, so the error must come from reading
    // the text's own fields.
    for (size_t cut : {kStoredBasePartSize + 2, kStoredBasePartSize + 9, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CStaticText loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(StaticTextTest, CopyAndCloneTakeEveryTextField)
{
    CStaticText source;
    MakeStoredText(source);
    // Gives the source a place in the focus order, so that the clone's kNoFocusOrder below shows
    // the place was dropped and not merely missing from the source.
    source.SetFocusOrder(1);
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* text = dynamic_cast<CStaticText*>(clone.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), u"ST6");
    // A clone keeps name, position and text but takes neither an id nor a focus place.
    EXPECT_EQ(text->GetId(), -1);
    EXPECT_EQ(text->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(text->GetRect(), source.GetRect());
    EXPECT_EQ(text->GetText(), u"Hi");
    EXPECT_EQ(text->m_SizeIndex, 1);
    EXPECT_EQ(text->m_LanguageIndex, 2);
    EXPECT_EQ(text->m_FontName, u"Arial");
    EXPECT_EQ(text->m_UseDotFont, 1);
    // Each compiled as the first element of an image.
    const Bytes original = Compiled(source);
    // Starts a new image, so the clone's table and glyphs are written out again at the same
    // offsets instead of being shared with the source's.
    BeginCompile();
    EXPECT_EQ(Compiled(*text), original);
}

// --- A picture for a person ------------------------------------------------------

// Lamps of both shapes and every size, off and on, with static texts on both
// font roads (Chinese in the panel's Song face) on a 256 x 96 panel, drawn
// with the committed lamp pictures and the installed fonts, written to
// KQ_BUILD_DIR/lamps_and_static_text.png.
TEST(LampAndStaticTextPicture, PanelWithLampsAndTexts)
{
    // This test does not use the fixture, so the five-wide engine is not in place and the real
    // fonts are measured and drawn.
    CEditorContext context;
    ScopedProgramFolder home(std::getenv("KQ_SOURCE_DIR"));
    GetEditorState().g_nDisplayWidth = 256;
    GetEditorState().g_nDisplayHeight = 96;
    GetEditorState().g_bShowElementLabels = 0;

    CMemoryCanvas canvas;
    // Elements are drawn at twice their panel size, so the canvas is twice the panel each way
    // while MoveTo() below keeps taking panel coordinates.
    ASSERT_TRUE(canvas.Create(2 * 256, 2 * 96));
    canvas.Fill(kLcdUnlitColor);
    for (int shape : {kLedRound, kLedSquare}) {
        int x = 2;
        for (int index = 0; index < 5; ++index) {
            for (int negative : {0, 1}) {
                CLedGE lamp;
                lamp.m_Shape = shape;
                lamp.SetSizeIndex(index);
                lamp.m_bNegative = negative;
                lamp.MoveTo({x, shape == kLedRound ? 1 : 35});
                lamp.Draw(canvas);
                // The step uses the lamp's own width, which changes with the size index, plus a
                // gap of two pixels.
                x += lamp.GetWidth() + 2;
            }
        }
    }

    CStaticText song;
    song.SetFontName(u"宋体");
    song.SetSizeIndex(1);
    song.SetText(u"运行中 Motor 1");
    // The texts fit below the lamps by height: this one covers rows 70 to 81, the reversed one
    // rows 85 to 92, and the large one rows 70 to 93 further right, inside the 96 rows of the
    // panel.
    song.MoveTo({2, 70});
    song.Draw(canvas);
    CStaticText dot;
    dot.SetSizeIndex(0);
    dot.SetText(u"SPEED 1500");
    dot.MoveTo({2, 85});
    dot.SetReverse(true);
    dot.Draw(canvas);
    CStaticText large;
    large.SetFontName(u"宋体");
    large.SetSizeIndex(3);
    large.SetText(u"报警");
    large.MoveTo({120, 70});
    large.Draw(canvas);

    // The Chinese characters were drawn: every character cell of the text
    // holds lit pixels.
    EXPECT_GT(song.GetWidth(), 0);
    // Cells are walked in canvas pixels, starting at the doubled left edge. The loop covers the
    // first three characters, the Chinese ones, and moves on by each one's measured width.
    int cellStart = song.GetLeft() * 2;
    for (int i = 0; i < 3; ++i) {
        CPointFont font;
        ASSERT_TRUE(GetFontPointSizeForHeight(font, u"宋体", 12));
        // Each character is measured alone in the font for a height of 12, the height of size
        // index 1, and the width is doubled to match the canvas.
        const int cell = 2 * GetTextExtentWithFont(font, CString(song.GetText()[i])).cx;
        ASSERT_GT(cell, 0);
        int lit = 0;
        for (int y = song.GetTop() * 2; y < (song.GetTop() + 12) * 2; ++y)
            for (int px = cellStart; px < cellStart + cell; ++px)
                lit += canvas.GetPixel(px, y) == kLcdLitColor;
        // Asks for more than a few stray pixels, so a cell left blank fails, while the exact shape
        // may vary with the installed font.
        EXPECT_GT(lit, 8) << i;
        cellStart += cell;
    }

    RgbImage picture(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int px = 0; px < canvas.Width(); ++px)
            picture.Set(px, y, ColorRefToRgb32(canvas.GetPixel(px, y)) & 0xFFFFFF);
    CString error;
    EXPECT_TRUE(WritePng(CString::FromUtf8(std::getenv("KQ_BUILD_DIR")) + u"/lamps_and_static_text.png", picture,
                         error))
        << error.ToUtf8();
}

} // namespace
