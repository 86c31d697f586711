#include "ArchiveBytes.h"
#include "AsciiGE.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "ImageWalker.h"
#include "MemoryCanvas.h"
#include "RasterText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The register record of `words` panel words from LW n.
Bytes LwRecord(uint8_t n, uint8_t words)
{
    return {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, words, 0x00, n, 0x00, 0x00, 0x00};
}

class AsciiField : public ElementTest {};

TEST_F(AsciiField, NewFieldCompilesIntoTheHandComputedBlock)
{
    CAsciiGE field;
    EXPECT_EQ(field.GetKind(), kKindAscii);
    EXPECT_EQ(field.m_Addr.m_nDataKind, kAddrWord);
    // Three characters take two words.
    EXPECT_EQ(field.m_Addr.m_nLength, 2);
    field.SetNumber(0);
    EXPECT_EQ(field.GetName(), u"ASCII0");
    EXPECT_EQ(field.SampleText(), u"AAA");
    EXPECT_EQ(field.m_CharSet.GetLength(), 95);
    EXPECT_EQ(field.m_CharSet[0], u' ');
    EXPECT_EQ(field.m_CharSet[94], u'~');

    CByteArray image;
    field.CompileForDspPrm(image);
    EXPECT_EQ(field.GetRect(), (CRect{0, 0, 24, 16}));

    Bytes head = {0x00, 0x00, 0x17, 0x0F, // 24 x 16 at the origin
                  0x01, 0x00, 0x01, 0x00}; // one binding, shown
    const Bytes lw0 = LwRecord(0, 2);
    head.insert(head.end(), lw0.begin(), lw0.end());
    const Bytes rest = {
        0x04, 0x00, 0x00, 0x00,       // a text table
        0x20, 0x00, 0x00, 0x00,       // at 32
        0x01, 0x00, 0x03, 0x00,       // one word, not reversed, 3 characters
        0x01, 0x25, 0x00, 0x00, 0x00, // 32: one entry, the text record at 37
        0x06, 0x2A, 0x00, 0x00, 0x00, // 37: its list at 42
        0x5F,                         // 42: 95 characters
    };
    head.insert(head.end(), rest.begin(), rest.end());
    ASSERT_GE(image.size(), head.size());
    EXPECT_EQ(Slice(image, 0, head.size()), head);

    // 95 slots, then 95 glyph records of 8 x 16 (3 + 16 bytes) in code order.
    const size_t firstGlyph = 43 + 95 * 4;
    EXPECT_EQ(firstGlyph, 423u);
    ASSERT_EQ(image.size(), firstGlyph + 95 * 19);
    ImageWalker walker(image);
    for (size_t i = 0; i < 95; ++i)
        EXPECT_EQ(walker.U32(43 + 4 * i), firstGlyph + 19 * i) << i;
    // The space is blank; "0" is the telling glyph, each row bit-mirrored.
    const Bytes space = {0x07, 0x08, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Slice(image, firstGlyph, 19), space);
    const Bytes zero = {0x07, 0x08, 0x10, 0x00, 0x00, 0x00, 0x3E, 0x63, 0x63, 0x73, 0x6B,
                        0x6B, 0x67, 0x63, 0x63, 0x3E, 0x00, 0x00, 0x00};
    EXPECT_EQ(Slice(image, firstGlyph + 19 * ('0' - 32), 19), zero);
}

TEST_F(AsciiField, ReversedTenCharacterFieldAtEightPixels)
{
    CAsciiGE field;
    field.SetSizeIndex(0);
    field.m_CharCount = 10;
    field.SetReverse(true);
    field.MoveTo({4, 2});
    CByteArray image;
    field.CompileForDspPrm(image);
    EXPECT_EQ(field.GetRect(), (CRect{4, 2, 64, 10}));

    ImageWalker walker(image);
    const WalkedBlock block = walker.Block(0);
    EXPECT_EQ(Bytes({block.left, block.top, block.right, block.bottom}), (Bytes{4, 2, 63, 9}));
    EXPECT_EQ(Slice(image, block.payloadOffset, 4), (Bytes{0x01, 0x10, 0x0A, 0x00}));
    ASSERT_EQ(block.tableOffsets.size(), 1u);
    const std::vector<uint32_t> table = walker.Table(block.tableOffsets[0]);
    ASSERT_EQ(table.size(), 1u);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(table[0]);
    ASSERT_EQ(glyphs.size(), 95u);
    const WalkedPicture& a = glyphs['A' - 32];
    EXPECT_EQ(a.width, 6);
    EXPECT_EQ(a.height, 8);
    EXPECT_EQ(a.rows, (CByteArray{0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}));
}

TEST_F(AsciiField, FieldsOfOneHeightShareOneCharacterSet)
{
    // Two 12-pixel fields, as two screens would compile them.
    CAsciiGE first;
    first.SetSizeIndex(1);
    CAsciiGE second;
    second.SetSizeIndex(1);
    second.m_CharCount = 7;
    second.MoveTo({30, 40});

    CByteArray image;
    first.CompileForDspPrm(image);
    PadToFour(image);
    const size_t secondBlock = image.size();
    second.CompileForDspPrm(image);
    // The second block is the common part and the format word only.
    EXPECT_EQ(image.size(), secondBlock + 32);

    ImageWalker walker(image);
    const WalkedBlock a = walker.Block(0);
    const WalkedBlock b = walker.Block(secondBlock);
    ASSERT_EQ(b.tableOffsets.size(), 1u);
    EXPECT_EQ(b.tableOffsets, a.tableOffsets);
    EXPECT_EQ(walker.U8(b.payloadOffset + 2), 7);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(walker.Table(a.tableOffsets[0]).at(0));
    ASSERT_EQ(glyphs.size(), 95u);
    EXPECT_EQ(glyphs['A' - 32].width, 6);
    EXPECT_EQ(glyphs['A' - 32].rows,
              (CByteArray{0x00, 0x00, 0x0C, 0x08, 0x14, 0x14, 0x14, 0x3E, 0x22, 0x37, 0x00, 0x00}));

    // Another height is another set.
    CAsciiGE third;
    PadToFour(image);
    const size_t thirdBlock = image.size();
    third.CompileForDspPrm(image);
    EXPECT_NE(ImageWalker(image).Block(thirdBlock).tableOffsets, a.tableOffsets);
    EXPECT_GT(image.size(), thirdBlock + 32 + 95 * 19);
}

TEST_F(AsciiField, SizeFollowsCountAndHeight)
{
    struct Case {
        int sizeIndex;
        int count;
        int width;
        int height;
        int storedCount; // after the size was recomputed
    };
    const Case cases[] = {
        {0, 3, 18, 8, 3},    {1, 3, 18, 12, 3},    {2, 3, 24, 16, 3},  {0, 32, 192, 8, 32},
        {2, 1, 8, 16, 1},
        // Counts the page may hand over: none, negative, beyond one byte.
        {0, 0, 6, 8, 1},     {1, -4, 6, 12, 1},    {2, 300, 2040, 16, 255},
        // A stored index outside the table counts as the default.
        {7, 2, 16, 16, 2},   {-1, 2, 16, 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sizeIndex) + " " + std::to_string(c.count));
        CAsciiGE field;
        field.m_CharCount = c.count;
        field.SetSizeIndex(c.sizeIndex);
        EXPECT_EQ(field.GetSizeIndex(), c.sizeIndex);
        EXPECT_EQ(field.GetWidth(), c.width);
        EXPECT_EQ(field.GetHeight(), c.height);
        EXPECT_EQ(field.m_CharCount, c.storedCount);
        EXPECT_EQ(field.SampleText(), std::u16string(static_cast<size_t>(c.storedCount), u'A'));
    }
}

TEST_F(AsciiField, CompileBoundsTheCountToOneByte)
{
    for (int count : {255, 256, 1000, 0}) {
        SCOPED_TRACE(count);
        BeginCompile();
        CAsciiGE field;
        field.SetSizeIndex(0);
        field.m_CharCount = count;
        CByteArray image;
        field.CompileForDspPrm(image);
        const uint8_t expected = count >= 255 ? 0xFF : 0x01;
        EXPECT_EQ(Slice(image, 28, 4), (Bytes{0x01, 0x00, expected, 0x00}));
    }
}

// A field stored with the length of another count: the compile gives the
// panel a register for every two characters (a double word in whole double
// words), fitting the field it compiles (the screen compiles a working
// copy); a length that fits is left alone.
TEST_F(AsciiField, CompileFitsTheRegisterLengthToTheCount)
{
    struct Case {
        int count;
        int dataKind;
        int storedLength;
        int fittedLength;
        uint8_t recordCount; // the register record's count
    };
    const Case cases[] = {
        {10, kAddrWord, 1, 5, 5}, {3, kAddrWord, 1, 2, 2},       {1, kAddrWord, 1, 1, 1}, {4, kAddrWord, 2, 2, 2},
        {255, kAddrWord, 1, 128, 128}, {5, kAddrDWord, 2, 4, 2}, {8, kAddrDWord, 4, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.dataKind));
        BeginCompile();
        CAsciiGE field;
        field.m_Addr.Init(c.dataKind, true);
        field.m_Addr.m_nAddress = 7;
        field.m_Addr.m_nLength = c.storedLength;
        field.m_CharCount = c.count;
        CByteArray image;
        field.CompileForDspPrm(image);
        EXPECT_EQ(field.m_Addr.m_nLength, c.fittedLength);
        EXPECT_EQ(image.at(8 + 6), c.recordCount);
        EXPECT_EQ(image.at(8 + 7), 0);
    }

    // A PLC register no protocol has (no project is open) falls back to the
    // panel register LW 0, which still covers all ten characters.
    BeginCompile();
    CAsciiGE lost;
    lost.m_Addr.Init(kAddrWord, true);
    lost.m_Addr.m_nPort = 0;
    lost.m_Addr.m_strRegName = u"D";
    lost.m_Addr.m_nLength = 5;
    lost.m_CharCount = 10;
    CByteArray image;
    lost.CompileForDspPrm(image);
    EXPECT_TRUE(lost.m_Addr.IsInternal());
    EXPECT_EQ(lost.m_Addr.m_nLength, 5);
    EXPECT_EQ(image.at(8 + 6), 5);
}

// --- Stored form --------------------------------------------------------

// The field's own fields: version, count 10, size index 0, then the address
// LW 7 (kind word), five words long.
Bytes StoredAsciiFields(uint32_t version)
{
    ArchiveBytes b;
    b.I32(static_cast<int32_t>(version)).I32(10).I32(0);
    return b.WordAddress("LW", 7, 5).bytes;
}

// Bytes of the base part of a field named ASCII4: version, name and number,
// then ten ints.
constexpr size_t kStoredBasePartSize = 4 + 4 + 12 + 2 + 40;

void MakeStoredField(CAsciiGE& field)
{
    field.SetNumber(4);
    field.m_CharCount = 10;
    field.SetSizeIndex(0);
    field.MoveTo({3, 5});
    field.m_Addr.m_nAddress = 7;
    field.FitAddrLength();
}

TEST_F(AsciiField, StoresItsFieldsAfterTheBasePart)
{
    CAsciiGE field;
    MakeStoredField(field);
    const Bytes stored = StoredForm(field);
    ASSERT_GT(stored.size(), kStoredBasePartSize);
    EXPECT_EQ(Bytes(stored.begin() + kStoredBasePartSize, stored.end()), StoredAsciiFields(1));
}

TEST_F(AsciiField, ReadsAnyVersionThroughItsClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    for (uint32_t version : {1u, 0u, 7u}) {
        SCOPED_TRACE(version);
        CAsciiGE source;
        MakeStoredField(source);
        CArchive in(registry, TaggedFormWithFields(registry, source, kStoredBasePartSize, StoredAsciiFields(version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* field = dynamic_cast<const CAsciiGE*>(element.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetKind(), kKindAscii);
        EXPECT_EQ(field->GetName(), u"ASCII4");
        EXPECT_EQ(field->GetRect(), (CRect{3, 5, 63, 13}));
        EXPECT_EQ(field->m_CharCount, 10);
        EXPECT_EQ(field->GetSizeIndex(), 0);
        EXPECT_EQ(field->m_Addr.m_nAddress, 7);
        EXPECT_EQ(field->m_Addr.m_nDataKind, kAddrWord);
    }
}

TEST_F(AsciiField, ACutStoredFormIsAnArchiveError)
{
    CAsciiGE field;
    MakeStoredField(field);
    const Bytes stored = StoredForm(field);
    CClassRegistry registry;
    for (size_t cut : {kStoredBasePartSize + 2, kStoredBasePartSize + 10, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CAsciiGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(AsciiField, CopyCloneAndAddressForwarding)
{
    CAsciiGE source;
    MakeStoredField(source);
    source.SetReverse(true);
    source.SetFocusOrder(2);
    source.m_Addr.m_bBCD = 1;

    const std::unique_ptr<CGraphElement> clone = source.Clone();
    auto* field = dynamic_cast<CAsciiGE*>(clone.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetName(), u"ASCII4");
    EXPECT_EQ(field->GetId(), -1);
    EXPECT_EQ(field->GetFocusOrder(), kNoFocusOrder);
    EXPECT_EQ(field->m_CharCount, 10);
    EXPECT_EQ(field->GetSizeIndex(), 0);
    EXPECT_TRUE(field->IsReverse());
    EXPECT_EQ(field->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
    CByteArray a;
    CByteArray b;
    source.CompileForDspPrm(a);
    BeginCompile();
    field->CompileForDspPrm(b);
    EXPECT_EQ(a, b);

    field->m_Addr.m_nPort = 0;
    field->m_Addr.m_strRegName = u"D";
    field->SwapPort(0, 2);
    EXPECT_EQ(field->m_Addr.m_nPort, 2);
    GetEditorState().g_bPortReset[2] = 1;
    field->RebindAddress();
    EXPECT_EQ(field->m_Addr.m_strRegName, u"LW");
}

// --- Canvas ---------------------------------------------------------------

// The 8-pixel "A" as the dot font draws it.
const std::vector<std::string> kDotA = {
    "..#...", ".#.#..", "#...#.", "#...#.", "#####.", "#...#.", "#...#.", "......",
};

// The picture of a two-character 8-pixel field at (1, 1), shown at twice the
// size: each panel pixel is a 2 x 2 block from (2, 2) on.
std::vector<std::string> ExpectedTwoAs(int canvasWidth, int canvasHeight)
{
    std::vector<std::string> rows(static_cast<size_t>(canvasHeight),
                                  std::string(static_cast<size_t>(canvasWidth), '.'));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            if (kDotA[static_cast<size_t>(y)][static_cast<size_t>(x % 6)] == '#')
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        rows[static_cast<size_t>(2 + 2 * y + dy)][static_cast<size_t>(2 + 2 * x + dx)] = '#';
    return rows;
}

TEST_F(AsciiField, DrawsTheSampleTextInTheDotFont)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CMemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(28, 20));
        const COLORREF blank = 0x123456;
        canvas.Fill(blank);
        CAsciiGE field;
        field.SetSizeIndex(0);
        field.m_CharCount = 2;
        field.MoveTo({1, 1});
        field.SetReverse(reversed);
        field.Draw(canvas);
        EXPECT_EQ(field.GetRect(), (CRect{1, 1, 13, 9}));
        const COLORREF dots = reversed ? kLcdUnlitColor : kLcdLitColor;
        const COLORREF ground = reversed ? kLcdLitColor : kLcdUnlitColor;
        EXPECT_EQ(RasterText(canvas, dots), ExpectedTwoAs(28, 20));
        EXPECT_EQ(canvas.GetPixel(2, 2), ground);
        EXPECT_EQ(canvas.GetPixel(25, 17), ground);
        EXPECT_EQ(canvas.GetPixel(26, 18), blank);
        EXPECT_EQ(canvas.GetPixel(1, 1), blank);
    }
}

} // namespace
