// The value format of a register field: how a register value becomes the
// text the field shows and how typed text becomes the value written back.
//
// Format record (length-prefixed, byte 0 its length in 4-byte units): u32
// format word, then raw maximum (+4), raw minimum (+8), display maximum
// (+12), display minimum (+16), as far as the record's length reaches.
// The four bounds are 32-bit integers for types 0-2 (signed for type 0,
// unsigned for types 1 and 2) and single-precision floats for types 3 and 4.
//
// Format word: bits 0-7 record length; 8-11 type (0 signed decimal, 1
// unsigned decimal, 2 hexadecimal, 3 float, 4 double); 12 linear scaling
// between the raw and the display range; 13 password (asterisks); 14 input
// enabled; 15 text inverted; 16 leading zeros; 17 input checked against the
// raw range; 18 32-bit register (types 0-2, else 16-bit); 19-20 alignment
// (0 left, 1 centre, 2 right); 21 restore the password level after an
// entry that needed one; 22 the raw range comes from two registers whose
// records the raw bounds point to; 24-27 total characters; 28-31 decimals.
//
// Number text is made and read without the C library's locale: a decimal
// comma locale still gives "12.50".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CValueFormat {
public:
    enum Type { kSigned = 0, kUnsigned = 1, kHex = 2, kFloat = 3, kDouble = 4 };
    enum Alignment { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
    static constexpr uint32_t kScaled = 1u << 12;
    static constexpr uint32_t kPassword = 1u << 13;
    static constexpr uint32_t kInput = 1u << 14;
    static constexpr uint32_t kInverted = 1u << 15;
    static constexpr uint32_t kLeadingZeros = 1u << 16;
    static constexpr uint32_t kRangeCheck = 1u << 17;
    static constexpr uint32_t k32Bit = 1u << 18;
    static constexpr uint32_t kRestoreLevel = 1u << 21;
    static constexpr uint32_t kLimitsFromRegisters = 1u << 22;
    // The value bytes FormatValue reads and ParseValue writes at most.
    static constexpr size_t kValueBytes = 8;

    CValueFormat() = default;
    explicit CValueFormat(uint32_t word, uint32_t rawMax = 0, uint32_t rawMin = 0, uint32_t displayMax = 0,
                          uint32_t displayMin = 0)
        : m_nWord(word), m_nRawMax(rawMax), m_nRawMin(rawMin), m_nDisplayMax(displayMax), m_nDisplayMin(displayMin)
    {
    }
    // The record at `record`, of which `available` bytes may be read; the
    // bounds its length does not reach read as 0.
    static CValueFormat FromRecord(const uint8_t* record, size_t available);

    uint32_t GetWord() const { return m_nWord; }
    bool Has(uint32_t bit) const { return (m_nWord & bit) != 0; }
    int GetType() const { return static_cast<int>((m_nWord >> 8) & 0xF); }
    bool IsFloatType() const { return GetType() == kFloat || GetType() == kDouble; }
    bool IsKnownType() const { return GetType() <= kDouble; }
    int GetAlignment() const { return static_cast<int>((m_nWord >> 19) & 0x3); }
    int GetTotal() const { return static_cast<int>((m_nWord >> 24) & 0xF); }
    int GetDecimals() const { return static_cast<int>((m_nWord >> 28) & 0xF); }
    // Bytes of the register value: types 0-2 4 with bit 18, else 2; type 3
    // 4; type 4 8; 0 for another type.
    size_t GetValueSize() const;

    // The bounds as stored (bit patterns).
    uint32_t GetRawMax() const { return m_nRawMax; }
    uint32_t GetRawMin() const { return m_nRawMin; }
    uint32_t GetDisplayMax() const { return m_nDisplayMax; }
    uint32_t GetDisplayMin() const { return m_nDisplayMin; }
    void SetRawRange(uint32_t rawMax, uint32_t rawMin)
    {
        m_nRawMax = rawMax;
        m_nRawMin = rawMin;
    }

    // A bound's number: the integer of the type's signedness, or the float.
    double FloatBound(uint32_t bits) const;
    int64_t IntegerBound(uint32_t bits) const;
    // The bound pattern of a number in this format (integers clamped to
    // the 32-bit range of the type, floats to the single range).
    uint32_t BoundFromNumber(double value) const;
    uint32_t BoundFromInteger(int64_t value) const;

private:
    uint32_t m_nWord = 0;
    uint32_t m_nRawMax = 0;
    uint32_t m_nRawMin = 0;
    uint32_t m_nDisplayMax = 0;
    uint32_t m_nDisplayMin = 0;
};

// The text of the register value at `value` (kValueBytes bytes,
// little-endian, as the register delivered them). False when the text did
// not fit the total: it is then the total number of asterisks (with the
// point where the field has it). Also false, with an empty text, for a type
// outside 0-4.
bool FormatValue(const CValueFormat& format, const uint8_t* value, std::string& text);
// The value of typed `text`, written as 4 bytes (8 for double) at `value`
// (kValueBytes bytes). False when the text is not a number of the type, a
// scaled number lies outside the display range, a checked number outside
// the raw range, or the value does not fit the register.
bool ParseValue(const CValueFormat& format, std::string_view text, uint8_t* value);

// The characters a field of the format's type can show, in the order of the
// glyphs of its character set: "*-.0123456789" (types 0, 3, 4),
// "*.0123456789" (1), "*0123456789ABCDEF" (2); empty for another type.
std::string_view GetCharacterSet(int type);
// Each character as its 1-based position in the set (characters outside
// the set are dropped): the index text of a glyph string.
std::string ToGlyphIndexes(std::string_view text, int type);
