#include "Addr.h"
#include "CharBitmap.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FontEngine.h"
#include "GraphElement.h"
#include "ImageWalker.h"
#include "Messages.h"
#include "PointFont.h"
#include "TempFolder.h"
#include "TestBmp.h"
#include "TestElement.h"
#include "TestFontEngine.h"

#include <gtest/gtest.h>

namespace {

// The fixture element: "AB" in the 8-pixel dot font at (10, 20), 12 x 8.
void MakeAB(CTestTextElement& element)
{
    element.SetRect({10, 20, 22, 28});
    element.m_Text = u"AB";
}

// The bytes of the fixture compiled into an empty image, written out by hand.
const CByteArray kFixtureBytes = {
    // block at 0: rectangle 10, 20, 21, 27; no bindings; text table at 16
    0x0A, 0x14, 0x15, 0x1B, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
    // table at 16: one entry, the text at 21
    0x01, 0x15, 0x00, 0x00, 0x00,
    // text at 21: its list at 26
    0x06, 0x1A, 0x00, 0x00, 0x00,
    // list at 26: two glyphs, at 35 and 46
    0x02, 0x23, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00,
    // "A" at 35: 6 x 8, rows bit 0 leftmost
    0x07, 0x06, 0x08, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00,
    // "B" at 46
    0x07, 0x06, 0x08, 0x0F, 0x11, 0x11, 0x0F, 0x11, 0x11, 0x0F, 0x00,
};

class ElementCompile : public testing::Test {
protected:
    void SetUp() override { BeginCompile(); }
    void TearDown() override { BeginCompile(); }

    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
};

TEST_F(ElementCompile, FixtureCompilesIntoTheHandComputedBytes)
{
    CTestTextElement element;
    MakeAB(element);
    CByteArray image;
    element.CompileForDspPrm(image);
    EXPECT_EQ(image, kFixtureBytes);

    // The walker reads the same structure back.
    ImageWalker walker(image);
    const WalkedBlock block = walker.Block(0);
    EXPECT_EQ(block.tableMask, kTextTableBit);
    ASSERT_EQ(block.tableOffsets, std::vector<uint32_t>{16});
    ASSERT_EQ(walker.Table(16), std::vector<uint32_t>{21});
    EXPECT_EQ(walker.TextPicture(21), (std::vector<std::string>{
                                          "..#...####..",
                                          ".#.#..#...#.",
                                          "#...#.#...#.",
                                          "#...#.####..",
                                          "#####.#...#.",
                                          "#...#.#...#.",
                                          "#...#.####..",
                                          "............",
                                      }));
    EXPECT_TRUE(m_Messages.Records().empty());
    EXPECT_TRUE(GetCompileWarnings().empty());
}

TEST_F(ElementCompile, RecordsAreFoundAgainAndGlyphsShared)
{
    CTestTextElement element;
    MakeAB(element);
    CByteArray image;
    element.CompileForDspPrm(image);

    // The same text again: the same record, nothing appended.
    EXPECT_EQ(CompileText(image, u"AB", u"", 8, kGlyphModeDot), 21u);
    EXPECT_EQ(CompileTextCharList(image, u"AB", u"", 8, kGlyphModeDot), 26u);
    // At 8 pixels the font mode uses the dot font too: the same key.
    EXPECT_EQ(CompileText(image, u"AB", u"宋体", 8, kGlyphModeFont), 21u);
    // A second element with the same text shares the table.
    EXPECT_EQ(image.size(), 57u);
    element.CompileForDspPrm(image);
    EXPECT_EQ(image.size(), 57u + 16u);
    EXPECT_EQ(ImageWalker(image).Block(57).tableOffsets, std::vector<uint32_t>{16});

    // "BA": a new text and list, both glyphs reused, the list before nothing new.
    const size_t before = image.size();
    const uint32_t ba = CompileText(image, u"BA", u"", 8, kGlyphModeDot);
    EXPECT_EQ(ba, before);
    const CByteArray added(image.begin() + static_cast<std::ptrdiff_t>(before), image.end());
    const uint32_t list = static_cast<uint32_t>(before + 5);
    const CByteArray expected = {0x06, static_cast<uint8_t>(list), 0x00, 0x00, 0x00,
                                 0x02, 0x2E, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00};
    EXPECT_EQ(added, expected);
}

TEST_F(ElementCompile, EmptyTextStoresNothing)
{
    CByteArray image = {0xAA};
    EXPECT_EQ(CompileText(image, u"", u"", 8, kGlyphModeDot), 0u);
    EXPECT_EQ(CompileTextCharList(image, u"", u"", 8, kGlyphModeDot), 0u);
    EXPECT_EQ(image, CByteArray{0xAA});

    // An element with an empty text compiles a table whose entry is 0.
    CTestTextElement element;
    element.SetRect({0, 0, 6, 8});
    CByteArray block;
    element.CompileForDspPrm(block);
    ASSERT_EQ(block.size(), 16u + 5u);
    EXPECT_EQ(ImageWalker(block).Table(16), std::vector<uint32_t>{0});
}

TEST_F(ElementCompile, RepeatedCharactersShareOneGlyph)
{
    CByteArray image;
    const uint32_t text = CompileText(image, u"ABCA", u"", 8, kGlyphModeDot);
    ImageWalker walker(image);
    const std::vector<uint32_t> slots = walker.CharList(walker.Text(text));
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0], slots[3]);
    EXPECT_NE(slots[0], slots[1]);
    EXPECT_NE(slots[1], slots[2]);
    // text 5 + list 17 + three glyphs of 11 bytes
    EXPECT_EQ(image.size(), 5u + 17u + 3u * 11u);
    // The list comes before the glyphs it introduces.
    EXPECT_EQ(slots[0], 5u + 17u);
}

TEST_F(ElementCompile, ResetAndRecompileGiveIdenticalBytes)
{
    CTestTextElement element;
    MakeAB(element);
    CByteArray first;
    element.CompileForDspPrm(first);
    CompileText(first, u"Hello 12", u"", 12, kGlyphModeDot);
    BeginCompile();
    EXPECT_EQ(GetCompileState().g_CompileDict1.GetCount(), 0u);
    EXPECT_EQ(GetCompileState().g_CompileDict2.GetCount(), 0u);
    CByteArray second;
    element.CompileForDspPrm(second);
    CompileText(second, u"Hello 12", u"", 12, kGlyphModeDot);
    EXPECT_EQ(first, second);
}

TEST_F(ElementCompile, DotGlyphSizesFollowTheHeight)
{
    struct Case {
        int height;
        int mode;
        int glyphWidth; // 0: no dot glyph at this height and mode
    };
    const Case cases[] = {{8, kGlyphModeDot, 6},  {12, kGlyphModeDot, 6}, {16, kGlyphModeDot, 8},
                          {8, kGlyphModeFont, 6}, {12, kGlyphModeFont, 0}, {16, kGlyphModeFont, 0},
                          {24, kGlyphModeDot, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " mode " << c.mode);
        EXPECT_EQ(UsesDotGlyphs(c.height, c.mode), c.glyphWidth != 0);
        if (!c.glyphWidth)
            continue;
        BeginCompile();
        CByteArray image = {0};
        const uint32_t glyph = CompileFontChar(image, u'0', u"", c.height, c.mode);
        const WalkedPicture picture = ImageWalker(image).Glyph(glyph);
        EXPECT_EQ(picture.width, c.glyphWidth);
        EXPECT_EQ(picture.height, c.height);
    }
}

TEST_F(ElementCompile, CharactersWithoutGlyphGiveZeroSlotsAndOneWarning)
{
    CByteArray image;
    const uint32_t text = CompileText(image, u"A中", u"", 8, kGlyphModeDot);
    ImageWalker walker(image);
    const std::vector<uint32_t> slots = walker.CharList(walker.Text(text));
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_NE(slots[0], 0u);
    EXPECT_EQ(slots[1], 0u);
    // The glyph record of the missing character is not there: A only.
    EXPECT_EQ(image.size(), 5u + 9u + 11u);
    CompileText(image, u"A中", u"", 8, kGlyphModeDot);
    ASSERT_EQ(GetCompileWarnings().size(), 1u);
    EXPECT_NE(GetCompileWarnings()[0].Find(u"A中"), -1);
    EXPECT_TRUE(m_Messages.Records().empty());
}

TEST_F(ElementCompile, TextsLongerThanAListCanCountAreCutWithAWarning)
{
    const CString longText(u'x', 300);
    CByteArray image;
    const uint32_t text = CompileText(image, longText, u"", 8, kGlyphModeDot);
    ImageWalker walker(image);
    const std::vector<uint32_t> slots = walker.CharList(walker.Text(text));
    EXPECT_EQ(slots.size(), 255u);
    ASSERT_EQ(GetCompileWarnings().size(), 1u);
    EXPECT_NE(GetCompileWarnings()[0].Find(longText), -1);

    // Found again without a second record or warning; the list of the
    // first 255 characters is the same list.
    const size_t size = image.size();
    EXPECT_EQ(CompileText(image, longText, u"", 8, kGlyphModeDot), text);
    EXPECT_EQ(CompileText(image, longText.Left(255), u"", 8, kGlyphModeDot), size);
    EXPECT_EQ(walker.Text(size), walker.Text(text));
    EXPECT_EQ(GetCompileWarnings().size(), 1u);

    // 255 characters fit.
    CByteArray exact;
    BeginCompile();
    CompileText(exact, CString(u'y', 255), u"", 8, kGlyphModeDot);
    EXPECT_TRUE(GetCompileWarnings().empty());
}

TEST_F(ElementCompile, RectangleBytesAreTheLowEightBits)
{
    struct Case {
        CRect rect;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {{0, 0, 192, 64}, {0, 0, 191, 63}},
        {{250, 3, 260, 4}, {250, 3, 3, 3}},  // right 259 keeps its low byte
        {{0, 0, 0, 0}, {0, 0, 255, 255}},    // empty: one before the left edge
        {{5, 6, 6, 7}, {5, 6, 5, 6}},
    };
    for (const Case& c : cases) {
        CTestTextElement element;
        element.SetRect(c.rect);
        CByteArray image;
        element.CompileRect(image);
        EXPECT_EQ(image, CByteArray(c.bytes, c.bytes + 4));
    }
}

TEST_F(ElementCompile, CommonPartWithBindingsAndTwoTables)
{
    CEditorContext fresh;
    CTestTextElement element;
    element.SetRect({1, 2, 4, 6});
    CAddr shown;
    CAddr written;
    written.Init(kAddrWord, true);
    written.m_nAddress = 7;
    CByteArray image = {0xEE, 0xEE, 0xEE, 0xEE};
    const std::vector<size_t> slots =
        element.CompileCommonPart(image, 3, {&shown, &written}, kBitmapTableBit | kTextTableBit);
    EXPECT_EQ(slots, (std::vector<size_t>{4 + 8 + 24 + 4, 4 + 8 + 24 + 8}));
    ASSERT_EQ(image.size(), 4u + 8u + 24u + 12u);
    const CByteArray head(image.begin() + 4, image.begin() + 12);
    EXPECT_EQ(head, (CByteArray{1, 2, 3, 5, 2, 0, 3, 0}));
    const RegPrm first = shown.GetRegPrm();
    const RegPrm second = written.GetRegPrm();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), image.begin() + 12));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), image.begin() + 24));
    const CByteArray tail(image.begin() + 36, image.end());
    EXPECT_EQ(tail, (CByteArray{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const WalkedBlock block = ImageWalker(image).Block(4);
    EXPECT_EQ(block.bindingCount, 2);
    EXPECT_EQ(block.tableOffsets.size(), 2u);
    EXPECT_EQ(block.payloadOffset, image.size());
}

TEST_F(ElementCompile, IndexedTablesAreBuiltOnceAndPatched)
{
    CByteArray image = {0};
    int calls = 0;
    const auto entry = [&calls](CByteArray&, int i) {
        ++calls;
        return static_cast<uint32_t>(0x100 + i);
    };
    const CCompileKey key(u"LED_%d_%d", {0, 2});
    EXPECT_EQ(CompileIndexedTable(image, key, 2, entry), 1u);
    EXPECT_EQ(image, (CByteArray{0, 2, 0x00, 0x01, 0, 0, 0x01, 0x01, 0, 0}));
    EXPECT_EQ(CompileIndexedTable(image, key, 2, entry), 1u);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(image.size(), 10u);
    // Another key is another table.
    EXPECT_EQ(CompileIndexedTable(image, CCompileKey(u"LED_%d_%d", {0, 3}), 1, entry), 10u);
}

// A font engine that draws every character as a full box: a glyph as wide
// as its face name is long, the cell one pixel per tenth of ten points.
class BoxFontEngine : public SolidGlyphFontEngine {
public:
    bool CanCreate(const CString&, int) override { return true; }
    bool Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent) override
    {
        extent.cx = face.GetLength() * text.GetLength();
        extent.cy = pointTenths / 10;
        return true;
    }
};

class FontTextCompile : public ElementCompile {
protected:
    BoxFontEngine m_Engine;
    ScopedFontEngine m_UseEngine{m_Engine};
};

TEST_F(FontTextCompile, FontGlyphsAreKeyedByFaceAndHeight)
{
    CByteArray image;
    const uint32_t text = CompileText(image, u"ab", u"Face", 12, kGlyphModeFont);
    ImageWalker walker(image);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(text);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].width, 4);
    EXPECT_EQ(glyphs[0].height, 12);
    // Another face: other records; the dot mode at 12 pixels: dot glyphs.
    EXPECT_NE(CompileText(image, u"ab", u"Other", 12, kGlyphModeFont), text);
    const uint32_t dot = CompileText(image, u"ab", u"Face", 12, kGlyphModeDot);
    EXPECT_EQ(ImageWalker(image).TextGlyphs(dot)[0].width, 6);
}

TEST_F(FontTextCompile, UnderscoresInTextsAndFacesNeverMakeKeysCollide)
{
    // Pasted into one key text both read "FONT_TEXT_A_B_C_12".
    CByteArray image;
    const uint32_t first = CompileText(image, u"A_B", u"C", 12, kGlyphModeFont);
    const uint32_t second = CompileText(image, u"A", u"B_C", 12, kGlyphModeFont);
    EXPECT_NE(first, second);
    ImageWalker walker(image);
    EXPECT_EQ(walker.CharList(walker.Text(first)).size(), 3u);
    EXPECT_EQ(walker.CharList(walker.Text(second)).size(), 1u);
    // The glyph "A" of face "C" and of face "B_C" differ in width.
    EXPECT_EQ(walker.TextGlyphs(second)[0].width, 3);
}

TEST_F(FontTextCompile, AFaceThatGivesNoSizeLeavesBlanks)
{
    CByteArray image;
    // An empty face has no point size.
    const uint32_t text = CompileText(image, u"ab", u"", 12, kGlyphModeFont);
    ImageWalker walker(image);
    EXPECT_EQ(walker.CharList(walker.Text(text)), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(GetCompileWarnings().size(), 1u);
}

class BitmapCompile : public ElementCompile {
protected:
    CString WriteBmp(const std::string& name, const std::vector<std::string>& picture)
    {
        WriteTestFile((m_Folder.Path() / name).string(), MakeTestBmp(picture));
        return m_Folder.Text(name);
    }
    TempFolder m_Folder;
};

const std::vector<std::string> kTenByThree = {
    "#.........",
    "##########",
    ".........#",
};

TEST_F(BitmapCompile, BitmapRecordOfATenByThreeFile)
{
    const CString path = WriteBmp("pic.bmp", kTenByThree);
    CByteArray image = {0xAA, 0xBB};
    EXPECT_EQ(CompileBitmapFile(image, path), 2u);
    // 5 + 6 bytes: rows of 2 bytes, the bits past the width the file's
    // padding (0) inverted.
    const CByteArray expected = {0xAA, 0xBB, 0x01, 0x0A, 0x00, 0x03, 0x00, 0x01, 0xFC, 0xFF, 0xFF, 0x00, 0xFE};
    EXPECT_EQ(image, expected);

    // The same file as a character: a glyph record of its own.
    EXPECT_EQ(CompileBitmapFileAsChar(image, path), 13u);
    const CByteArray glyph(image.begin() + 13, image.end());
    EXPECT_EQ(glyph, (CByteArray{0x07, 0x0A, 0x03, 0x01, 0xFC, 0xFF, 0xFF, 0x00, 0xFE}));
    EXPECT_EQ(ImageWalker(image).Glyph(13).Text(), kTenByThree);
    EXPECT_TRUE(m_Messages.Records().empty());
}

TEST_F(BitmapCompile, APathInAnotherCaseIsTheSameRecord)
{
    const CString path = WriteBmp("lamp.bmp", kTenByThree);
    CByteArray image = {0};
    const uint32_t first = CompileBitmapFile(image, path);
    const size_t size = image.size();
    CString upper = path;
    upper.MakeUpper();
    EXPECT_EQ(CompileBitmapFile(image, upper), first);
    EXPECT_EQ(CompileBitmapFileAsChar(image, path), size);
    const size_t withGlyph = image.size();
    EXPECT_EQ(CompileBitmapFileAsChar(image, upper), size);
    EXPECT_EQ(image.size(), withGlyph);
    EXPECT_TRUE(m_Messages.Records().empty());
}

TEST_F(BitmapCompile, AFileThatFailsStoresNothingAndIsReadAgainLater)
{
    const CString path = m_Folder.Text("later.bmp");
    CByteArray image = {0x55};
    EXPECT_EQ(CompileBitmapFile(image, path), 0u);
    EXPECT_EQ(CompileBitmapFileAsChar(image, path), 0u);
    EXPECT_EQ(image, CByteArray{0x55});
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[0], u"[CGraphElement::LoadSingleColorBitmap]Can not open file: " + path);

    WriteBmp("later.bmp", kTenByThree);
    EXPECT_EQ(CompileBitmapFile(image, path), 1u);
    EXPECT_EQ(m_Messages.Texts().size(), 2u);
}

TEST_F(BitmapCompile, APictureTooWideForAGlyphRecordIsRefused)
{
    const CString path = WriteBmp("wide.bmp", {std::string(300, '#')});
    CByteArray image = {0};
    EXPECT_EQ(CompileBitmapFileAsChar(image, path), 0u);
    EXPECT_EQ(image.size(), 1u);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0], u"[CGraphElement::CompileBitmapFileAsChar]Bitmap too large for a character: " + path);
    // As a bitmap record it is fine.
    EXPECT_EQ(CompileBitmapFile(image, path), 1u);
    EXPECT_EQ(ImageWalker(image).Bitmap(1).width, 300);
}

} // namespace
