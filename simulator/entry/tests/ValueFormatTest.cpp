/*
 * Checks how raw panel values turn into text and back, through tables of cases run against
 * FormatValue and ParseValue, with separate tests for the C locale, record decoding and glyph
 * indexes. Small helpers build the inputs: Word packs a format word, while Int, Single, Bytes and
 * DoubleBytes turn numbers into the 32-bit bounds and little-endian value bytes the functions
 * take. Each table row carries a name that is streamed into the failure message, so a new rule can
 * be covered by adding a row. The locale test changes process-wide state, unlike the table tests.
 */
#include "ValueFormat.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// A format word: type, total characters, decimals and flag bits.
uint32_t Word(int type, int total, int decimals, uint32_t flags = 0)
{
    // Total starts at bit 24 and decimals at bit 28, so total has four bits and 15 is the largest
    // that does not spill into the decimals. Word(0, 6, 2) gives 0x26000000.
    return static_cast<uint32_t>(type) << 8 | static_cast<uint32_t>(total) << 24 |
           static_cast<uint32_t>(decimals) << 28 | flags;
}

uint32_t Int(int64_t v)
{
    // Keeps the low 32 bits in two's complement: Int(-10) is 0xFFFFFFF6, the form in which signed
    // bounds are handed over.
    return static_cast<uint32_t>(v);
}

uint32_t Single(float v)
{
    // Copies the bit pattern instead of converting the number: Single(10) is 0x41200000, where a
    // plain cast would give 10.
    return std::bit_cast<uint32_t>(v);
}

std::vector<uint8_t> Bytes(uint64_t v)
{
    // The result has eight bytes whatever the format's type, so even a double can be read from it.
    // The lowest byte comes first: 0xFFFB becomes FB FF followed by six zeros.
    std::vector<uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    return bytes;
}

std::vector<uint8_t> DoubleBytes(double v)
{
    return Bytes(std::bit_cast<uint64_t>(v));
}

// One row of the formatting table: format and value bytes go in, text and returned flag are
// compared.
struct FormatCase {
    const char* name;
    CValueFormat format;
    std::vector<uint8_t> value;
    const char* text;
    // The expected return value. Stars alone do not imply false: the password row expects them
    // together with true.
    bool fits;
};

constexpr uint32_t kScaled = CValueFormat::kScaled;
constexpr uint32_t kWide = CValueFormat::k32Bit;
constexpr uint32_t kZeros = CValueFormat::kLeadingZeros;
constexpr uint32_t kChecked = CValueFormat::kRangeCheck;

} // namespace

TEST(ValueFormatTest, FormatValueTable)
{
    // Has 309 digits before the point, while the format that uses it asks for ten characters in
    // total.
    const double big = 1e308;
    // The four numbers after a word are raw maximum, raw minimum, display maximum and display
    // minimum. Scaling is linear: raw 10..20 shown as -100..-50 turns 15 into (15 - 10) * 50 / 10
    // - 100 = -75. Equal raw bounds count as a span of 1, so 8 over 7..7 gives 1 * 10 / 1 = 10.
    // The total counts sign and point too: 12345.67 needs eight characters, so a total of six
    // yields stars around the kept point.
    const FormatCase cases[] = {
        {"signed 16-bit, 2 decimals", CValueFormat(Word(0, 6, 2)), Bytes(0xFFFB), "-0.05", true},
        {"the same with leading zeros", CValueFormat(Word(0, 6, 2, kZeros)), Bytes(0xFFFB), "-00.05", true},
        {"point before the last two", CValueFormat(Word(0, 6, 2)), Bytes(12345), "123.45", true},
        {"only 16 bits are read", CValueFormat(Word(0, 6, 0)), Bytes(0x7FFFFFFF), "-1", true},
        {"32-bit signed", CValueFormat(Word(0, 8, 0, kWide)), Bytes(Int(-123456)), "-123456", true},
        {"overflow", CValueFormat(Word(0, 3, 0)), Bytes(12345), "***", false},
        {"overflow keeps the point", CValueFormat(Word(0, 6, 2, kWide)), Bytes(1234567), "***.**", false},
        {"unsigned 16-bit", CValueFormat(Word(1, 5, 0)), Bytes(0xFFFF), "65535", true},
        {"unsigned 32-bit", CValueFormat(Word(1, 10, 0, kWide)), Bytes(0xFFFFFFFF), "4294967295", true},
        {"unsigned leading zeros", CValueFormat(Word(1, 5, 0, kZeros)), Bytes(42), "00042", true},
        {"hexadecimal", CValueFormat(Word(2, 4, 0)), Bytes(0xBEEF), "BEEF", true},
        {"hexadecimal 32-bit", CValueFormat(Word(2, 8, 0, kWide | kZeros)), Bytes(0xABC), "00000ABC", true},
        {"float", CValueFormat(Word(3, 6, 2)), Bytes(Single(12.5f)), "12.50", true},
        {"float rounds", CValueFormat(Word(3, 6, 1)), Bytes(Single(-0.25f)), "-0.2", true},
        {"float leading zeros", CValueFormat(Word(3, 6, 2, kZeros)), Bytes(Single(1.5f)), "001.50", true},
        {"double", CValueFormat(Word(4, 8, 3)), DoubleBytes(3.14159), "3.142", true},
        {"a huge double stays bounded", CValueFormat(Word(4, 10, 2)), DoubleBytes(big), "*******.**", false},
        {"not a number", CValueFormat(Word(3, 4, 0)), Bytes(Single(std::nanf(""))), "****", false},
        {"scaled 0..4095 to 0..100", CValueFormat(Word(0, 4, 0, kScaled | kChecked), 4095, 0, 100, 0), Bytes(2048),
         "50", true},
        {"scaled top", CValueFormat(Word(0, 4, 0, kScaled), 4095, 0, 100, 0), Bytes(4095), "100", true},
        {"scaled with an offset", CValueFormat(Word(0, 4, 0, kScaled), 20, 10, Int(-50), Int(-100)), Bytes(15),
         "-75", true},
        {"equal bounds span 1", CValueFormat(Word(0, 4, 0, kScaled), 7, 7, 10, 0), Bytes(8), "10", true},
        {"extreme spans do not overflow",
         CValueFormat(Word(0, 11, 0, kScaled | kWide), Int(INT32_MAX), Int(INT32_MIN), Int(INT32_MAX),
                      Int(INT32_MIN)),
         Bytes(Int(INT32_MIN)), "-2147483648", true},
        {"a scaled result beyond 32 bits", CValueFormat(Word(0, 8, 0, kScaled | kWide), 1, 0, Int(INT32_MAX), 0),
         Bytes(Int(INT32_MAX)), "********", false},
        {"scaled floats are whole", CValueFormat(Word(3, 6, 2, kScaled), Single(10), 0, Single(100), 0),
         Bytes(Single(3.33f)), "33.00", true},
        {"password", CValueFormat(Word(1, 5, 0, CValueFormat::kPassword)), Bytes(1234), "*****", true},
    };
    for (const FormatCase& c : cases) {
        // Starts non-empty so that a formatter that appends to the text, or leaves it untouched,
        // fails the comparison.
        std::string text = "junk";
        EXPECT_EQ(FormatValue(c.format, c.value.data(), text), c.fits) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    // An unknown type is refused with an emptied text, not with the stars of an overflow.
    std::string text = "junk";
    EXPECT_FALSE(FormatValue(CValueFormat(Word(7, 4, 0)), Bytes(1).data(), text)); // no such type
    EXPECT_EQ(text, "");
}

// Number text must not follow the C library's locale: under a decimal-comma
// locale printf would give "12,50".
TEST(ValueFormatTest, ADecimalCommaLocaleChangesNothing)
{
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    TempFolder folder;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        // Not installed: compile it into a folder of our own.
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder.Path() / "de_DE.UTF-8").string() +
                                    "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // Has to be set before the next setlocale call, which looks in this folder for the
            // locale just compiled.
            setenv("LOCPATH", folder.Path().c_str(), 1);
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        }
    }
    // Asks which locale is in force, whichever of the attempts above set it. LC_NUMERIC is the
    // category that gives printf its decimal point, and only the start of the name is compared, so
    // any encoding suffix will do.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::string(numeric).rfind("de_DE", 0) != 0) {
        unsetenv("LOCPATH");
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no de_DE locale can be made here";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 12.5);
    EXPECT_STREQ(printed, "12,50"); // the locale really is in force

    std::string text;
    EXPECT_TRUE(FormatValue(CValueFormat(Word(3, 6, 2)), Bytes(Single(12.5f)).data(), text));
    EXPECT_EQ(text, "12.50");
    uint8_t value[8];
    // Under this locale strtod would stop at the point and yield 12, so the exact bytes of 12.5
    // show that parsing takes a point regardless.
    ASSERT_TRUE(ParseValue(CValueFormat(Word(4, 8, 2)), "12.50", value));
    EXPECT_EQ(std::vector<uint8_t>(value, value + 8), DoubleBytes(12.5));

    // The locale belongs to the whole process, so tests run later in it would otherwise inherit
    // the decimal comma.
    std::setlocale(LC_ALL, previous.c_str());
    unsetenv("LOCPATH");
}

namespace {

// One row of the parsing table, the reverse direction: text goes in, value bytes and the accepted
// flag are compared.
struct ParseCase {
    const char* name;
    CValueFormat format;
    const char* text;
    bool accepted;
    std::vector<uint8_t> value; // the 8 bytes written (zeros when refused)
};

} // namespace

TEST(ValueFormatTest, ParseValueTable)
{
    const std::vector<uint8_t> none(8, 0);
    // Parsing inverts the scaling and rounds: 50 becomes 50 * 4095 / 100 = 2047.5, stored as 2048.
    // The limits apply to the number as typed, so 150 fails against 0..100.
    const CValueFormat scaled(Word(0, 4, 0, kScaled | kChecked), 4095, 0, 100, 0);
    // Without scaling the check is made on the raw number, after the decimals are folded in: in
    // the hundredths row below, 10.01 becomes 1001 and exceeds 1000.
    const CValueFormat checked(Word(0, 5, 0, kChecked), 9999, Int(-10));
    // Typed decimals are fitted to the format by padding or cutting, never by rounding: with two
    // decimals 12.5 is stored as 1250 and 1.2345 as 123. Some limits hold even without
    // kRangeCheck: 40000 is refused for a signed 16-bit value, and a scaled float refuses 100.5
    // when its display range ends at 100. A scaled float is stored whole, so 55.5 on 0..100 over
    // raw 0..10 becomes 6.
    const ParseCase cases[] = {
        {"scaled 100 writes the raw top", scaled, "100", true, Bytes(4095)},
        {"scaled 50", scaled, "50", true, Bytes(2048)},
        {"scaled 0", scaled, "0", true, Bytes(0)},
        {"scaled 150 is outside the display range", scaled, "150", false, none},
        {"scaled -1", scaled, "-1", false, none},
        {"checked top", checked, "9999", true, Bytes(9999)},
        {"checked bottom", checked, "-10", true, Bytes(Int(-10))},
        {"above the raw range", checked, "10000", false, none},
        {"below the raw range", checked, "-11", false, none},
        {"unchecked", CValueFormat(Word(0, 5, 0), 9999, 0), "12000", true, Bytes(12000)},
        {"decimals padded", CValueFormat(Word(0, 6, 2)), "12.5", true, Bytes(1250)},
        {"decimals added", CValueFormat(Word(0, 6, 2)), "12", true, Bytes(1200)},
        {"decimals cut", CValueFormat(Word(0, 6, 2)), "1.2345", true, Bytes(123)},
        {"negative with decimals", CValueFormat(Word(0, 6, 2)), "-0.05", true, Bytes(Int(-5))},
        {"a point without decimals cuts", CValueFormat(Word(0, 6, 0)), "12.7", true, Bytes(12)},
        {"checked in hundredths", CValueFormat(Word(0, 6, 2, kChecked), 1000, 0), "10.01", false, none},
        {"hexadecimal", CValueFormat(Word(2, 4, 0)), "BEEF", true, Bytes(0xBEEF)},
        {"hexadecimal 32-bit", CValueFormat(Word(2, 8, 0, kWide)), "FFFFFFFF", true, Bytes(0xFFFFFFFF)},
        {"unsigned", CValueFormat(Word(1, 5, 0)), "65535", true, Bytes(65535)},
        {"unsigned takes no sign", CValueFormat(Word(1, 5, 0)), "-5", false, none},
        {"too big for 16 bits", CValueFormat(Word(0, 5, 0)), "40000", false, none},
        {"too small for 16 bits", CValueFormat(Word(0, 6, 0)), "-32769", false, none},
        {"fits 32 bits", CValueFormat(Word(0, 6, 0, kWide)), "40000", true, Bytes(40000)},
        {"unsigned 16-bit top", CValueFormat(Word(1, 5, 0)), "65536", false, none},
        {"a sign alone", CValueFormat(Word(0, 5, 0)), "-", false, none},
        {"empty", CValueFormat(Word(0, 5, 0)), "", false, none},
        {"a sign inside", CValueFormat(Word(0, 5, 0)), "1-2", false, none},
        {"two points", CValueFormat(Word(0, 6, 2)), "1.2.3", false, none},
        {"hex digits in decimal", CValueFormat(Word(0, 5, 0)), "1A", false, none},
        {"huge digits", CValueFormat(Word(1, 15, 0, kWide)), "999999999999999", false, none},
        {"float", CValueFormat(Word(3, 6, 2)), "12.5", true, Bytes(Single(12.5f))},
        {"float beyond the single range", CValueFormat(Word(3, 15, 0)), "999999999999999999999999999999999999999999",
         false, none},
        {"double", CValueFormat(Word(4, 8, 1)), "-0.1", true, DoubleBytes(-0.1)},
        {"scaled float is whole", CValueFormat(Word(3, 6, 1, kScaled), Single(10), 0, Single(100), 0), "55.5", true,
         Bytes(Single(6))},
        {"scaled float outside", CValueFormat(Word(3, 6, 1, kScaled), Single(10), 0, Single(100), 0), "100.5",
         false, none},
        {"checked double", CValueFormat(Word(4, 6, 1, kChecked), Single(1.5f), Single(-1.5f)), "1.6", false, none},
        {"no such type", CValueFormat(Word(9, 6, 0)), "1", false, none},
    };
    for (const ParseCase& c : cases) {
        uint8_t value[8];
        // The filler shows that all eight bytes are written, for narrow types and refused texts as
        // well; an untouched byte would still read 0xAA.
        std::fill(value, value + 8, 0xAA);
        EXPECT_EQ(ParseValue(c.format, c.text, value), c.accepted) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(value, value + 8), c.value) << c.name;
    }
}

TEST(ValueFormatTest, RecordFieldsBeyondTheLengthReadZero)
{
    // Length 3 units: the word and the raw range only.
    const uint8_t record[20] = {3, 0x10, 0, 0x05, 100, 0, 0, 0, 5, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9};
    // A unit is four bytes, so length 3 covers bytes 0 to 11. The nines from byte 12 on lie inside
    // the buffer but must not turn up as display bounds.
    const CValueFormat format = CValueFormat::FromRecord(record, sizeof record);
    EXPECT_EQ(format.GetWord(), 0x05001003u);
    // Byte 1 is 0x10, which holds the scaled flag beside the type, so the type must come out as 0
    // and not as 16.
    EXPECT_EQ(format.GetType(), 0);
    EXPECT_TRUE(format.Has(CValueFormat::kScaled));
    EXPECT_EQ(format.GetTotal(), 5);
    EXPECT_EQ(format.GetRawMax(), 100u);
    EXPECT_EQ(format.GetRawMin(), 5u);
    EXPECT_EQ(format.GetDisplayMax(), 0u);
    EXPECT_EQ(format.GetDisplayMin(), 0u);
    // Fewer bytes available than the record claims.
    EXPECT_EQ(CValueFormat::FromRecord(record, 8).GetRawMin(), 0u);
    // Two bytes cannot hold the four-byte word, so the word itself reads as zero.
    EXPECT_EQ(CValueFormat::FromRecord(record, 2).GetWord(), 0u);

    // The wide flag takes integer types from two bytes to four; float and double have their sizes
    // without it.
    EXPECT_EQ(CValueFormat(Word(0, 5, 0)).GetValueSize(), 2u);
    EXPECT_EQ(CValueFormat(Word(2, 5, 0, kWide)).GetValueSize(), 4u);
    EXPECT_EQ(CValueFormat(Word(3, 5, 0)).GetValueSize(), 4u);
    EXPECT_EQ(CValueFormat(Word(4, 5, 0)).GetValueSize(), 8u);
    // Unsigned bounds reach the whole 32 bits; signed ones are signed.
    EXPECT_EQ(CValueFormat(Word(1, 5, 0)).IntegerBound(0xFFFFFFFF), 4294967295);
    EXPECT_EQ(CValueFormat(Word(0, 5, 0)).IntegerBound(0xFFFFFFFF), -1);
}

// Indexes count from 1 within the set of the value's type, so the same character can get different
// numbers. For signed values "-" is 2, "." is 3 and "0" is 4; the unsigned set has no minus, which
// moves "." to 2 and "0" to 3. In hexadecimal "0" is 2 and "F" is 17.
TEST(ValueFormatTest, CharactersBecomeGlyphIndexesOfTheTypesSet)
{
    EXPECT_EQ(ToGlyphIndexes("-1.5", CValueFormat::kSigned), std::string("\x02\x05\x03\x09"));
    EXPECT_EQ(ToGlyphIndexes("*0.9", CValueFormat::kUnsigned), std::string("\x01\x03\x02\x0C"));
    EXPECT_EQ(ToGlyphIndexes("-F0", CValueFormat::kHex), std::string("\x11\x02")); // "-" dropped
    // A type without a character set yields an empty string.
    EXPECT_EQ(ToGlyphIndexes("12", 9), "");
    EXPECT_EQ(GetCharacterSet(CValueFormat::kDouble), "*-.0123456789");
}
