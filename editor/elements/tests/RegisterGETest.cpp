/*
 * Tests the register field, an editor element that shows a register's value, from its sample text
 * and pixel size to its format word, compiled block, stored form and drawing. A test sets up a
 * field through setters and public members, then compiles, stores or draws it and compares the
 * result with bytes or pixels worked out by hand. The fixtures differ mainly in the font engine,
 * which matters for the two large sizes, 24 and 32 pixels. Character sets are shared between the
 * fields of one compile, so a test that needs a set written afresh calls BeginCompile first.
 */
#include "RegisterGE.h"

#include "ArchiveBytes.h"
#include "CharBitmap.h"
#include "DotFonts.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "FontEngine.h"
#include "GlyphDrawing.h"
#include "HMIFrame.h"
#include "ImageWalker.h"
#include "MemoryCanvas.h"
#include "Messages.h"
#include "PngWriter.h"
#include "PointFont.h"
#include "TestFontEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first, the order the compiled image uses for its words: 0x05100001 becomes 01 00 10
// 05.
Bytes U32Bytes(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// The register record of the panel register LW n (n < 256).
Bytes LwRegPrm(uint8_t n)
{
    // Byte 8 is the one that varies. The bytes above it stay zero, which is why n has to fit in
    // one byte.
    return {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, n, 0x00, 0x00, 0x00};
}

// Base fixture of the tests here: messages raised while a test runs go to a recording sink that
// belongs to the fixture.
class RegisterField : public ElementTest {
protected:
    RecordingMessageSink m_Messages;
    // Must stay below m_Messages. Members are constructed in order of declaration and destroyed in
    // reverse, so the sink exists before the scope refers to it and outlives it.
    ScopedMessageSink m_Scope{m_Messages};
};

// Where the compiled block of a field keeps its parts, counted from the
// block start: the common part is 28 bytes (rectangle 4, binding count and
// mask 4, one register record 12, table mask 4, text-table offset 4).
constexpr size_t kTableSlot = 24;
// The field's own part begins with the format word. Two limit words and two scale words follow
// when they are switched on, then the access word, so the block is 36, 44 or 52 bytes long.
constexpr size_t kFormatAt = 28;

// --- Sample text and size ---------------------------------------------------

TEST_F(RegisterField, NewFieldHasTheDocumentedDefaults)
{
    CRegisterGE field;
    EXPECT_EQ(field.GetKind(), kKindRegister);
    field.SetNumber(3);
    EXPECT_EQ(field.GetName(), u"REG3");
    // The value address and both limit addresses start out as word registers in LW.
    for (const CAddr* address : {&field.m_Addr, &field.m_LowerLimitAddr, &field.m_UpperLimitAddr}) {
        EXPECT_EQ(address->m_nDataKind, kAddrWord);
        EXPECT_EQ(address->m_strRegName, u"LW");
    }
    EXPECT_EQ(field.GetDisplayType(), kRegisterSigned);
    EXPECT_EQ(field.GetIntDigits(), 4);
    EXPECT_EQ(field.GetDecDigits(), 0);
    EXPECT_EQ(field.GetSizeIndex(), 2);
    EXPECT_EQ(field.GetAlignment(), kRegisterAlignRight);
    EXPECT_EQ(field.m_UpperLimit, 9999.0);
    EXPECT_EQ(field.m_ScaleUpper, 9999.0);
    EXPECT_EQ(field.SampleText(), u"-1234");
    // Takes the size from the sample: five characters of 8 pixels give 40 x 16.
    field.RecalcSize();
    EXPECT_EQ(field.GetWidth(), 40);
    EXPECT_EQ(field.GetHeight(), 16);
    // Five characters, right-aligned (bit 20), type 0 and a record of one word, because neither
    // limits nor scaling are on.
    EXPECT_EQ(field.FormatWord(), 0x05100001u);
}

TEST_F(RegisterField, SampleTextAndDotFontSize)
{
    struct Case {
        int type;
        int intDigits;
        int decDigits;
        int width; // data width
        bool leadingZeros;
        int sizeIndex;
        const char16_t* sample;
        int pixelWidth;
        int pixelHeight;
    };
    // Digits count up from 1 and run on across the point, so 4.2 digits give 1234.56; leading
    // zeros turn them all into 0. Without integer digits a single 0 stands before the point. The
    // widths are the character count times 6 pixels at size indexes 0 and 1 and times 8 at index
    // 2: 1234.56 has 7 characters, so 7 x 8 = 56.
    const Case cases[] = {
        {kRegisterSigned, 4, 0, 0, false, 2, u"-1234", 40, 16},
        {kRegisterUnsigned, 4, 2, 0, false, 2, u"1234.56", 56, 16},
        {kRegisterUnsigned, 4, 2, 0, true, 2, u"0000.00", 56, 16},
        {kRegisterSigned, 0, 2, 0, false, 2, u"-0.12", 40, 16},
        {kRegisterUnsigned, 0, 2, 0, false, 2, u"0.12", 32, 16},
        {kRegisterSigned, 0, 0, 0, false, 2, u"-0.", 24, 16},
        {kRegisterFloat, 2, 1, 1, false, 1, u"-12.3", 30, 12},
        {kRegisterDouble, 3, 2, 2, true, 0, u"-000.00", 42, 8},
        {kRegisterSigned, 12, 0, 0, false, 0, u"-123456789012", 78, 8},
        // Twenty digits: one character per digit, the twentieth a 0.
        {kRegisterSigned, 10, 10, 0, false, 0, u"-1234567890.1234567890", 132, 8},
        // Hexadecimal: as many F as integer digits, never decimals.
        {kRegisterHex, 4, 0, 0, false, 2, u"FFFF", 32, 16},
        {kRegisterHex, 4, 2, 1, true, 2, u"FFFF", 32, 16},
        // Password: five stars for one word, ten for longer values.
        {kRegisterPassword, 4, 0, 0, false, 2, u"*****", 40, 16},
        {kRegisterPassword, 4, 0, 1, false, 2, u"**********", 80, 16},
        {kRegisterPassword, 6, 0, 2, false, 0, u"**********", 60, 8},
        // A type no page sets reads as unsigned; a size index beyond the
        // table as the default 16 pixels.
        {9, 2, 0, 0, false, 7, u"12", 16, 16},
        {kRegisterSigned, 4, 0, 0, false, -1, u"-1234", 40, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.sample).ToUtf8());
        CRegisterGE field;
        field.SetDisplayType(c.type);
        field.SetIntDigits(static_cast<uint8_t>(c.intDigits));
        field.SetDecDigits(static_cast<uint8_t>(c.decDigits));
        field.m_DataWidth = static_cast<uint8_t>(c.width);
        field.SetLeadingZeros(c.leadingZeros);
        // Set last, because the width and height below are read without a call to RecalcSize. By
        // now the type, digits and data width that decide the sample are in place.
        field.SetSizeIndex(c.sizeIndex);
        EXPECT_EQ(field.SampleText(), c.sample);
        EXPECT_EQ(field.GetWidth(), c.pixelWidth);
        EXPECT_EQ(field.GetHeight(), c.pixelHeight);
    }
}

// An engine whose "宋体" cell is exactly one pixel per point and whose
// characters advance by one pixel per two points, except "-" by a quarter.
class MeasuringEngine : public SolidGlyphFontEngine {
public:
    // Accepts any face and size, so the expected widths do not depend on the fonts installed on
    // the machine.
    bool CanCreate(const CString&, int) override { return true; }
    bool Measure(const CString&, int pointTenths, const CString& text, TextExtent& extent) override
    {
        // Cleared first because the loop adds to it. The divisions drop fractions: 90 tenths would
        // give 4 for a digit and 2 for "-", so exact widths need sizes like the 240 and 320 tenths
        // used below.
        extent.cx = 0;
        for (char16_t ch : text.Str())
            extent.cx += ch == u'-' ? pointTenths / 40 : pointTenths / 20;
        extent.cy = pointTenths / 10;
        return true;
    }
};

// Puts the measuring engine in place for a whole test, so that the large sizes have widths that
// can be worked out by hand.
class RegisterFieldWithFont : public RegisterField {
protected:
    MeasuringEngine m_Engine;
    // Must stay below m_Engine, so that the engine is constructed before it is put to use and
    // destroyed after that use ends.
    ScopedFontEngine m_UseEngine{m_Engine};
};

TEST_F(RegisterFieldWithFont, LargeSizesTakeTheMeasuredWidthOfTheSample)
{
    struct Case {
        int sizeIndex;
        int type;
        int width;
        int height;
    };
    // At 24 pixels (240 tenths) a digit is 12 wide and "-" 6; at 32, 16 and 8.
    const Case cases[] = {
        {3, kRegisterSigned, 6 + 4 * 12, 24},
        {4, kRegisterSigned, 8 + 4 * 16, 32},
        {3, kRegisterUnsigned, 4 * 12, 24},
        {4, kRegisterPassword, 5 * 16, 32},
    };
    // The password case shows that the sample is what gets measured: one word gives five stars, 5
    // x 16 = 80, although the field has four integer digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeIndex * 10 + c.type);
        CRegisterGE field;
        field.SetDisplayType(c.type);
        field.SetSizeIndex(c.sizeIndex);
        EXPECT_EQ(field.GetWidth(), c.width);
        EXPECT_EQ(field.GetHeight(), c.height);
    }
}

// For tests against the font actually installed, without a substitute engine.
class RegisterFieldRealFont : public RegisterField {
protected:
    void SetUp() override
    {
        RegisterField::SetUp();
        // Comes after the base set-up so that this setting is the one in force when the test body
        // starts.
        SetFontEngine(nullptr);
    }
};

TEST_F(RegisterFieldRealFont, LargeSizesMeasureTheInstalledFace)
{
    for (int index : {3, 4}) {
        const int height = index == 3 ? 24 : 32;
        SCOPED_TRACE(height);
        CRegisterGE field;
        field.SetSizeIndex(index);
        CPointFont font;
        // An assertion that ends the test, since without a font there is nothing to compare the
        // width with.
        ASSERT_TRUE(GetFontPointSizeForHeight(font, u"宋体", height));
        // The expected width comes from the same measuring function on the same sample, so this
        // line alone would accept any consistent result. The two bounds below are the independent
        // check: at 24 pixels the width has to lie between 30 and 120.
        EXPECT_EQ(field.GetWidth(), GetTextExtentOnScreen(u"-1234", font).cx);
        EXPECT_EQ(field.GetHeight(), height);
        // A CJK face's digits are narrower than its height but not tiny.
        EXPECT_GT(field.GetWidth(), 5 * height / 4);
        EXPECT_LT(field.GetWidth(), 5 * height);
    }
}

// --- Format word ------------------------------------------------------------

TEST_F(RegisterField, FormatWordFromHandComputedBits)
{
    // The setup is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Case {
        const char* label;
        void (*setup)(CRegisterGE&);
        uint32_t format;
    };
    // Reading the words: the low byte counts the record's words, 1 plus 2 for limits plus 2 for
    // scaling; bits 8 to 11 hold the type, bit 12 scaling, 16 leading zeros, 17 limits, 18 a
    // double word, 19 centre, 20 right, 22 limits from addresses, 24 to 27 the characters and 28
    // to 31 the decimals.
    const Case cases[] = {
        {"default", [](CRegisterGE&) {}, 0x05100001},
        {"password, double word, input",
         [](CRegisterGE& f) {
             // Password and unsigned fields both compile to type nibble 1, so the nibble alone
             // does not tell them apart. The count is 4, the integer digits, and not the five or
             // ten stars of the sample.
             f.SetDisplayType(kRegisterPassword);
             f.m_DataWidth = 1;
             f.SetInputEnable(true);
         },
         // type nibble 1, bit 13, bit 14, bit 18, right, 4 characters
         0x04146101},
        {"hex, left, leading zeros",
         [](CRegisterGE& f) {
             // Left alignment sets neither bit 19 nor bit 20. Hexadecimal has no sign and no
             // point, so the count equals the four digits.
             f.SetDisplayType(kRegisterHex);
             f.SetAlignment(kRegisterAlignLeft);
             f.SetLeadingZeros(true);
         },
         0x04010201},
        {"float 4.2, centre",
         [](CRegisterGE& f) {
             f.SetDisplayType(kRegisterFloat);
             f.m_DataWidth = 1;
             f.SetDecDigits(2);
             f.SetAlignment(kRegisterAlignCentre);
         },
         // 4 + 2 + point + sign = 8 characters, 2 decimals
         0x280C0301},
        {"double 5.3, reverse, keep level, limits and scaling",
         [](CRegisterGE& f) {
             f.SetDisplayType(kRegisterDouble);
             f.m_DataWidth = 2;
             f.SetIntDigits(5);
             f.SetDecDigits(3);
             f.SetReverse(true);
             f.m_KeepLevel = 1;
             f.m_LimitEnable = 1;
             f.m_ScaleEnable = 1;
         },
         // record 5 words; 10 characters; no double-word bit for four words
         0x3A329405},
        {"limits only",
         [](CRegisterGE& f) { f.m_LimitEnable = 1; },
         0x05120003},
        {"limits from addresses",
         [](CRegisterGE& f) {
             // The count stays 3, as with fixed limits: the same two words are there, but they
             // hold offsets of register records instead of values.
             f.m_LimitEnable = 1;
             f.m_LimitByAddress = 1;
         },
         0x05520003},
        {"unsigned 0.2",
         [](CRegisterGE& f) {
             f.SetDisplayType(kRegisterUnsigned);
             f.SetIntDigits(0);
             f.SetDecDigits(2);
         },
         // 2 digits + point + the 0 before it = 4
         0x24100101},
        {"signed 10.10: the count wraps at 16",
         [](CRegisterGE& f) {
             f.SetIntDigits(10);
             f.SetDecDigits(10);
         },
         // 20 + point + sign = 22 -> 6; 10 decimals
         0xA6100001},
        {"unsigned 0.0",
         [](CRegisterGE& f) {
             // With neither integer digits nor decimals the count is 1, for the 0 alone; no point
             // is counted.
             f.SetDisplayType(kRegisterUnsigned);
             f.SetIntDigits(0);
         },
         0x01100101},
        {"stored values beyond their fields keep to them",
         [](CRegisterGE& f) {
             // The setters take these values as they are, and the format word cuts them to their
             // fields. 0x13 leaves nibble 3, the one float uses, yet the value is not the float
             // type, so no sign is counted.
             f.SetDisplayType(0x13);
             f.SetDecDigits(0x11);
             f.SetAlignment(7);
         },
         // type nibble 3; 4 + 17 + 1 = 22 -> 6; decimals 1; alignment as right
         0x16100301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CRegisterGE field;
        c.setup(field);
        EXPECT_EQ(field.FormatWord(), c.format);
        // A fresh image for each case puts the block at offset 0, so kFormatAt can serve as an
        // absolute position.
        CByteArray image;
        field.CompileForDspPrm(image);
        EXPECT_EQ(Slice(image, kFormatAt, 4), U32Bytes(c.format));
    }
}

// --- Compiled block ---------------------------------------------------------

TEST_F(RegisterField, DefaultFieldCompilesIntoTheHandComputedBlock)
{
    CRegisterGE field;
    field.SetRect({10, 20, 11, 21}); // the size follows the sample
    field.m_Addr.m_nAddress = 5;
    field.SetPasswordLevel(3);
    CByteArray image;
    field.CompileForDspPrm(image);

    // The compiled right and bottom are inclusive, 10 + 40 - 1 = 49 and 20 + 16 - 1 = 35, while
    // the field's CRect ends at 50 and 36, as the last check of this test shows.
    Bytes expected = {
        0x0A, 0x14, 0x31, 0x23, // 10, 20, 49, 35: 40 x 16
        0x01, 0x00, 0x01, 0x00, // one binding, shown
    };
    const Bytes lw5 = LwRegPrm(5);
    expected.insert(expected.end(), lw5.begin(), lw5.end());
    const Bytes rest = {
        0x04, 0x00, 0x00, 0x00, // text table
        0x24, 0x00, 0x00, 0x00, // ... at 36
        0x01, 0x00, 0x10, 0x05, // format word 0x05100001
        0x01, 0x0C, 0x00, 0x00, // level 3: 3 x 1024 + 1
        // character-set table at 36: one entry, the text at 41
        0x01, 0x29, 0x00, 0x00, 0x00,
        // text at 41: its list at 46
        0x06, 0x2E, 0x00, 0x00, 0x00,
        // list at 46: 13 glyphs, 19 bytes each from 99 on
        0x0D,
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    // The order of the characters is part of the format: list entry i and glyph i both belong to
    // set[i].
    const char16_t set[] = u"*-.0123456789";
    // The list takes 1 + 13 x 4 = 53 bytes from 46 on, so the first glyph is at 99. A glyph takes
    // 3 leading bytes and 16 rows of one byte, 19 in all.
    for (uint32_t i = 0; i < 13; ++i) {
        const Bytes offset = U32Bytes(99 + 19 * i);
        expected.insert(expected.end(), offset.begin(), offset.end());
    }
    for (int i = 0; i < 13; ++i) {
        CCharBitmap glyph;
        // The rows come from the dot font itself, so the test pins down where the glyphs lie and
        // how they are framed, not their shapes.
        ASSERT_TRUE(glyph.FromDotFont(set[i], 16));
        expected.insert(expected.end(), {0x07, 0x08, 0x10});
        expected.insert(expected.end(), glyph.m_Rows.begin(), glyph.m_Rows.end());
    }
    EXPECT_EQ(image, expected);
    EXPECT_EQ(field.GetRect(), (CRect{10, 20, 50, 36}));
}

TEST_F(RegisterField, LimitsAndScalingFollowTheDisplayType)
{
    struct Case {
        int type;
        double upper, lower, scaleUpper, scaleLower;
        uint32_t bits[4];
    };
    // The four words stand in the order upper limit, lower limit, scale upper, scale lower.
    // Truncation shows in -3.5, which becomes -3 (0xFFFFFFFD), and in -0.5, which becomes 0. For
    // the unsigned field a value may run from -2^31 to 2^32 - 1, so -1e12 stops at 0x80000000 and
    // not at 0.
    const Case cases[] = {
        // Integers truncated toward zero.
        {kRegisterSigned, 12.7, -3.5, 100.9, -0.5, {12, 0xFFFFFFFD, 100, 0}},
        {kRegisterHex, 65535.9, 0.0, 255.0, 1.0, {0xFFFF, 0, 0xFF, 1}},
        // An unsigned double-word bound keeps all 32 bits; beyond the
        // range values saturate rather than wrap.
        {kRegisterUnsigned, 4294967295.0, 0.0, 1e12, -1e12, {0xFFFFFFFF, 0, 0xFFFFFFFF, 0x80000000}},
        {kRegisterSigned, 4294967295.0, -1e12, 2147483647.9, -2147483648.0,
         {0x7FFFFFFF, 0x80000000, 0x7FFFFFFF, 0x80000000}},
        // Floats as IEEE singles.
        {kRegisterFloat, 12.7, -3.5, 100.0, -100.0, {0x414B3333, 0xC0600000, 0x42C80000, 0xC2C80000}},
        {kRegisterDouble, 9999.0, 0.0, 1234.5, -3.5, {0x461C3C00, 0, 0x449A5000, 0xC0600000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CRegisterGE field;
        field.SetDisplayType(c.type);
        // Both switches are needed for all four value words to be in the block.
        field.m_LimitEnable = 1;
        field.m_ScaleEnable = 1;
        field.m_UpperLimit = c.upper;
        field.m_LowerLimit = c.lower;
        field.m_ScaleUpper = c.scaleUpper;
        field.m_ScaleLower = c.scaleLower;
        field.SetPasswordLevel(8);
        CByteArray image;
        field.CompileForDspPrm(image);
        ImageWalker walker(image);
        // 1 for the format word, 2 for the limits and 2 for the scaling. The access word that
        // follows is not counted.
        EXPECT_EQ(walker.U8(kFormatAt), 5);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(walker.U32(kFormatAt + 4 + 4 * i), c.bits[i]) << i;
        // Level 8 gives 8 x 1024 + 1 = 8193, which also shows that the access word comes after the
        // last scale word.
        EXPECT_EQ(walker.U32(kFormatAt + 20), 8u * 1024 + 1);
        // The character-set table follows the access word at once.
        EXPECT_EQ(walker.U32(kTableSlot), kFormatAt + 24);
    }
}

TEST_F(RegisterField, LimitsWithoutScalingAndScalingWithoutLimits)
{
    CRegisterGE limits;
    limits.m_LimitEnable = 1;
    limits.m_UpperLimit = 500.0;
    limits.m_LowerLimit = -20.0;
    CByteArray image;
    limits.CompileForDspPrm(image);
    Bytes expected = U32Bytes(0x05120003);
    // Upper limit 500, lower limit -20 in two's complement, then the access word of a field
    // without a password level.
    for (uint32_t word : {500u, 0xFFFFFFECu, 1u})
        for (uint8_t b : U32Bytes(word))
            expected.push_back(b);
    EXPECT_EQ(Slice(image, kFormatAt, 16), expected);

    // The page never leaves scaling on without limits; compiled as it
    // stands, the scale values follow the format word directly.
    CRegisterGE scale;
    scale.m_ScaleEnable = 1;
    scale.m_ScaleUpper = 50.0;
    CByteArray second;
    scale.CompileForDspPrm(second);
    // Bit 12 instead of bit 17, with the same count of 3: each pair of values adds two words
    // whichever pair it is.
    expected = U32Bytes(0x05101003);
    // The 0 is the scale's lower end, left at its default.
    for (uint32_t word : {50u, 0u, 1u})
        for (uint8_t b : U32Bytes(word))
            expected.push_back(b);
    EXPECT_EQ(Slice(second, kFormatAt, 16), expected);
}

TEST_F(RegisterField, LimitsFromAddressesPointAtTheRecordsAfterTheCharacterSet)
{
    CRegisterGE field;
    field.m_Addr.m_nAddress = 5;
    field.m_LimitEnable = 1;
    field.m_LimitByAddress = 1;
    field.m_UpperLimit = 77.0; // not compiled: the registers hold the limits
    field.m_LowerLimitAddr.m_nAddress = 8;
    field.m_UpperLimitAddr.m_nAddress = 9;
    CByteArray image;
    field.CompileForDspPrm(image);

    // Block 0..43: format 28, upper 32, lower 36, access 40. The character
    // set: table 44, text 49, list 54 (1 + 13 x 4), 13 glyphs of 19 bytes
    // from 107 to 354; padding to 356; lower record 356, upper 368.
    ASSERT_EQ(image.size(), 380u);
    ImageWalker walker(image);
    EXPECT_EQ(walker.U32(kFormatAt), 0x05520003u);
    // The upper limit's word comes first although its record lies second, so the two offsets run
    // opposite to the order of the records.
    EXPECT_EQ(walker.U32(32), 368u);
    EXPECT_EQ(walker.U32(36), 356u);
    EXPECT_EQ(walker.U32(40), 1u);
    EXPECT_EQ(walker.U32(kTableSlot), 44u);
    const std::vector<uint32_t> table = walker.Table(44);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0], 49u);
    EXPECT_EQ(walker.Text(49), 54u);
    const std::vector<uint32_t> glyphs = walker.CharList(54);
    ASSERT_EQ(glyphs.size(), 13u);
    EXPECT_EQ(glyphs.back(), 107u + 12 * 19);
    // The last glyph ends at 107 + 13 x 19 = 354. Two zero bytes bring the records to a multiple
    // of four.
    EXPECT_EQ(Slice(image, 354, 2), (Bytes{0, 0}));
    EXPECT_EQ(Slice(image, 356, 12), LwRegPrm(8));
    EXPECT_EQ(Slice(image, 368, 12), LwRegPrm(9));
}

// Bit 22 follows m_LimitByAddress even with limits off, but the count stays 1 and neither offsets
// nor register records are written.
TEST_F(RegisterField, AddressesWithoutLimitsOnCompileNoRecords)
{
    CRegisterGE field;
    field.m_LimitByAddress = 1;
    CByteArray image;
    field.CompileForDspPrm(image);
    ImageWalker walker(image);
    // No limit words; the access word follows the format word.
    EXPECT_EQ(walker.U32(kFormatAt), 0x05500001u);
    EXPECT_EQ(walker.U32(kFormatAt + 4), 1u);
    // Ends with the last glyph of the character set.
    EXPECT_EQ(image.size(), 36u + 1 + 4 + 5 + 1 + 13 * 4 + 13 * 19);
}

TEST_F(RegisterField, FieldsWithTheSameCharacterSetShareOneRecord)
{
    CByteArray image;
    CRegisterGE first;
    first.CompileForDspPrm(image);
    // Offset of the character set the first field wrote. Fields that share the set must carry this
    // same number.
    const uint32_t table = ImageWalker(image).U32(kTableSlot);

    // Another signed field with other digits and a float field (same set),
    // at the same size: only their blocks are added.
    for (int type : {kRegisterSigned, kRegisterFloat}) {
        SCOPED_TRACE(type);
        CRegisterGE other;
        other.SetDisplayType(type);
        other.SetIntDigits(6);
        other.SetDecDigits(1);
        const size_t start = image.size();
        other.CompileForDspPrm(image);
        // 28 bytes of common part, the format word and the access word. Any growth beyond that
        // would mean that the set had been written again.
        EXPECT_EQ(image.size(), start + 36);
        EXPECT_EQ(ImageWalker(image).U32(start + kTableSlot), table);
    }

    // With limit registers the records follow the block after padding.
    PadToFour(image);
    const size_t start = image.size();
    CRegisterGE limited;
    limited.m_LimitEnable = 1;
    limited.m_LimitByAddress = 1;
    limited.CompileForDspPrm(image);
    ImageWalker walker(image);
    EXPECT_EQ(walker.U32(start + kTableSlot), table);
    // The block with its two limit words, then two register records of 12 bytes: the lower one at
    // 44, the upper one at 56.
    EXPECT_EQ(image.size(), start + 44 + 24);
    EXPECT_EQ(walker.U32(start + 36), start + 44);
    EXPECT_EQ(walker.U32(start + 32), start + 56);

    // Another set, or another size, is a record of its own.
    for (auto change : {+[](CRegisterGE& f) { f.SetDisplayType(kRegisterHex); },
                        +[](CRegisterGE& f) { f.SetSizeIndex(1); },
                        +[](CRegisterGE& f) { f.SetDisplayType(kRegisterPassword); }}) {
        CRegisterGE other;
        // The plus signs in the list turn the lambdas into function pointers of one type; without
        // them the braced list would have no common element type.
        change(other);
        const size_t before = image.size();
        other.CompileForDspPrm(image);
        const uint32_t own = ImageWalker(image).U32(before + kTableSlot);
        EXPECT_NE(own, table);
        // An offset beyond the start of this block means that the set was written for this field
        // and not found among the earlier ones.
        EXPECT_GT(own, before);
        // The first glyph data written in this loop leaves the image at a length that is not a
        // multiple of four, so the later fields show that the table is aligned by padding.
        EXPECT_EQ(own % 4, 0u);
    }
    // The unsigned set is the password's: found again.
    CRegisterGE unsignedField;
    // Both sets are "*.0123456789" and both fields have the default size. The type does not matter
    // for sharing, only the characters and the size.
    unsignedField.SetDisplayType(kRegisterUnsigned);
    const size_t before = image.size();
    unsignedField.CompileForDspPrm(image);
    EXPECT_EQ(image.size(), before + 36);
}

TEST_F(RegisterField, CharacterSetsHoldTheTypesCharacters)
{
    struct Case {
        int type;
        const char16_t* set;
    };
    const Case cases[] = {
        {kRegisterSigned, u"*-.0123456789"},  {kRegisterUnsigned, u"*.0123456789"},
        {kRegisterHex, u"*0123456789ABCDEF"}, {kRegisterFloat, u"*-.0123456789"},
        {kRegisterDouble, u"*-.0123456789"},  {kRegisterPassword, u"*.0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts a new compile in each round. Signed, float and double have the same set, and a
        // set remembered from an earlier round would not be in this round's image.
        BeginCompile();
        CRegisterGE field;
        field.SetDisplayType(c.type);
        field.SetSizeIndex(0);
        CByteArray image;
        field.CompileForDspPrm(image);
        ImageWalker walker(image);
        // Follows the chain the block sets up: the slot at 24 leads to the table, and its single
        // entry to the text whose list holds the glyphs.
        const uint32_t text = walker.Table(walker.U32(kTableSlot)).at(0);
        const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(text);
        const CString set(c.set);
        // Ends the test on a wrong count, because the loop below indexes the glyphs by the length
        // of the set.
        ASSERT_EQ(glyphs.size(), static_cast<size_t>(set.GetLength()));
        for (int i = 0; i < set.GetLength(); ++i) {
            CCharBitmap dot;
            ASSERT_TRUE(dot.FromDotFont(set[i], 8));
            EXPECT_EQ(glyphs[static_cast<size_t>(i)].rows, dot.m_Rows) << i;
            EXPECT_EQ(glyphs[static_cast<size_t>(i)].width, 6);
        }
    }
}

TEST_F(RegisterFieldWithFont, LargeSizesStoreFaceGlyphs)
{
    CRegisterGE field;
    field.SetSizeIndex(3);
    CByteArray image;
    field.CompileForDspPrm(image);
    ImageWalker walker(image);
    const uint32_t text = walker.Table(walker.U32(kTableSlot)).at(0);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(text);
    ASSERT_EQ(glyphs.size(), 13u);
    // Indexes follow the set "*-.0123456789": 1 is "-" and 3 is the first digit. Their widths
    // differ, so glyphs of a large size keep the width the engine measures for the character.
    EXPECT_EQ(glyphs[1].height, 24); // "-"
    EXPECT_EQ(glyphs[1].width, 6);
    EXPECT_EQ(glyphs[3].width, 12); // "0"
    // Inclusive right edge of a field at left 0: a width of 54 gives 53.
    EXPECT_EQ(ImageWalker(image).Block(0).right, 6 + 4 * 12 - 1);
}

// --- Focus, addresses, copies -----------------------------------------------

TEST_F(RegisterField, OnlyAnInputFieldIsInTheFocusChain)
{
    struct Case {
        bool input;
        int order;
        int focus;
    };
    // Input decides first: without it any stored order is ignored. An input field without an order
    // reports 1, so it still takes part.
    const Case cases[] = {
        {false, kNoFocusOrder, kNoFocusOrder},
        {false, 3, kNoFocusOrder},
        {false, 1, kNoFocusOrder},
        {true, 3, 3},
        {true, kNoFocusOrder, 1},
    };
    for (const Case& c : cases) {
        CRegisterGE field;
        field.SetInputEnable(c.input);
        field.SetFocusOrder(c.order);
        EXPECT_EQ(field.GetFocusOrder(), c.focus) << c.input << " " << c.order;
        // The rule applies when the order is read. The stored order stays as set, so switching
        // input back on brings it back.
        EXPECT_EQ(field.m_FocusOrder, c.order);
    }
}

TEST_F(RegisterField, TheScreenChainsOnlyInputFields)
{
    // Three fields: input off with order 1, input on without an order (1),
    // input on with order 0.
    CHMIFrame screen;
    struct Made {
        bool input;
        int order;
    };
    // The orders run against the list positions, so a chain built in list order would fail the
    // test.
    for (const Made& m : {Made{false, 1}, Made{true, kNoFocusOrder}, Made{true, 0}}) {
        auto field = std::make_unique<CRegisterGE>();
        field->SetInputEnable(m.input);
        field->SetFocusOrder(m.order);
        // The screen takes over ownership of the element; the moved-from pointer is empty
        // afterwards.
        ASSERT_TRUE(screen.AddElement(std::move(field)));
    }
    CByteArray image;
    screen.CompileForDspPrm(image);
    // Header 20 bytes, three block offsets, three kinds, then the chain:
    // list index 2 (order 0), index 1 (order 1), the end mark.
    ImageWalker walker(image);
    // The kinds start at 32 with two bytes each, so the three of them end at 38, where the focus
    // chain begins.
    const size_t kinds = 20 + 3 * 4;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(walker.U16(kinds + 2 * i), kKindRegister);
    EXPECT_EQ(walker.U16(kinds + 6), 2);
    EXPECT_EQ(walker.U16(kinds + 8), 1);
    EXPECT_EQ(walker.U16(kinds + 10), 0xFFFF);
}

TEST_F(RegisterField, OnlyTheValueAddressFollowsPortChanges)
{
    CRegisterGE field;
    // All three addresses start alike, on port 0 with register D, so a later difference comes from
    // the calls under test.
    for (CAddr* address : {&field.m_Addr, &field.m_LowerLimitAddr, &field.m_UpperLimitAddr}) {
        address->m_nPort = 0;
        address->m_strRegName = u"D";
    }
    field.SwapPort(0, 1);
    EXPECT_EQ(field.m_Addr.m_nPort, 1);
    EXPECT_EQ(field.m_LowerLimitAddr.m_nPort, 0);
    EXPECT_EQ(field.m_UpperLimitAddr.m_nPort, 0);

    // Both ports are marked, so the value address counts as affected on port 1, where the swap has
    // moved it, just as it would on port 0.
    GetEditorState().g_bPortReset[0] = 1;
    GetEditorState().g_bPortReset[1] = 1;
    field.RebindAddress();
    // Rebinding sends the value address back to the internal port and LW, while the limit
    // addresses keep D.
    EXPECT_EQ(field.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(field.m_Addr.m_strRegName, u"LW");
    EXPECT_EQ(field.m_LowerLimitAddr.m_strRegName, u"D");
    EXPECT_EQ(field.m_UpperLimitAddr.m_strRegName, u"D");
}

// Gives nearly every setting a value other than its default, so that a setting lost in a copy or
// in storage shows up. ExpectConfigured and the stored bytes further down repeat these values; a
// change here has to be made there too.
void Configure(CRegisterGE& field)
{
    field.SetNumber(2);
    // 30 x 12 is the size of the sample -00.0 at size index 1, five characters of 6 pixels, and
    // the stored form expects this height and width.
    field.SetRect({10, 20, 40, 32});
    field.SetFocusOrder(4);
    field.SetDisplayType(kRegisterFloat);
    field.SetIntDigits(2);
    field.SetDecDigits(1);
    field.m_DataWidth = 1;
    field.SetLeadingZeros(true);
    field.m_SizeIndex = 1;
    field.SetInputEnable(true);
    field.SetPasswordLevel(4);
    field.m_LimitEnable = 1;
    field.m_UpperLimit = 12.7;
    field.m_LowerLimit = -3.5;
    field.m_ScaleEnable = 1;
    field.m_ScaleUpper = 100.0;
    field.m_ScaleLower = -100.0;
    field.SetAlignment(kRegisterAlignCentre);
    field.m_KeepLevel = 1;
    field.m_LimitByAddress = 1;
    field.m_Addr.m_nAddress = 7;
    field.m_LowerLimitAddr.m_nAddress = 8;
    field.m_UpperLimitAddr.m_nAddress = 9;
}

// Counterpart of Configure for the field's own settings and addresses. Name, focus order and
// rectangle are left out because a clone and a field read back differ in the focus order.
void ExpectConfigured(const CRegisterGE& field)
{
    EXPECT_EQ(field.GetDisplayType(), kRegisterFloat);
    EXPECT_EQ(field.GetIntDigits(), 2);
    EXPECT_EQ(field.GetDecDigits(), 1);
    EXPECT_EQ(field.m_DataWidth, 1);
    EXPECT_TRUE(field.GetLeadingZeros());
    EXPECT_EQ(field.GetSizeIndex(), 1);
    EXPECT_TRUE(field.GetInputEnable());
    EXPECT_EQ(field.GetPasswordLevel(), 4);
    EXPECT_EQ(field.m_LimitEnable, 1);
    EXPECT_EQ(field.m_UpperLimit, 12.7);
    EXPECT_EQ(field.m_LowerLimit, -3.5);
    EXPECT_EQ(field.m_ScaleEnable, 1);
    EXPECT_EQ(field.m_ScaleUpper, 100.0);
    EXPECT_EQ(field.m_ScaleLower, -100.0);
    EXPECT_EQ(field.GetAlignment(), kRegisterAlignCentre);
    EXPECT_EQ(field.m_KeepLevel, 1);
    EXPECT_EQ(field.m_LimitByAddress, 1);
    EXPECT_EQ(field.m_Addr.m_nAddress, 7);
    EXPECT_EQ(field.m_LowerLimitAddr.m_nAddress, 8);
    EXPECT_EQ(field.m_UpperLimitAddr.m_nAddress, 9);
}

TEST_F(RegisterField, CloneTakesEveryFieldAndAddress)
{
    CRegisterGE source;
    Configure(source);
    // Selected on purpose, to show that the clone does not take the selection over.
    source.m_bSelected = 1;
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    const auto* field = dynamic_cast<const CRegisterGE*>(clone.get());
    ASSERT_NE(field, nullptr);
    ExpectConfigured(*field);
    // The copy keeps the name, but it has no id, no focus order and no selection: those belong to
    // the original's place on the screen.
    EXPECT_EQ(field->GetName(), u"REG2");
    EXPECT_EQ(field->GetId(), -1);
    EXPECT_EQ(field->m_FocusOrder, kNoFocusOrder);
    EXPECT_EQ(field->m_bSelected, 0);

    CByteArray a;
    CByteArray b;
    source.CompileForDspPrm(a);
    // Without a new compile, a set remembered from the first image could be shared, and b would
    // come out shorter than a.
    BeginCompile();
    // Compiling is not a const operation, as it also fits the rectangle to the sample, hence the
    // cast on the clone.
    const_cast<CRegisterGE*>(field)->CompileForDspPrm(b);
    EXPECT_EQ(a, b);
}

// --- Stored form ------------------------------------------------------------

// The class tag and the base part of Configure()'s field by hand: version 1,
// name "REG2", number 2, options, double size, reverse, height 12, width 30,
// kind 4, left 10, top 20, focus order 4.
ArchiveBytes TaggedBasePart()
{
    ArchiveBytes bytes;
    bytes.NewClass("CRegisterGE").I32(1).Text("REG2").U16(2);
    // After four zeros come height, width, kind, left, top and focus order. Height and width stand
    // before the position, and the rectangle is stored as a size and not as right and bottom.
    bytes.I32(0).I32(0).I32(0).I32(0).I32(12).I32(30).I32(4).I32(10).I32(20).I32(4);
    return bytes;
}

// Appends the eight bytes of an IEEE double, lowest first, and names what they are at the call.
// For 100.0 the value is 0x4059000000000000, so the bytes end in 59 40.
ArchiveBytes& Double(ArchiveBytes& bytes, std::initializer_list<uint8_t> le)
{
    return bytes.Raw(le);
}

// The field's own part of Configure() in the stored form of `version`.
ArchiveBytes StoredFields(int version)
{
    ArchiveBytes bytes = TaggedBasePart();
    // The field's own version, then type 3 (float), three bytes for the digits and the data width,
    // three integers of 1 for leading zeros, size index and input, the level byte 4 and the limit
    // switch.
    bytes.I32(version).I32(3).Raw({2, 1, 1}).I32(1).I32(1).I32(1).Raw({4}).I32(1);
    Double(bytes, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x29, 0x40}); // 12.7
    Double(bytes, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0xC0}); // -3.5
    bytes.I32(1);
    Double(bytes, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0x40}); // 100.0
    Double(bytes, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0xC0}); // -100.0
    if (version >= 2)
        bytes.I32(2); // centre
    if (version >= 3)
        bytes.I32(1); // keep level
    if (version >= 4)
        bytes.I32(1); // limits from addresses
    // The value address is in every version and comes after the optional integers, so a reader
    // that misjudges the version would read it from the wrong place.
    bytes.WordAddress("LW", 7);
    if (version >= 5) {
        bytes.WordAddress("LW", 8);
        bytes.WordAddress("LW", 9);
    }
    return bytes;
}

TEST_F(RegisterField, StoresVersionFiveAsWrittenByHand)
{
    CRegisterGE field;
    Configure(field);
    CClassRegistry registry;
    // The registry has to know the element classes before an archive uses it to write or read an
    // object.
    RegisterElementClasses(registry);
    CArchive ar(registry);
    ar.WriteObject(&field);
    EXPECT_EQ(ar.Bytes(), StoredFields(5).bytes);
}

TEST_F(RegisterField, ReadsEveryVersionWithTheDefaultsOfWhatItLacks)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    // 9 stands for a version above the known ones and reads like 5; 0 lies below them and reads
    // like 1.
    for (int version : {1, 2, 3, 4, 5, 9, 0}) {
        SCOPED_TRACE(version);
        CArchive in(registry, StoredFields(version).bytes);
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // Nothing may be left over, which shows that the reader took exactly the parts that the
        // version contains.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* field = dynamic_cast<const CRegisterGE*>(element.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetName(), u"REG2");
        EXPECT_EQ(field->m_FocusOrder, 4);
        EXPECT_EQ(field->GetDisplayType(), kRegisterFloat);
        EXPECT_EQ(field->GetDecDigits(), 1);
        EXPECT_EQ(field->GetPasswordLevel(), 4);
        EXPECT_EQ(field->m_UpperLimit, 12.7);
        EXPECT_EQ(field->m_ScaleLower, -100.0);
        EXPECT_EQ(field->m_Addr.m_nAddress, 7);
        const bool v2 = version >= 2;
        const bool v3 = version >= 3;
        const bool v4 = version >= 4;
        const bool v5 = version >= 5;
        EXPECT_EQ(field->GetAlignment(), v2 ? kRegisterAlignCentre : kRegisterAlignRight);
        EXPECT_EQ(field->m_KeepLevel, v3 ? 1 : 0);
        EXPECT_EQ(field->m_LimitByAddress, v4 ? 1 : 0);
        EXPECT_EQ(field->m_LowerLimitAddr.m_nAddress, v5 ? 8 : 0);
        EXPECT_EQ(field->m_UpperLimitAddr.m_nAddress, v5 ? 9 : 0);
        // A limit address missing from the stored form is a complete default address, LW 0 as a
        // word, and not an empty one.
        EXPECT_EQ(field->m_UpperLimitAddr.m_strRegName, u"LW");
        EXPECT_EQ(field->m_UpperLimitAddr.m_nDataKind, kAddrWord);
        if (v5)
            ExpectConfigured(*field);
    }
}

TEST_F(RegisterField, ACutStoredFormIsAnArchiveError)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    const CByteArray stored = StoredFields(5).bytes;
    // Length of the class tag and base part. Cuts counted from here fall inside the field's own
    // data.
    const size_t base = TaggedBasePart().bytes.size();
    // The first cuts leave 3 bytes of the 4-byte version, then two of the three bytes after the
    // type (4 + 4 + 2), then 2 bytes of the upper limit, which starts at 28. The last one drops a
    // single byte from the final address.
    for (size_t cut : {base + 3, base + 10, base + 30, stored.size() - 50, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        EXPECT_THROW(ReadObjectOf<CGraphElement>(in), CArchiveException) << cut;
    }
}

TEST_F(RegisterField, DamagedStoredIndexesDrawAndCompileSafely)
{
    CRegisterGE field;
    // Written to the members directly, as a damaged file would leave them, so that the range
    // checks have to happen where the values are used.
    field.m_DisplayType = -7;
    field.m_SizeIndex = 1000;
    field.m_Alignment = -1;
    field.m_IntDigits = 255;
    field.m_DecDigits = 255;
    CByteArray image;
    field.CompileForDspPrm(image);
    // Size index 1000 falls back to the default 16 pixels with its 8-pixel characters.
    EXPECT_EQ(field.GetHeight(), 16);
    // An unknown type has no sign: 510 digits and the point.
    EXPECT_EQ(field.GetWidth(), 511 * 8);
    // Type nibble 9 (low bits of -7); 510 + 1 = 511 -> F; decimals F;
    // an unknown alignment as the default right.
    EXPECT_EQ(ImageWalker(image).U32(kFormatAt), 0xFF100901u);
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(64, 64));
    // The sample is 4088 pixels wide and the canvas 64, so nearly all of it lies outside. No
    // pixels are compared; the drawing has to come to an end and return.
    field.Draw(canvas);
}

// --- Canvas -----------------------------------------------------------------

class RegisterDrawing : public RegisterField {
protected:
    // A fill colour to recognise untouched pixels by, so it must differ from both LCD colours.
    static constexpr COLORREF kBlank = 0x123456;

    // The canvas shows the picture doubled: each view pixel equals the
    // picture pixel at half its coordinates.
    static void ExpectDoubled(const CMemoryCanvas& canvas, const CRect& view, const CMemoryCanvas& picture)
    {
        // These assertions leave only this helper, not the calling test. They keep the loop from
        // comparing pictures of different sizes.
        ASSERT_EQ(view.Width(), picture.Width() * 2);
        ASSERT_EQ(view.Height(), picture.Height() * 2);
        // Counts the differences so that a wrong picture gives one failure rather than one for
        // each of its pixels.
        int mismatches = 0;
        for (int y = view.top; y < view.bottom; ++y)
            for (int x = view.left; x < view.right; ++x)
                mismatches += canvas.GetPixel(x, y) != picture.GetPixel((x - view.left) / 2, (y - view.top) / 2);
        EXPECT_EQ(mismatches, 0);
    }
};

TEST_F(RegisterDrawing, SampleTextInTheDotFontDoubled)
{
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        CMemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(100, 40));
        canvas.Fill(kBlank);
        CRegisterGE field;
        // A rectangle of one pixel: drawing has to fit it to the 40 x 16 sample first, which the
        // check after Draw confirms.
        field.SetRect({3, 2, 4, 3});
        field.SetReverse(reverse);
        field.Draw(canvas);
        EXPECT_EQ(field.GetRect(), (CRect{3, 2, 43, 18}));

        // Reverse swaps the two LCD colours, so background and text trade places.
        const COLORREF background = reverse ? kLcdLitColor : kLcdUnlitColor;
        const COLORREF text = reverse ? kLcdUnlitColor : kLcdLitColor;
        CMemoryCanvas expected;
        ASSERT_TRUE(expected.Create(40, 16));
        // The expected picture is drawn at single size with the glyph function, characters 8
        // pixels apart. The field at (3, 2) then appears at (6, 4) and ends before (86, 36), since
        // positions are doubled as well as sizes.
        expected.Fill(background);
        for (int i = 0; i < 5; ++i)
            DrawGlyph(expected, 8 * i, 0, u"-1234"[i], text, GlyphSizeCode(16));
        ExpectDoubled(canvas, {6, 4, 86, 36}, expected);
        // The "-" in the 16-pixel font lights some pixels, and only colours
        // of the LCD appear; nothing outside the view is touched.
        int lit = 0;
        for (int y = 4; y < 36; ++y)
            for (int x = 6; x < 86; ++x)
                lit += canvas.GetPixel(x, y) == text;
        EXPECT_GT(lit, 0);
        EXPECT_EQ(canvas.GetPixel(5, 4), kBlank);
        EXPECT_EQ(canvas.GetPixel(86, 35), kBlank);
        EXPECT_EQ(canvas.GetPixel(6, 36), kBlank);
    }
}

// The rectangle is as wide as the sample, so there is no space in which to shift the text.
// Alignment shows in the compiled format word instead.
TEST_F(RegisterDrawing, AlignmentDoesNotMoveTheCanvasText)
{
    CMemoryCanvas left;
    CMemoryCanvas centre;
    ASSERT_TRUE(left.Create(100, 40));
    ASSERT_TRUE(centre.Create(100, 40));
    CRegisterGE field;
    field.SetAlignment(kRegisterAlignLeft);
    field.Draw(left);
    field.SetAlignment(kRegisterAlignCentre);
    field.Draw(centre);
    EXPECT_EQ(left.Pixels(), centre.Pixels());
}

// Adds nothing of its own; it gives the drawing test a suite name of its own on top of the
// measuring engine.
class RegisterDrawingWithFont : public RegisterFieldWithFont {};

TEST_F(RegisterDrawingWithFont, LargeSizesDrawFaceGlyphsSideBySide)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(140, 60));
    canvas.Fill(0x123456);
    CRegisterGE field;
    field.SetSizeIndex(3); // "-1234": 6 + 4 x 12 = 54 x 24, every glyph box lit
    field.Draw(canvas);
    // The field stays at the origin, so 54 x 24 doubled covers 108 x 48 pixels. The glyphs are
    // solid, so any gap between two of them would show as an unlit pixel. The assertion stops at
    // the first one.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 108; ++x)
            ASSERT_EQ(canvas.GetPixel(x, y), kLcdLitColor) << x << "," << y;
    EXPECT_EQ(canvas.GetPixel(108, 0), 0x123456u);
    EXPECT_EQ(canvas.GetPixel(0, 48), 0x123456u);
}

// A picture for a person: fields of every type and size on a panel-sized
// canvas, in the real fonts, written to KQ_BUILD_DIR/register_fields.png.
TEST_F(RegisterFieldRealFont, PictureForAPerson)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(2 * 192, 2 * 64));
    canvas.Fill(0xFFFFFF);
    struct Placed {
        int left, top, type, intDigits, decDigits, sizeIndex;
        bool reverse;
    };
    // Positions are in panel pixels and leave room for the samples: 1234.56 at 40 is 7 x 6 = 42
    // wide and ends at 82, before the next field at 90.
    const Placed fields[] = {
        {0, 0, kRegisterSigned, 4, 0, 0, false},     {40, 0, kRegisterUnsigned, 4, 2, 1, false},
        {90, 0, kRegisterHex, 4, 0, 2, true},        {130, 0, kRegisterPassword, 4, 0, 2, false},
        {0, 16, kRegisterFloat, 3, 2, 3, false},     {80, 16, kRegisterSigned, 0, 2, 4, true},
    };
    for (const Placed& p : fields) {
        CRegisterGE field;
        field.SetRect({p.left, p.top, p.left + 1, p.top + 1});
        field.SetDisplayType(p.type);
        field.SetIntDigits(static_cast<uint8_t>(p.intDigits));
        field.SetDecDigits(static_cast<uint8_t>(p.decDigits));
        field.SetSizeIndex(p.sizeIndex);
        field.SetReverse(p.reverse);
        field.Draw(canvas);
        // The one check on the fields themselves: a width of 0 would mean that a sample could not
        // be measured. The look of the picture is left to the person.
        EXPECT_GT(field.GetWidth(), 0);
    }
    RgbImage picture(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            picture.Set(x, y, ColorRefToRgb32(canvas.GetPixel(x, y)) & 0xFFFFFF);
    const char* folder = std::getenv("KQ_BUILD_DIR");
    // The variable has to be set for this test to pass. The check comes before folder is used,
    // because a string cannot be built from a null pointer.
    ASSERT_NE(folder, nullptr);
    CString error;
    ASSERT_TRUE(WritePng(CString::FromUtf8(folder) + u"/register_fields.png", picture, error)) << error.ToUtf8();
}

} // namespace
