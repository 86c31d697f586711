/*
 * Checks a dynamic text element: 256 keyed states, each pairing a value with a display text, shown
 * for the value held in a word register. The tests fill states through the fixture and then follow
 * one of several paths: compiling to an image, storing and loading through an archive, copying,
 * measuring, or drawing on a memory canvas. Compiled output is compared with hand-laid bytes or
 * decoded through ImageWalker, while stored output is compared with streams built by BasePart,
 * Item and StoredKeyOrder. Setting a state's text does not resize the element; the size setters,
 * RecalcSize, compiling and drawing do, so the order of calls matters when a rectangle is checked.
 */
#include "DynamicText.h"

#include "ArchiveBytes.h"
#include "CharBitmap.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "FontEngine.h"
#include "ImageWalker.h"
#include "MemoryCanvas.h"
#include "PngWriter.h"
#include "PointFont.h"
#include "ProjectProcedures.h"
#include "RasterBlit.h"
#include "TestFontEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A font engine whose sizes are known: every font's cell is a tenth of its
// point size high (so a height of h pixels is found at 10h tenths), ASCII
// characters advance 7 pixels, the others 13, and glyphs are solid boxes.
class KnownWidthFontEngine : public SolidGlyphFontEngine {
public:
    // Counts UTF-16 units, not whole characters: "AB" gives 14, "运行" gives 26, and a surrogate
    // pair would count as two wide units, also 26. Expected widths for face-drawn texts throughout
    // the tests come from this sum.
    static int WidthOf(const CString& text)
    {
        int width = 0;
        for (char16_t ch : text.Str())
            width += ch < 128 ? 7 : 13;
        return width;
    }
    bool CanCreate(const CString&, int pointTenths) override { return pointTenths > 0; }
    bool Measure(const CString&, int pointTenths, const CString& text, TextExtent& extent) override
    {
        extent.cx = WidthOf(text);
        // The integer division makes 240 tenths give a height of 24, which is how a search for a
        // 24-pixel cell ends on a predictable point size.
        extent.cy = pointTenths / 10;
        return true;
    }
};

// Holds the class registry that archives need and a font engine that is put in use on request.
// Tests that check face-font widths must call UseKnownWidthFont first; those that stay with the
// dot font can do without it, because dot glyph sizes do not come from the engine.
class DynamicTextTest : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        // Archives find a class by its stored name through this registry, so the round trip by
        // WriteObject and ReadObjectOf depends on it being filled before the test body runs.
        RegisterElementClasses(m_Registry);
    }
    // The optional delays the switch until a test asks for it; a test that never calls this keeps
    // the engine that was already in place.
    void UseKnownWidthFont() { m_UseEngine.emplace(m_Engine); }

    // Fills a state completely, so a second call for the same key replaces its format, value and
    // text. It leaves the element's rectangle alone: a test that then reads the width must first
    // trigger a new measurement.
    static void SetState(CDynamicText& text, int key, const CString& value, const CString& display, int format = 1)
    {
        CTextItem* state = text.GetState(key);
        // ASSERT_NE returns from this helper only, not from the calling test, and it requires the
        // helper to return void.
        ASSERT_NE(state, nullptr);
        state->m_Format = format;
        state->SetValueText(value);
        state->SetDisplayText(display);
    }
    CClassRegistry m_Registry;
    KnownWidthFontEngine m_Engine;
    // Declared after m_Engine on purpose of lifetime: members are destroyed in reverse order, so
    // the scope ends while the engine it refers to still exists.
    std::optional<ScopedFontEngine> m_UseEngine;
};

// The register record of the panel word register LW 0.
const Bytes kRegPrmLW0 = {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

// --- The new element -------------------------------------------------------

TEST_F(DynamicTextTest, ANewElementHas256EmptyStatesAndAWordAddress)
{
    CDynamicText text;
    EXPECT_EQ(text.GetKind(), kKindDynamicText);
    text.SetNumber(2);
    EXPECT_EQ(text.GetName(), u"DT2");
    EXPECT_EQ(text.m_SizeIndex, 2);
    EXPECT_EQ(text.m_LanguageIndex, 0);
    EXPECT_EQ(text.GetFontName(), GetLanguageFontName(0));
    EXPECT_EQ(text.m_UseDotFont, 0);
    EXPECT_EQ(text.GetAlignment(), kDynamicTextLeft);
    EXPECT_EQ(text.m_Addr.m_nDataKind, kAddrWord);
    EXPECT_EQ(text.m_Addr.m_strRegName, u"LW");
    for (int key = 1; key <= 256; ++key) {
        const CTextItem* state = text.GetState(key);
        ASSERT_NE(state, nullptr) << key;
        EXPECT_EQ(state->m_Format, 1);
        EXPECT_TRUE(state->GetValueText().IsEmpty());
        EXPECT_TRUE(state->GetDisplayText().IsEmpty());
    }
    // Keys run from 1 to 256 inclusive. Zero, negative keys and 257 yield null rather than a
    // clamped neighbour, so callers that compute a key must test the result.
    EXPECT_EQ(text.GetState(0), nullptr);
    EXPECT_EQ(text.GetState(257), nullptr);
    EXPECT_EQ(text.GetState(-1), nullptr);
}

TEST_F(DynamicTextTest, AFreshElementCompilesEmptyListAndTable)
{
    CDynamicText text;
    // An empty rectangle supplies just the top left corner; the compiled size comes from the texts
    // and the font size. With no texts the width is 0, hence right = 10 + 0 - 1 = 9, and the
    // default 16-pixel size gives bottom = 20 + 16 - 1 = 35.
    text.SetRect({10, 20, 10, 20});
    const Bytes expected = Concat({
        {0x0A, 0x14, 0x09, 0x23}, // width 0, 16 high: right = left - 1, bottom 35
        {0x01, 0x00, 0x01, 0x00}, // one binding, shown
        kRegPrmLW0,
        {0x04, 0x00, 0x00, 0x00}, // a text table
        {0x22, 0x00, 0x00, 0x00}, // ... at 34
        {0x01, 0x00, 0x00, 0x00}, // format word
        {0x00, 0x00},             // no values
        {0x00},                   // no texts
    });
    EXPECT_EQ(Compiled(text), expected);
    EXPECT_EQ(text.GetWidth(), 0);
    EXPECT_EQ(text.GetHeight(), 16);
    EXPECT_TRUE(text.m_StateValues.empty());
}

// --- Compiled block ---------------------------------------------------------

TEST_F(DynamicTextTest, ValuesCompileAscendingWithTheirTextsInTheHandComputedBlock)
{
    // The offsets follow from the part lengths: 32 bytes up to the value list, 2 + 3 * 2 bytes of
    // list, so the table starts at 40. The table takes 1 + 3 * 4 = 13 bytes, ending at 53, and
    // each text then needs 5 + 5 + 11 = 21 bytes, which puts the second at 74.
    CDynamicText text;
    text.SetRect({10, 20, 10, 20});
    // At this point there are no texts and the width is 0. The 6-pixel width in the expected block
    // shows that compiling measures again after the states below are set.
    text.SetSizeIndex(0);
    SetState(text, 1, u"5", u"A");
    SetState(text, 2, u"0", u"0");
    // The value still takes a slot in both lists. Dropping it from the table alone would shift
    // later entries, and value 5 would then show the wrong text.
    SetState(text, 3, u"2", u""); // a value without a text: entry 0
    const Bytes expected = Concat({
        {0x0A, 0x14, 0x0F, 0x1B}, // 6 x 8
        {0x01, 0x00, 0x01, 0x00},
        kRegPrmLW0,
        {0x04, 0x00, 0x00, 0x00},
        {0x28, 0x00, 0x00, 0x00}, // table at 40
        {0x01, 0x00, 0x00, 0x00},
        {0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x05, 0x00}, // 3 values: 0, 2, 5
        // 40: the table: "0" at 53, nothing, "A" at 74.
        {0x03, 0x35, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x00, 0x00, 0x00},
        // 53: text "0" -> list at 58 -> glyph at 63.
        {0x06, 0x3A, 0x00, 0x00, 0x00},
        {0x01, 0x3F, 0x00, 0x00, 0x00},
        {0x07, 0x06, 0x08, 0x0E, 0x11, 0x19, 0x15, 0x13, 0x11, 0x0E, 0x00},
        // 74: text "A" -> list at 79 -> glyph at 84.
        {0x06, 0x4F, 0x00, 0x00, 0x00},
        {0x01, 0x54, 0x00, 0x00, 0x00},
        {0x07, 0x06, 0x08, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00},
    });
    EXPECT_EQ(Compiled(text), expected);
}

// The characters of each text-table entry, read back glyph by glyph and
// matched against the dot font ('?' for a glyph that is none of them).
std::vector<std::string> TableTexts(const Bytes& image, int pixelHeight)
{
    ImageWalker walker(image);
    const WalkedBlock block = walker.Block(0);
    std::vector<std::string> texts;
    // Entries keep their table order, so texts[i] belongs to the i-th number returned by ValueList
    // for the same image.
    for (uint32_t entry : walker.Table(block.tableOffsets.at(0))) {
        std::string chars;
        // Offset 0 marks a value without a text. It must not be followed, since offset 0 is where
        // the block itself starts; an empty string is recorded in its place.
        if (entry != 0) {
            for (const WalkedPicture& glyph : walker.TextGlyphs(entry)) {
                char found = '?';
                for (char c = 32; c < 127; ++c) {
                    CCharBitmap dot;
                    // Both rows and width are compared, because equal row bits alone do not fix a
                    // glyph's cell width. The search does not stop at a hit, so if two characters
                    // shared a glyph the later one would be reported.
                    if (dot.FromDotFont(static_cast<char16_t>(c), pixelHeight) && dot.m_Rows == glyph.rows &&
                        dot.m_Width == glyph.width)
                        found = c;
                }
                chars += found;
            }
        }
        texts.push_back(chars);
    }
    return texts;
}

// Reads the numbers a compiled element compares its register with. They are unsigned 16-bit words,
// so a state value of -1 comes back as 65535.
std::vector<uint16_t> ValueList(const Bytes& image)
{
    ImageWalker walker(image);
    const WalkedBlock block = walker.Block(0);
    // The payload opens with the 4-byte format word; the 16-bit count follows it, and the values
    // come directly after the count.
    const size_t list = block.payloadOffset + 4;
    std::vector<uint16_t> values;
    for (uint16_t i = 0; i < walker.U16(list); ++i)
        values.push_back(walker.U16(list + 2 + 2 * i));
    return values;
}

// Each case gives states in arbitrary key order and checks two parallel lists: the distinct values
// in ascending order and the text that goes with each.
TEST_F(DynamicTextTest, ValuesAreSortedWhateverTheKeysAndTheLowestKeyWinsAValue)
{
    struct State {
        int key;
        const char16_t* value;
        int format;
        const char16_t* text;
    };
    struct Case {
        const char* label;
        std::vector<State> states;
        std::vector<uint16_t> values;
        std::vector<std::string> texts;
    };
    // Formats decide how a value text is read: "10" in format 0, "8" in format 1 and "8" in format
    // 2 are all the number 8, so they collapse into one entry. In the last case "-1" in format 3
    // and "65535" in format 1 are the same word, and key 200 wins over key 256 although it is
    // listed later.
    const Case cases[] = {
        {"keys 1, 2, 3 valued 5, 0, 2",
         {{1, u"5", 1, u"K1"}, {2, u"0", 1, u"K2"}, {3, u"2", 1, u"K3"}},
         {0, 2, 5},
         {"K2", "K3", "K1"}},
        {"equal values: the lower key's text",
         {{4, u"7", 1, u"LOW"}, {9, u"7", 1, u"HIGH"}, {2, u"1", 1, u"ONE"}},
         {1, 7},
         {"ONE", "LOW"}},
        {"the same value in other formats",
         {{3, u"10", 0, u"OCT"}, {5, u"8", 1, u"DEC"}, {6, u"8", 2, u"HEX"}},
         {8},
         {"OCT"}},
        {"keys without a value take no part",
         {{1, u"", 1, u"GONE"}, {256, u"65535", 1, u"TOP"}, {200, u"-1", 3, u"NEG"}},
         {65535},
         {"NEG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BeginCompile();
        CDynamicText text;
        text.SetSizeIndex(0);
        for (const State& s : c.states) {
            CTextItem* state = text.GetState(s.key);
            state->m_Format = s.format;
            state->SetValueText(s.value);
            state->SetDisplayText(s.text);
        }
        const Bytes image = Compiled(text);
        EXPECT_EQ(ValueList(image), c.values);
        EXPECT_EQ(TableTexts(image, 8), c.texts);
    }
}

// The word is a sum of separate bits on a base of 1: 0x1000 for reverse, 0x2000 for centre and
// 0x4000 for right. Right and reversed therefore give 0x4000 + 0x1000 + 1 = 0x5001.
TEST_F(DynamicTextTest, FormatWordCarriesReverseAndAlignment)
{
    struct Case {
        int alignment;
        bool reverse;
        uint32_t word;
    };
    // The last two rows use alignments outside the known set. They compile like left alignment,
    // with no alignment bit, and -1 does not disturb the reverse bit.
    const Case cases[] = {
        {kDynamicTextLeft, false, 0x0001},   {kDynamicTextRight, false, 0x4001},
        {kDynamicTextCentre, false, 0x2001}, {kDynamicTextLeft, true, 0x1001},
        {kDynamicTextRight, true, 0x5001},   {kDynamicTextCentre, true, 0x3001},
        {7, false, 0x0001},                  {-1, true, 0x1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alignment) + (c.reverse ? " reversed" : ""));
        CDynamicText text;
        text.SetAlignment(c.alignment);
        text.SetReverse(c.reverse);
        const Bytes image = Compiled(text);
        ImageWalker walker(image);
        EXPECT_EQ(walker.U32(walker.Block(0).payloadOffset), c.word);
    }
}

// Tells the two glyph sources apart by width: the known-width engine draws "A" 7 pixels wide,
// whereas the dot fonts use cells 6 or 8 pixels wide.
TEST_F(DynamicTextTest, DotFontTextsUseTheDotGlyphsOfTheirHeight)
{
    UseKnownWidthFont();
    struct Case {
        int sizeIndex;
        bool dotOption;
        bool dotGlyphs;
    };
    // Size 0 takes dot glyphs even with the option off, sizes 1 and 2 follow the option, and size
    // 3 ignores it and uses the face.
    const Case cases[] = {
        {0, false, true}, {1, true, true}, {2, true, true}, {1, false, false}, {3, true, false},
    };
    for (const Case& c : cases) {
        // Size and option are packed into one number for the failure message: 21 means size index
        // 2 with the dot option on.
        SCOPED_TRACE(c.sizeIndex * 10 + c.dotOption);
        BeginCompile();
        CDynamicText text;
        text.SetSizeIndex(c.sizeIndex);
        text.SetDotFont(c.dotOption);
        SetState(text, 1, u"0", u"A");
        const Bytes image = Compiled(text);
        ImageWalker walker(image);
        const std::vector<uint32_t> table = walker.Table(walker.Block(0).tableOffsets.at(0));
        ASSERT_EQ(table.size(), 1u);
        const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(table[0]);
        ASSERT_EQ(glyphs.size(), 1u);
        // Checks that the glyph fills the element's full height whichever source drew it; the
        // element has been measured by the compile just above.
        EXPECT_EQ(glyphs[0].height, text.GetHeight());
        // The known-width font draws 7-pixel solid boxes; the dot "A" is not one.
        EXPECT_EQ(glyphs[0].width == 7, !c.dotGlyphs);
    }
}

// The text table begins with a single count byte, so 255 entries are the most it can describe. One
// value more has to be left out, and the user is told which element lost it.
TEST_F(DynamicTextTest, All256DistinctValuesCompileTheLowest255WithAWarning)
{
    // Runs the largest count that fits and the first that does not, so the warning is shown to
    // appear at the limit and not before it.
    for (int distinct : {255, 256}) {
        SCOPED_TRACE(distinct);
        BeginCompile();
        CDynamicText text;
        text.SetNumber(4);
        text.SetSizeIndex(0);
        // Values fall as keys rise: key 1 holds 999 and the last key holds the lowest value. What
        // is left out is thus chosen by value, not by key; with 256 states it is key 1's 999 that
        // goes.
        for (int key = 1; key <= distinct; ++key)
            SetState(text, key, CString::Format(u"%d", 1000 - key), u"");
        // Gives the last key a text while keeping its value, so the first table entry must read
        // "Z". That ties the surviving texts to the lowest value and not merely to the right
        // count.
        SetState(text, distinct, CString::Format(u"%d", 1000 - distinct), u"Z"); // the lowest value
        const Bytes image = Compiled(text);
        const std::vector<uint16_t> values = ValueList(image);
        ASSERT_EQ(values.size(), 255u);
        EXPECT_EQ(values.front(), 1000 - distinct);
        // For 256 states the list runs from 744 to 744 + 254 = 998; for 255 it runs from 745 to
        // 999, with nothing dropped.
        EXPECT_EQ(values.back(), 1000 - distinct + 254);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        const std::vector<std::string> texts = TableTexts(image, 8);
        ASSERT_EQ(texts.size(), 255u);
        EXPECT_EQ(texts.front(), "Z");
        const bool warned = !GetCompileWarnings().empty();
        EXPECT_EQ(warned, distinct == 256);
        if (warned) {
            // The message must name the element, here DT4 from the number set above, so that a
            // user can find it in the project.
            EXPECT_NE(GetCompileWarnings().front().Find(u"DT4"), -1);
        }
    }
}

// --- Stored form ------------------------------------------------------------

// The keys in the order they are stored: 15 down to 1, then for each n from
// 1 to 15 the keys 16n + 15 down to 16n, then 256.
std::vector<int> StoredKeyOrder()
{
    // The first group is one shorter than the others because key 0 does not exist: 15 keys, then
    // 15 groups of 16, then 256 alone, which makes 15 + 240 + 1 = 256.
    std::vector<int> order;
    for (int key = 15; key >= 1; --key)
        order.push_back(key);
    for (int n = 1; n <= 15; ++n)
        for (int key = 16 * n + 15; key >= 16 * n; --key)
            order.push_back(key);
    order.push_back(256);
    return order;
}

// Guards the helper itself, since the storage tests build their expected bytes from it. A key
// missing or repeated there would make those tests fail for a reason unrelated to the element.
TEST(DynamicTextKeyOrder, CoversEveryKeyOnce)
{
    const std::vector<int> order = StoredKeyOrder();
    ASSERT_EQ(order.size(), 256u);
    EXPECT_EQ(order[0], 15);
    EXPECT_EQ(order[14], 1);
    EXPECT_EQ(order[15], 31);
    EXPECT_EQ(order[30], 16);
    EXPECT_EQ(order[255], 256);
    // Size 256 as a set rules out duplicates; together with the minimum of 1 and the final 256 it
    // helps pin the range.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 256u);
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
}

// An element whose every state is told apart: key k has format k % 4, the
// value text "k" and the display text "tk".
void MakeStoredText(CDynamicText& text)
{
    text.SetNumber(2);
    text.SetRect({10, 20, 40, 36});
    text.SetReverse(true);
    // The fields are assigned directly because the setters would measure again and replace the 30
    // by 16 rectangle that BasePart expects.
    text.m_SizeIndex = 1;
    text.m_LanguageIndex = 2;
    text.m_FontName = u"Face";
    text.m_UseDotFont = 1;
    text.m_Alignment = kDynamicTextCentre;
    text.m_Addr.m_nAddress = 7;
    for (int key = 1; key <= 256; ++key) {
        CTextItem* state = text.GetState(key);
        state->m_Format = key % 4;
        state->m_ValueText = CString::Format(u"%d", key);
        state->m_DisplayText = CString::Format(u"t%d", key);
    }
}

// Appends the part of the stream shared with other elements, matching what MakeStoredText sets:
// height 36 - 20 = 16 comes before width 40 - 10 = 30. It takes 56 bytes in all, with the number
// at 14 and the focus order at 52, offsets the copy test relies on. The same object is returned so
// that calls can be chained.
ArchiveBytes& BasePart(ArchiveBytes& bytes)
{
    return bytes.I32(1).Text("DT2").U16(2).I32(0).I32(0).I32(0).I32(1) // version, name, number, options, reverse
        .I32(16)
        .I32(30) // height, width
        .I32(3)
        .I32(10)
        .I32(20)
        .I32(0xFFFF); // kind, left, top, focus
}

// The display text is stored before the format and the value text after it. The parameters have
// the same order as the stream, so passing value and display swapped still compiles but gives
// wrong bytes.
ArchiveBytes& Item(ArchiveBytes& bytes, int format, const std::string& display, const std::string& value)
{
    return bytes.I32(1).Text(display).I32(format).Text(value);
}

// Compares the complete stream, so a changed field width, order or version number shows up here.
// Projects already saved depend on this layout.
TEST_F(DynamicTextTest, StoresTheStatesInTheFixedKeyOrder)
{
    CDynamicText text;
    MakeStoredText(text);
    ArchiveBytes expected;
    // The element's own part starts with its version 3, followed by size index, language index,
    // face name, alignment and the dot-font option.
    BasePart(expected).I32(3).I32(1).I32(2).Text("Face").I32(kDynamicTextCentre).I32(1);
    for (int key : StoredKeyOrder())
        Item(expected, key % 4, "t" + std::to_string(key), std::to_string(key));
    // The register address comes after all 256 states, so a reader that miscounts the states also
    // misreads the address.
    expected.WordAddress("LW", 7);

    CArchive out(m_Registry);
    text.Serialize(out);
    EXPECT_EQ(out.Bytes(), expected.bytes);

    // The first state written is key 15, the last key 256.
    ArchiveBytes head;
    BasePart(head).I32(3).I32(1).I32(2).Text("Face").I32(kDynamicTextCentre).I32(1);
    Item(head, 3, "t15", "15");
    ASSERT_GE(out.Bytes().size(), head.bytes.size());
    EXPECT_TRUE(std::equal(head.bytes.begin(), head.bytes.end(), out.Bytes().begin()));
}

// Goes through WriteObject and ReadObjectOf, which add the class name, instead of calling
// Serialize directly. It thereby also checks that the registered class creates an element of the
// right type.
TEST_F(DynamicTextTest, ReadsBackEveryFieldThroughItsClassName)
{
    CDynamicText source;
    MakeStoredText(source);
    CArchive out(m_Registry);
    out.WriteObject(&source);

    CArchive in(m_Registry, out.Bytes());
    const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
    // Nothing left over proves that reading consumed as many bytes as writing produced, which
    // matters when more objects follow in the archive.
    EXPECT_EQ(in.Remaining(), 0u);
    const auto* text = dynamic_cast<const CDynamicText*>(element.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), u"DT2");
    EXPECT_EQ(text->GetId(), 2);
    EXPECT_EQ(text->GetRect(), (CRect{10, 20, 40, 36}));
    EXPECT_TRUE(text->IsReverse());
    EXPECT_EQ(text->m_SizeIndex, 1);
    EXPECT_EQ(text->m_LanguageIndex, 2);
    EXPECT_EQ(text->GetFontName(), u"Face");
    EXPECT_EQ(text->m_UseDotFont, 1);
    EXPECT_EQ(text->GetAlignment(), kDynamicTextCentre);
    EXPECT_EQ(text->m_Addr.m_nAddress, 7);
    for (int key = 1; key <= 256; ++key) {
        const CTextItem* state = text->GetState(key);
        EXPECT_EQ(state->m_Format, key % 4) << key;
        EXPECT_EQ(state->GetValueText(), CString::Format(u"%d", key)) << key;
        EXPECT_EQ(state->GetDisplayText(), CString::Format(u"t%d", key)) << key;
    }
}

TEST_F(DynamicTextTest, StatesThatHoldNothingAreStoredAndReadBackLikeAnyOther)
{
    // Key 3 keeps only a format, key 5 a value and a text; every other key
    // was never touched.
    CDynamicText sparse;
    MakeStoredText(sparse);
    // All the values set by MakeStoredText lie above -1, so this empties both texts of each state.
    // The formats are then set to 1 by hand to match a state that was never filled.
    sparse.ClearStatesAbove(-1);
    for (int key = 1; key <= 256; ++key)
        sparse.GetState(key)->m_Format = 1;
    sparse.GetState(3)->m_Format = 2;
    sparse.GetState(5)->SetValueText(u"1");
    sparse.GetState(5)->SetDisplayText(u"On");
    ArchiveBytes expected;
    BasePart(expected).I32(3).I32(1).I32(2).Text("Face").I32(kDynamicTextCentre).I32(1);
    for (int key : StoredKeyOrder()) {
        if (key == 3)
            Item(expected, 2, "", "");
        else if (key == 5)
            Item(expected, 1, "On", "1");
        else
            Item(expected, 1, "", "");
    }
    expected.WordAddress("LW", 7);
    CArchive out(m_Registry);
    sparse.Serialize(out);
    ASSERT_EQ(out.Bytes(), expected.bytes);

    // Read over an element whose every state holds a text: the empty ones
    // read back empty, and the element stores the same bytes again.
    CDynamicText text;
    // Starting from a full element makes a skipped empty state visible: if loading merely passed
    // over it, the old "tk" text would still be there.
    MakeStoredText(text);
    CArchive in(m_Registry, expected.bytes);
    text.Serialize(in);
    const CDynamicText& read = text;
    for (int key = 1; key <= 256; ++key) {
        const CTextItem* state = read.GetState(key);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->m_Format, key == 3 ? 2 : 1) << key;
        EXPECT_EQ(state->GetValueText(), key == 5 ? CString(u"1") : CString()) << key;
        EXPECT_EQ(state->GetDisplayText(), key == 5 ? CString(u"On") : CString()) << key;
    }
    EXPECT_EQ(read.GetState(0), nullptr);
    EXPECT_EQ(read.GetState(257), nullptr);
    CArchive again(m_Registry);
    text.Serialize(again);
    EXPECT_EQ(again.Bytes(), expected.bytes);
    // A copy keeps exactly the states that hold something.
    CDynamicText copy;
    MakeStoredText(copy);
    // The target is full as well, so copying has to remove states the source lacks and not just
    // overwrite those it holds.
    copy.CopyFrom(text);
    CArchive copied(m_Registry);
    copy.Serialize(copied);
    EXPECT_EQ(copied.Bytes(), expected.bytes);
}

// A stored element of `version` by hand: size index 1, language 0, face
// "Face", then (version 2 on) right alignment, (version 3 on) the dot-font
// option; key 15 (stored first) "5" -> "five", key 16 (last of its group)
// "6" -> "six", key 256 (stored last) hexadecimal "FF" -> "max".
ArchiveBytes StoredOfVersion(int version)
{
    ArchiveBytes bytes;
    BasePart(bytes).I32(version).I32(1).I32(0).Text("Face");
    // Fields newer than the requested version are left out altogether rather than written as zero.
    // A reader therefore has to test the version before reading them, or it would take the first
    // state's bytes for an alignment.
    if (version >= 2)
        bytes.I32(kDynamicTextRight);
    if (version >= 3)
        bytes.I32(1);
    for (int key : StoredKeyOrder()) {
        if (key == 15)
            Item(bytes, 1, "five", "5");
        else if (key == 16)
            Item(bytes, 1, "six", "6");
        else if (key == 256)
            Item(bytes, 2, "max", "FF");
        else
            Item(bytes, 1, "", "");
    }
    bytes.WordAddress("LW", 7);
    return bytes;
}

// Loads the same states under different version numbers and checks that later fields still line
// up. The address is read last, so its value 7 confirms that nothing before it was misread.
TEST_F(DynamicTextTest, OlderVersionsLoadWithTheirDefaults)
{
    struct Case {
        int version;
        int alignment;
        int dot;
    };
    // Version 0 loads like 1, without alignment or option, and version 4 loads with the layout of
    // 3. The reader compares ranges of versions and does not refuse an unknown number.
    const Case cases[] = {{1, kDynamicTextLeft, 0}, {2, kDynamicTextRight, 0}, {3, kDynamicTextRight, 1},
                          {0, kDynamicTextLeft, 0}, {4, kDynamicTextRight, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Loaded over an element whose settings differ, so the defaults show.
        CDynamicText text;
        text.m_Alignment = kDynamicTextCentre;
        text.m_UseDotFont = 1;
        CArchive in(m_Registry, StoredOfVersion(c.version).bytes);
        text.Serialize(in);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(text.GetAlignment(), c.alignment);
        EXPECT_EQ(text.m_UseDotFont, c.dot);
        EXPECT_EQ(text.m_SizeIndex, 1);
        EXPECT_EQ(text.GetFontName(), u"Face");
        EXPECT_EQ(text.GetState(15)->GetDisplayText(), u"five");
        EXPECT_EQ(text.GetState(16)->GetValueText(), u"6");
        // "FF" in format 2 is hexadecimal and yields 255. As the last stored state it also shows
        // that the reader reached the end of the key order.
        EXPECT_EQ(text.GetState(256)->GetValue(), 255);
        EXPECT_EQ(text.GetState(1)->GetValueText(), u"");
        EXPECT_EQ(text.m_Addr.m_nAddress, 7);
    }
}

TEST_F(DynamicTextTest, AnEmptyStateReadsAsNoneInEveryStoredForm)
{
    // Every key as the usual sixteen bytes of an empty state but key 14,
    // empty with both texts in the older 8-bit form and another item
    // version, key 13 with a text and no value, key 12 empty in format 2:
    // keys 12 and 13 keep entries of their own, the rest read as the empty
    // state.
    ArchiveBytes bytes;
    // Key 14 takes 4 + 1 + 4 + 1 = 10 bytes, where the usual empty state takes 16. An empty state
    // therefore cannot be recognised by skipping a fixed length; the reader has to handle both
    // text forms.
    BasePart(bytes).I32(3).I32(1).I32(0).Text("Face").I32(kDynamicTextLeft).I32(0);
    for (int key : StoredKeyOrder()) {
        if (key == 14)
            bytes.I32(7).Raw({0x00}).I32(1).Raw({0x00});
        else if (key == 13)
            Item(bytes, 1, "x", "");
        else if (key == 12)
            Item(bytes, 2, "", "");
        else
            bytes.Raw({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00});
    }
    bytes.WordAddress("LW", 7);
    CDynamicText text;
    MakeStoredText(text); // every state held a text before
    CArchive in(m_Registry, bytes.bytes);
    text.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    // Only states that differ from the empty one get an entry. A non-default format is enough for
    // that, as key 12 shows, since dropping it would lose the user's choice.
    EXPECT_EQ(text.m_States.size(), 2u); // key 12, and key 13 with its text
    const CDynamicText& read = text;
    // Keys without an entry still answer with an empty state in format 1, not with null, so
    // callers need not know how states are kept.
    for (int key : {15, 14, 1, 256}) {
        EXPECT_EQ(read.GetState(key)->m_Format, 1) << key;
        EXPECT_TRUE(read.GetState(key)->GetDisplayText().IsEmpty()) << key;
    }
    EXPECT_EQ(read.GetState(12)->m_Format, 2);
    EXPECT_EQ(read.GetState(13)->GetDisplayText(), u"x");
    EXPECT_EQ(text.m_Addr.m_nAddress, 7);
}

TEST_F(DynamicTextTest, ACutStoredFormIsAnArchiveError)
{
    const CByteArray whole = StoredOfVersion(3).bytes;
    // The cuts fall at different depths: 60 is just after the element's version, 90 lies inside
    // the first state (the states start at 88), the half lies among the states, and the last lacks
    // one byte of the address.
    for (size_t cut : {size_t{60}, size_t{90}, whole.size() / 2, whole.size() - 1}) {
        CArchive in(m_Registry, CByteArray(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        CDynamicText text;
        EXPECT_THROW(text.Serialize(in), CArchiveException) << cut;
    }
}

// --- Copy -------------------------------------------------------------------

TEST_F(DynamicTextTest, CopyAndCloneKeepAlignmentAndEveryState)
{
    // A clone is a new element with the same content: number and focus order are reset, while
    // name, settings, address and states are carried over.
    CDynamicText source;
    MakeStoredText(source);
    source.SetFocusOrder(3);
    source.m_Addr.m_bBCD = 1;

    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* text = dynamic_cast<CDynamicText*>(clone.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetId(), -1);
    EXPECT_EQ(text->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(text->GetName(), u"DT2");
    EXPECT_EQ(text->GetAlignment(), kDynamicTextCentre);
    EXPECT_EQ(text->m_SizeIndex, 1);
    EXPECT_EQ(text->m_LanguageIndex, 2);
    EXPECT_EQ(text->GetFontName(), u"Face");
    EXPECT_EQ(text->m_UseDotFont, 1);
    // The register record is compared as a whole, which covers the BCD flag set above along with
    // the port, register name and address.
    EXPECT_EQ(text->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    for (int key = 1; key <= 256; ++key) {
        EXPECT_EQ(text->GetState(key)->m_Format, key % 4);
        EXPECT_EQ(text->GetState(key)->GetDisplayText(), source.GetState(key)->GetDisplayText());
        EXPECT_EQ(text->GetState(key)->GetValueText(), source.GetState(key)->GetValueText());
    }
    // The copy owns its states.
    source.GetState(1)->SetDisplayText(u"changed");
    EXPECT_EQ(text->GetState(1)->GetDisplayText(), u"t1");
    // Puts the text back, because the byte comparison below needs both elements to hold the same
    // states again.
    source.GetState(1)->SetDisplayText(u"t1");

    // Stored, the two differ only in the number (at 14, -1 in the copy)
    // and the focus order (at 52), which a copy never takes.
    CArchive a(m_Registry);
    CArchive b(m_Registry);
    source.Serialize(a);
    text->Serialize(b);
    Bytes original = a.Bytes();
    Bytes copied = b.Bytes();
    ASSERT_EQ(original.size(), copied.size());
    EXPECT_EQ(Bytes(copied.begin() + 14, copied.begin() + 16), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(Bytes(copied.begin() + 52, copied.begin() + 56), (Bytes{0xFF, 0xFF, 0x00, 0x00}));
    // Overwrites the two ranges that may differ with the source's bytes, so the single comparison
    // below covers everything else in the stream.
    std::copy(original.begin() + 14, original.begin() + 16, copied.begin() + 14);
    std::copy(original.begin() + 52, original.begin() + 56, copied.begin() + 52);
    EXPECT_EQ(original, copied);
}

TEST_F(DynamicTextTest, AddressFollowsPortSwapsAndResets)
{
    CDynamicText text;
    text.m_Addr.m_nPort = 0;
    text.m_Addr.m_strRegName = u"D";
    // Exchanges ports 0 and 1, so an address on port 0 moves to port 1 with its register name
    // unchanged.
    text.SwapPort(0, 1);
    EXPECT_EQ(text.m_Addr.m_nPort, 1);
    // Marking port 1 as reset makes its addresses invalid. RebindAddress then falls back to the
    // panel's own LW register, and the address remains a word address.
    GetEditorState().g_bPortReset[1] = 1;
    text.RebindAddress();
    EXPECT_EQ(text.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(text.m_Addr.m_strRegName, u"LW");
    EXPECT_EQ(text.m_Addr.m_nDataKind, kAddrWord);
}

// --- Size and texts -----------------------------------------------------------

TEST_F(DynamicTextTest, SizeFollowsTheWidestTextInTheFontInUse)
{
    UseKnownWidthFont();
    struct Case {
        int sizeIndex;
        bool dotOption;
        int height;
        int width;      // of the widest text, "ABCD"
        int firstWidth; // of key 1's text, "运行"
    };
    // Widths are character count times advance: "ABCD" is 4 * 6 = 24 in the 8 and 12-pixel dot
    // fonts, 4 * 8 = 32 in the 16-pixel one and 4 * 7 = 28 in the face. The dot fonts give "运行"
    // the same cell per character, 2 * 6 = 12, whereas the face gives 2 * 13 = 26.
    const Case cases[] = {
        {0, false, 8, 24, 12},  // the 8-pixel dot font even without the option
        {1, true, 12, 24, 12},  {2, true, 16, 32, 16},
        {1, false, 12, 28, 26}, // the face: ASCII 7, others 13
        {2, false, 16, 28, 26}, {3, true, 24, 28, 26}, {4, true, 32, 28, 26},
        {9, true, 32, 28, 26}, // a stored index outside the table counts as the nearest, 32 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeIndex * 10 + c.dotOption);
        CDynamicText text;
        SetState(text, 1, u"0", u"运行");
        SetState(text, 7, u"1", u"ABCD");
        SetState(text, 9, u"2", u"AB");
        // The option is set as a plain field, without measuring, so SetSizeIndex must come after
        // it; the size would otherwise still reflect the old font.
        text.m_UseDotFont = c.dotOption ? 1 : 0;
        text.SetSizeIndex(c.sizeIndex);
        EXPECT_EQ(text.GetHeight(), c.height);
        EXPECT_EQ(text.GetWidth(), c.width);
        // The width of key 1's text is kept apart from the maximum, which here belongs to key 7.
        EXPECT_EQ(text.m_FirstTextWidth, c.firstWidth);
        EXPECT_EQ(text.GetMaxTextWidth(), c.width);
    }
}

// Follows one text through changes of font. "ABC" is 3 * 6 = 18 wide in the 8-pixel dot font, 3 *
// 7 = 21 in the face and 3 * 8 = 24 in the 16-pixel dot font.
TEST_F(DynamicTextTest, SettersRecomputeTheSizeAndAlignmentOnlyStores)
{
    UseKnownWidthFont();
    CDynamicText text;
    SetState(text, 3, u"0", u"ABC");
    text.SetSizeIndex(0);
    EXPECT_EQ(text.GetRect(), (CRect{0, 0, 18, 8}));
    text.SetSizeIndex(2);
    EXPECT_EQ(text.GetRect(), (CRect{0, 0, 21, 16}));
    text.SetDotFont(true);
    EXPECT_EQ(text.GetRect(), (CRect{0, 0, 24, 16}));
    text.SetDotFont(false);
    text.SetFontName(u"Other");
    EXPECT_EQ(text.GetFontName(), u"Other");
    EXPECT_EQ(text.GetRect(), (CRect{0, 0, 21, 16}));
    // The longer text alone changes nothing, and neither does SetAlignment: the width stays at 21
    // until RecalcSize measures "ABCDEF" as 6 * 7 = 42.
    SetState(text, 4, u"1", u"ABCDEF");
    text.SetAlignment(kDynamicTextRight);
    EXPECT_EQ(text.GetWidth(), 21);
    text.RecalcSize();
    EXPECT_EQ(text.GetWidth(), 42);
    // Answers for the size alone: it is true at index 2 although the dot option is off at this
    // point.
    EXPECT_TRUE(text.IsDotFontSize());
    text.SetSizeIndex(3);
    EXPECT_FALSE(text.IsDotFontSize());
}

// The limits follow from a display 192 pixels wide: 32 characters of 6, 24 of 8, or 27 of 7
// pixels, as 27 * 7 = 189 fits and 28 * 7 = 196 does not. The text is shortened in place and the
// result says whether anything was removed.
TEST_F(DynamicTextTest, TruncateToScreenCutsTheTextToTheDisplayWidth)
{
    UseKnownWidthFont();
    struct Case {
        const char* label;
        int sizeIndex;
        CString text;
        CString after;
        bool cut;
    };
    const CString a33(u'A', 33);
    // One "A" and 16 pairs make 33 units. A plain cut at 32 would keep the first half of the last
    // pair, so one more unit goes and 31 remain: the "A" and 15 whole pairs.
    std::u16string withPairs = u"A";
    for (int i = 0; i < 16; ++i)
        withPairs += u"\U00020000";
    const Case cases[] = {
        {"33 dot characters", 0, a33, CString(u'A', 32), true},
        {"32 dot characters fit", 0, CString(u'A', 32), CString(u'A', 32), false},
        {"16-pixel dot font", 2, CString(u'B', 30), CString(u'B', 24), true},
        {"system font", 3, CString(u'C', 30), CString(u'C', 27), true},
        {"never half a pair", 0, CString(withPairs), CString(withPairs.substr(0, 31)), true},
        {"empty", 0, CString(), CString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDynamicText text;
        text.SetSizeIndex(c.sizeIndex);
        if (c.sizeIndex == 2)
            text.SetDotFont(true);
        CString value = c.text;
        EXPECT_EQ(text.TruncateToScreen(value), c.cut);
        EXPECT_EQ(value, c.after);
    }

    // With no display known, nothing is cut.
    GetEditorState().g_nDisplayWidth = 0;
    CDynamicText text;
    CString value = a33;
    EXPECT_FALSE(text.TruncateToScreen(value));
    EXPECT_EQ(value, a33);
}

TEST_F(DynamicTextTest, StateValueQueriesAndClearing)
{
    CDynamicText text;
    // With no values at all the answer is 0, so this result alone cannot distinguish an empty
    // element from one whose highest value is 0.
    EXPECT_EQ(text.GetMaxStateValue(), 0);
    SetState(text, 1, u"0", u"OFF");
    SetState(text, 2, u"1", u"ON");
    SetState(text, 3, u"5", u"FIVE");
    SetState(text, 4, u"A", u"TEN", 2);
    text.GetState(5)->SetDisplayText(u"NO VALUE");
    EXPECT_EQ(text.GetMaxStateValue(), 10);

    // The limit itself stays: values 5 and 10 exceed 1 and lose both texts, while the state valued
    // 1 is kept.
    text.ClearStatesAbove(1);
    EXPECT_EQ(text.GetState(1)->GetDisplayText(), u"OFF");
    EXPECT_EQ(text.GetState(2)->GetValueText(), u"1");
    EXPECT_EQ(text.GetState(3)->GetValueText(), u"");
    EXPECT_EQ(text.GetState(3)->GetDisplayText(), u"");
    EXPECT_EQ(text.GetState(4)->GetValueText(), u"");
    EXPECT_EQ(text.GetState(4)->GetDisplayText(), u"");
    // A state without a value has nothing to compare with the limit, so its text survives the
    // clearing.
    EXPECT_EQ(text.GetState(5)->GetDisplayText(), u"NO VALUE");
    EXPECT_EQ(text.GetMaxStateValue(), 1);

    CDynamicText negative;
    SetState(negative, 9, u"-5", u"N", 3);
    // The maximum is signed and does not start from 0, or the lone -5 would be hidden. Compiling
    // differs in this respect, as it turns negative values into unsigned words.
    EXPECT_EQ(negative.GetMaxStateValue(), -5);
}

TEST_F(DynamicTextTest, NormalizingKeepsPrintableAsciiOnlyWithADotFont)
{
    UseKnownWidthFont();
    CDynamicText text;
    SetState(text, 1, u"0", u"A运B");
    SetState(text, 2, u"1", u"é");
    // The check looks at the characters and not at the font in use: it is already true here
    // although the new element draws with its face.
    EXPECT_TRUE(text.HasUnsupportedText());

    // Size 3 draws with the face, so normalizing leaves the texts as they are and the width is 7 +
    // 13 + 7 = 27.
    text.SetSizeIndex(3);
    text.NormalizeTexts();
    EXPECT_EQ(text.GetState(1)->GetDisplayText(), u"A运B");
    EXPECT_EQ(text.GetWidth(), 27);

    // Size 0 forces the dot font, so the same call now drops characters and the removed ones
    // cannot be recovered. "é" leaves an empty text, and the width shrinks to the 2 * 6 = 12
    // pixels of "AB".
    text.SetSizeIndex(0);
    text.NormalizeTexts();
    EXPECT_EQ(text.GetState(1)->GetDisplayText(), u"AB");
    EXPECT_EQ(text.GetState(2)->GetDisplayText(), u"");
    EXPECT_EQ(text.GetWidth(), 12);
    EXPECT_FALSE(text.HasUnsupportedText());
}

// --- Canvas -------------------------------------------------------------------

constexpr COLORREF kOutside = 0xFFFFFF;

// A 192 x 64 panel shown doubled, filled with a colour no element uses.
bool MakeCanvas(CMemoryCanvas& canvas)
{
    if (!canvas.Create(384, 128))
        return false;
    canvas.Fill(kOutside);
    return true;
}

// Columns of the view rectangle (relative to its left) that hold a pixel of
// `color`.
std::vector<int> ColumnsOf(const CMemoryCanvas& canvas, const CRect& view, COLORREF color)
{
    std::vector<int> columns;
    for (int x = view.left; x < view.right; ++x)
        for (int y = view.top; y < view.bottom; ++y)
            if (canvas.GetPixel(x, y) == color) {
                columns.push_back(x - view.left);
                // One matching pixel is enough, and leaving the inner loop keeps a column from
                // being listed once per row.
                break;
            }
    return columns;
}

// The canvas shows one text, that of the lowest key that has one, inside a box sized for the
// widest. Offsets are the spare width doubled: right alignment gives (18 - 6) * 2 = 24 and centre
// gives half of that, 12.
TEST_F(DynamicTextTest, CanvasShowsTheLowestKeysTextPlacedByTheAlignment)
{
    struct Case {
        const char* label;
        int alignment;
        bool reverse;
        bool keyOneEmpty;
        int firstColumn;
    };
    // 8-pixel dot font; the widest text "ABC" makes the element 18 wide (36
    // on the canvas); the shown "A" is 6 wide (12), its ink in columns 0..4
    // (0..9 doubled).
    const Case cases[] = {
        {"left", kDynamicTextLeft, false, false, 0},
        {"right", kDynamicTextRight, false, false, 24},
        {"centre", kDynamicTextCentre, false, false, 12},
        {"reversed", kDynamicTextRight, true, false, 24},
        {"shown text below key 1", kDynamicTextRight, false, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDynamicText text;
        text.SetRect({5, 10, 5, 10});
        text.SetSizeIndex(0);
        text.SetAlignment(c.alignment);
        text.SetReverse(c.reverse);
        // Leaving key 1 empty moves the "A" to key 3, which is still below key 6. The picture must
        // not change, so an empty first state may not blank the element.
        SetState(text, c.keyOneEmpty ? 3 : 1, u"0", u"A");
        SetState(text, 6, u"1", u"ABC");

        CMemoryCanvas canvas;
        ASSERT_TRUE(MakeCanvas(canvas));
        text.Draw(canvas);
        // Read after Draw, because drawing measures the states set above; before that the
        // rectangle would still have no width. The panel position 5, 10 doubles to 10, 20, and 18
        // by 8 becomes 36 by 16.
        const CRect view = text.GetViewRect();
        EXPECT_EQ(view, (CRect{10, 20, 46, 36}));
        const COLORREF background = c.reverse ? kLcdLitColor : kLcdUnlitColor;
        const COLORREF ink = c.reverse ? kLcdUnlitColor : kLcdLitColor;

        std::vector<int> expected;
        for (int x = c.firstColumn; x < c.firstColumn + 10; ++x)
            expected.push_back(x);
        EXPECT_EQ(ColumnsOf(canvas, view, ink), expected);
        // The "A" of the dot font, doubled: its top row lights column 2 only.
        EXPECT_EQ(canvas.GetPixel(view.left + c.firstColumn + 4, view.top), ink);
        // Two canvas columns further left is dot column 1, which the top row of the "A" leaves
        // dark. Checking it along with the lit one catches a glyph shifted by a dot.
        EXPECT_EQ(canvas.GetPixel(view.left + c.firstColumn + 2, view.top), background);
        // Everything else in the element is its background; nothing outside
        // it is touched.
        int inside = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const COLORREF pixel = canvas.GetPixel(x, y);
                if (x >= view.left && x < view.right && y >= view.top && y < view.bottom) {
                    EXPECT_TRUE(pixel == background || pixel == ink);
                    ++inside;
                } else if (pixel != kOutside) {
                    ADD_FAILURE() << "pixel outside the element at " << x << "," << y;
                    // Stops at the first stray pixel, since a misplaced element would otherwise
                    // report thousands of failures.
                    return;
                }
            }
        // Confirms that the loops really visited the whole element; a view lying partly off the
        // canvas would pass the colour checks with fewer pixels.
        EXPECT_EQ(inside, 36 * 16);
    }
}

TEST_F(DynamicTextTest, CanvasOfAnElementWithoutTextsIsEmpty)
{
    CDynamicText text;
    CMemoryCanvas canvas;
    ASSERT_TRUE(MakeCanvas(canvas));
    // With no texts the width is 0, so not even a background is painted and the canvas keeps its
    // fill colour throughout.
    text.Draw(canvas);
    EXPECT_EQ(text.GetWidth(), 0);
    for (COLORREF pixel : canvas.Pixels())
        ASSERT_EQ(pixel, kOutside);
}

TEST_F(DynamicTextTest, CanvasDrawsSystemFontTextsInTheFace)
{
    UseKnownWidthFont();
    CDynamicText text;
    text.SetSizeIndex(3);
    text.SetAlignment(kDynamicTextCentre);
    SetState(text, 1, u"0", u"AB");     // 14 wide
    SetState(text, 2, u"1", u"运行中"); // 39 wide
    CMemoryCanvas canvas;
    ASSERT_TRUE(MakeCanvas(canvas));
    text.Draw(canvas);
    EXPECT_EQ(text.GetRect(), (CRect{0, 0, 39, 24}));
    // The solid boxes of "AB", moved right by (78 - 28) / 2.
    std::vector<int> expected;
    // The glyphs are solid, so all 14 * 2 = 28 columns of "AB" are lit without gaps, from 25 to
    // 52.
    for (int x = 25; x < 53; ++x)
        expected.push_back(x);
    EXPECT_EQ(ColumnsOf(canvas, text.GetViewRect(), kLcdLitColor), expected);
}

// A picture of a few dynamic texts on a panel for a person to look at.
TEST_F(DynamicTextTest, WritesAPanelPicture)
{
    const char* folder = std::getenv("KQ_BUILD_DIR");
    // The picture is optional output for the eye, so a missing folder skips the test instead of
    // failing it.
    if (!folder)
        GTEST_SKIP() << "KQ_BUILD_DIR not set";
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(384, 128));
    canvas.Fill(kLcdUnlitColor);
    struct Placed {
        int left, top, sizeIndex, alignment;
        bool reverse;
        const char16_t* shown;
        const char16_t* other;
    };
    const Placed placed[] = {
        {4, 2, 0, kDynamicTextLeft, false, u"OFF", u"RUNNING"},
        {4, 12, 0, kDynamicTextRight, false, u"OFF", u"RUNNING"},
        {4, 22, 0, kDynamicTextCentre, true, u"OFF", u"RUNNING"},
        {80, 2, 2, kDynamicTextRight, false, u"0", u"Alarm"},
        {80, 22, 3, kDynamicTextCentre, false, u"运行", u"停止状态"},
    };
    for (const Placed& p : placed) {
        CDynamicText text;
        text.SetRect({p.left, p.top, p.left, p.top});
        text.SetSizeIndex(p.sizeIndex);
        // Set for all the samples, but it has no effect on the one with size index 3, whose
        // Chinese texts need the face.
        text.SetDotFont(true);
        text.SetAlignment(p.alignment);
        text.SetReverse(p.reverse);
        SetState(text, 1, u"0", p.shown);
        SetState(text, 2, u"1", p.other);
        // Draw comes first because it measures the texts; the frame then goes around the final
        // rectangle.
        text.Draw(canvas);
        text.DrawFrame(canvas);
    }
    RgbImage picture(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            picture.Set(x, y, ColorRefToRgb32(canvas.GetPixel(x, y)) & 0xFFFFFF);
    CString error;
    ASSERT_TRUE(WritePng(CString::FromUtf8(folder) + u"/dynamic_text.png", picture, error)) << error.ToUtf8();
}

} // namespace
