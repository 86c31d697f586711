#include "RegisterGE.h"

#include "DotFonts.h"
#include "ElementText.h"
#include "GlyphDrawing.h"
#include "MemoryCanvas.h"
#include "PointFont.h"
#include "ScaleValue.h"
#include "SizeIndex.h"

#include <string>

namespace {

constexpr int32_t kRegisterVersion = 5;

// Equal to the initial m_SizeIndex, so a damaged index looks like a new field.
constexpr int kDefaultSizeIndex = 2;

// The face of 24- and 32-pixel fields, on the canvas and in the image.
constexpr char16_t kFieldFace[] = u"宋体";

// Format word bits above the record length.
constexpr uint32_t kFormatScale = 1u << 12;
constexpr uint32_t kFormatPassword = 1u << 13;
constexpr uint32_t kFormatInput = 1u << 14;
constexpr uint32_t kFormatReverse = 1u << 15;
constexpr uint32_t kFormatLeadingZeros = 1u << 16;
constexpr uint32_t kFormatLimits = 1u << 17;
constexpr uint32_t kFormatDoubleWord = 1u << 18;
constexpr uint32_t kFormatCentre = 1u << 19;
constexpr uint32_t kFormatRight = 1u << 20;
constexpr uint32_t kFormatKeepLevel = 1u << 21;
constexpr uint32_t kFormatLimitsFromAddresses = 1u << 22;

// The access word: the record length (one word) and the password level
// from bit 10 up.
constexpr uint32_t kAccessRecordWords = 1;
constexpr uint32_t kAccessLevelFactor = 1024;

// A stored size index outside the table (damaged data) reads as the default.
int CheckedSizeIndex(int index)
{
    return index >= 0 && index < kSizeIndexCount ? index : kDefaultSizeIndex;
}

// A field uses the dot fonts at every size that has one.
bool UsesDotFont(int checkedIndex)
{
    return TextUsesDotFont(checkedIndex, true);
}

// Display types whose values carry a sign.
bool IsSignedType(int type)
{
    return type == kRegisterSigned || type == kRegisterFloat || type == kRegisterDouble;
}

// Every character the panel may draw in a field of that type.
const char16_t* CharacterSet(int type)
{
    switch (type) {
    case kRegisterHex:
        return u"*0123456789ABCDEF";
    case kRegisterSigned:
    case kRegisterFloat:
    case kRegisterDouble:
        return u"*-.0123456789";
    default: // unsigned, password and anything else
        return u"*.0123456789";
    }
}

} // namespace

CRegisterGE::CRegisterGE()
{
    m_Kind = kKindRegister;
    m_Addr.Init(kAddrWord, false);
    m_LowerLimitAddr.Init(kAddrWord, false);
    m_UpperLimitAddr.Init(kAddrWord, false);
}

// One routine serves both directions, so the order of the calls is the file format. The upper
// limit constant goes before the lower one, while the limit addresses go lower first.
void CRegisterGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kRegisterVersion;
    ar.Exchange(version);
    ar.Exchange(m_DisplayType);
    ar.Exchange(m_IntDigits);
    ar.Exchange(m_DecDigits);
    ar.Exchange(m_DataWidth);
    ar.Exchange(m_LeadingZeros);
    ar.Exchange(m_SizeIndex);
    ar.Exchange(m_InputEnable);
    ar.Exchange(m_PasswordLevel);
    ar.Exchange(m_LimitEnable);
    ExchangeDouble(ar, m_UpperLimit);
    ExchangeDouble(ar, m_LowerLimit);
    ar.Exchange(m_ScaleEnable);
    ExchangeDouble(ar, m_ScaleUpper);
    ExchangeDouble(ar, m_ScaleLower);
    // Fields later versions added; an older form leaves their defaults.
    if (version >= 2)
        ar.Exchange(m_Alignment);
    else
        m_Alignment = kRegisterAlignRight;
    // When storing, version stays 5 and all branches exchange their field. When loading, the
    // number read decides: a version 3 form holds alignment and keep-level but no m_LimitByAddress
    // and no limit addresses.
    if (version >= 3)
        ar.Exchange(m_KeepLevel);
    else
        m_KeepLevel = 0;
    if (version >= 4)
        ar.Exchange(m_LimitByAddress);
    else
        m_LimitByAddress = 0;
    m_Addr.Serialize(ar);
    if (version >= 5) {
        m_LowerLimitAddr.Serialize(ar);
        m_UpperLimitAddr.Serialize(ar);
    }
}

std::unique_ptr<CGraphElement> CRegisterGE::Clone() const
{
    auto copy = std::make_unique<CRegisterGE>();
    copy->CopyFrom(*this);
    return copy;
}

// Clone relies on this list, so a new member has to be added here as well as in Serialize, or
// copies keep its default.
void CRegisterGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    // An element of another class passes on its base part and nothing more.
    const auto* field = dynamic_cast<const CRegisterGE*>(&other);
    if (!field)
        return;
    m_Addr.CopyFrom(field->m_Addr);
    m_LowerLimitAddr.CopyFrom(field->m_LowerLimitAddr);
    m_UpperLimitAddr.CopyFrom(field->m_UpperLimitAddr);
    m_DisplayType = field->m_DisplayType;
    m_IntDigits = field->m_IntDigits;
    m_DecDigits = field->m_DecDigits;
    m_DataWidth = field->m_DataWidth;
    m_LeadingZeros = field->m_LeadingZeros;
    m_SizeIndex = field->m_SizeIndex;
    m_InputEnable = field->m_InputEnable;
    m_PasswordLevel = field->m_PasswordLevel;
    m_LimitEnable = field->m_LimitEnable;
    m_LimitByAddress = field->m_LimitByAddress;
    m_UpperLimit = field->m_UpperLimit;
    m_LowerLimit = field->m_LowerLimit;
    m_ScaleEnable = field->m_ScaleEnable;
    m_ScaleUpper = field->m_ScaleUpper;
    m_ScaleLower = field->m_ScaleLower;
    m_Alignment = field->m_Alignment;
    m_KeepLevel = field->m_KeepLevel;
}

int CRegisterGE::GetFocusOrder() const
{
    // m_FocusOrder itself is left alone, so a field whose input is switched off and on again
    // returns to its old place.
    if (!m_InputEnable)
        return kNoFocusOrder;
    return m_FocusOrder == kNoFocusOrder ? 1 : m_FocusOrder;
}

void CRegisterGE::SetSizeIndex(int index)
{
    // The index is kept as given; the code that uses it passes it through CheckedSizeIndex first.
    m_SizeIndex = index;
    RecalcSize();
}

CString CRegisterGE::SampleText() const
{
    // One word reaches 65535, five digits; a double word reaches 4294967295, ten digits. Four
    // words also get ten.
    if (m_DisplayType == kRegisterPassword)
        return CString(u'*', m_DataWidth == 0 ? 5 : 10);
    if (m_DisplayType == kRegisterHex)
        return CString(u'F', m_IntDigits);

    std::u16string text;
    const bool sign = IsSignedType(m_DisplayType);
    if (sign)
        text += u'-';
    // Without integer digits the zero and the point come before the loop: a signed field with 0
    // and 2 digits gives "-0.12".
    if (m_IntDigits == 0)
        text += u"0.";
    // One digit per position: 1 to 9, then 0, and round again.
    const int digits = m_IntDigits + m_DecDigits;
    for (int i = 1; i <= digits; ++i)
        text += m_LeadingZeros ? u'0' : static_cast<char16_t>(u'0' + i % 10);
    // The point is inserted after the loop so that the digits run on across it. A signed field
    // with 4 and 2 digits has "-123456" here, and position 4 + 1 makes it "-1234.56".
    if (m_IntDigits != 0 && m_DecDigits != 0)
        text.insert(static_cast<size_t>(m_IntDigits + (sign ? 1 : 0)), 1, u'.');
    return CString(std::move(text));
}

void CRegisterGE::RecalcSize()
{
    const int index = CheckedSizeIndex(m_SizeIndex);
    m_Height = SizeIndexPixels(index);
    // A face that gives no size measures nothing: the field is 0 wide.
    CPointFont font;
    m_Width = MeasureElementText(SampleText(), index, UsesDotFont(index), kFieldFace, font);
}

// Layout from the low end: record length in words, type in bits 8 to 11, flags in bits 12 to 22,
// character count in bits 24 to 27, decimal digits in bits 28 to 31. A signed field with 4 digits,
// right aligned and all options off, gives 0x05100001: count 5 with the sign, bit 20, length 1.
uint32_t CRegisterGE::FormatWord() const
{
    // The length covers this word plus two words each for limits and scaling, at most 5. It must
    // match what CompileForDspPrm appends after the format word.
    uint32_t words = 1;
    if (m_LimitEnable)
        words += 2;
    if (m_ScaleEnable)
        words += 2;
    uint32_t format = words;
    // The panel reads a password field as an unsigned one.
    const int type = m_DisplayType == kRegisterPassword ? int{kRegisterUnsigned} : m_DisplayType;
    format |= (static_cast<uint32_t>(type) & 0xF) << 8;
    if (m_ScaleEnable)
        format |= kFormatScale;
    if (m_DisplayType == kRegisterPassword)
        format |= kFormatPassword;
    if (m_InputEnable)
        format |= kFormatInput;
    if (m_bReverse)
        format |= kFormatReverse;
    if (m_LeadingZeros)
        format |= kFormatLeadingZeros;
    if (m_LimitEnable)
        format |= kFormatLimits;
    if (m_DataWidth == 1)
        format |= kFormatDoubleWord;
    switch (m_Alignment) {
    case kRegisterAlignLeft:
        break;
    case kRegisterAlignCentre:
        format |= kFormatCentre;
        break;
    default: // right, and a damaged value as the default
        format |= kFormatRight;
        break;
    }
    if (m_KeepLevel)
        format |= kFormatKeepLevel;
    if (m_LimitByAddress)
        format |= kFormatLimitsFromAddresses;
    // Characters on the panel: the digits, the point, the sign, and the 0
    // before the point when there are no integer digits. The nibble holds
    // the count modulo 16.
    uint32_t count = uint32_t{m_IntDigits} + m_DecDigits;
    if (m_DecDigits > 0)
        ++count;
    if (IsSignedType(m_DisplayType))
        ++count;
    if (m_IntDigits == 0)
        ++count;
    // With 10 integer and 10 decimal digits, point and sign, the count is 22 and the nibble holds
    // 6.
    format |= (count & 0xF) << 24;
    format |= (uint32_t{m_DecDigits} & 0xF) << 28;
    return format;
}

void CRegisterGE::CompileForDspPrm(CByteArray& image)
{
    RecalcSize();
    const std::vector<size_t> slots = CompileCommonPart(image, 1, {&m_Addr}, kTextTableBit);

    AppendU32(image, FormatWord());
    size_t upperSlot = 0;
    size_t lowerSlot = 0;
    if (m_LimitEnable) {
        upperSlot = image.size();
        // Limits read from registers still take up their two words, as zeros, so the record keeps
        // the length FormatWord announced. The offsets of the address records replace them further
        // down.
        const bool placeholders = m_LimitByAddress != 0;
        AppendU32(image, placeholders ? 0 : CompileScaleValue(m_UpperLimit, m_DisplayType));
        lowerSlot = image.size();
        AppendU32(image, placeholders ? 0 : CompileScaleValue(m_LowerLimit, m_DisplayType));
    }
    if (m_ScaleEnable) {
        // Display types 0 to 4 have the same numbers as the element data types, so the type passes
        // straight through. A password, 5, takes the default branch there and is converted as an
        // integer.
        AppendU32(image, CompileScaleValue(m_ScaleUpper, m_DisplayType));
        AppendU32(image, CompileScaleValue(m_ScaleLower, m_DisplayType));
    }
    // Level 3 gives 3 * 1024 + 1 = 3073.
    AppendU32(image, uint32_t{m_PasswordLevel} * kAccessLevelFactor + kAccessRecordWords);

    // The call appends to the image, which may move its buffer. Slots are kept as offsets rather
    // than pointers, so they still fit afterwards.
    WriteU32At(image, slots.at(0), CompileCharacterSet(image));

    // The records follow in the order lower, upper, although the upper slot comes first in the
    // format record. Each slot is filled just before its record is appended, while image.size() is
    // still the record's start.
    if (m_LimitEnable && m_LimitByAddress) {
        PadToFour(image);
        WriteU32At(image, lowerSlot, static_cast<uint32_t>(image.size()));
        m_LowerLimitAddr.CompileForDspPrm(image);
        WriteU32At(image, upperSlot, static_cast<uint32_t>(image.size()));
        m_UpperLimitAddr.CompileForDspPrm(image);
    }
}

uint32_t CRegisterGE::CompileCharacterSet(CByteArray& image) const
{
    const int index = CheckedSizeIndex(m_SizeIndex);
    const int height = SizeIndexPixels(index);
    const CString set = CharacterSet(m_DisplayType);
    // The key must name whatever changes the record's content. Unsigned and password fields share
    // a character set, so at equal size they share one record.
    const CCompileKey key(u"REGISTER_TEXT_%s_%d_%s", {set, index, UsesDotFont(index) ? CString() : CString(kFieldFace)});
    uint32_t offset = 0;
    if (GetCompileState().g_CompileDict2.Lookup(key, offset))
        return offset;
    // Padding comes after the lookup, so reusing a record adds no bytes to the image.
    PadToFour(image);
    return CompileIndexedTable(image, key, 1, [&](CByteArray& target, int) {
        return CompileText(target, set, kFieldFace, height, kGlyphModeDot);
    });
}

void CRegisterGE::Draw(CRaster& dc)
{
    RecalcSize();
    CMemoryCanvas picture;
    // If no picture can be made, the field's text is skipped but the base class still draws its
    // part.
    if (CreatePanelPicture(picture)) {
        COLORREF background = 0;
        COLORREF foreground = 0;
        GetLcdColors(background, foreground);
        const int index = CheckedSizeIndex(m_SizeIndex);
        const int height = SizeIndexPixels(index);
        CPointFont font;
        if (UsesDotFont(index))
            DrawGlyphText(picture, SampleText(), foreground, GlyphSizeCode(height));
        else if (GetFontPointSizeForHeight(font, kFieldFace, height))
            DrawTextAt(picture, SampleText(), picture.GetRect(), kTextNoClip | kTextNoPrefix, font, background,
                       foreground);
        ShowPanelPicture(dc, picture);
    }
    CGraphElement::Draw(dc);
}
