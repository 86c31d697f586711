#include "AsciiGE.h"

#include "DotFonts.h"
#include "GlyphDrawing.h"
#include "MemoryCanvas.h"
#include "SizeIndex.h"

#include <algorithm>

namespace {

constexpr int32_t kAsciiVersion = 1;
constexpr int kDefaultSizeIndex = 2;
// The field offers the sizes with a dot font: 0..2 (8, 12, 16 pixels).
constexpr int kAsciiSizeCount = 3;
// Byte 0 of the format word: the record is one word long.
constexpr uint32_t kFormatRecordWords = 1;
constexpr uint32_t kFormatReverse = 0x10 << 8;
// The face the character set is compiled with; every size of this element
// uses the dot fonts, so it never decides a glyph.
constexpr char16_t kCharSetFace[] = u"宋体";

CString PrintableAscii()
{
    CString set;
    for (char16_t ch = 32; ch <= 126; ++ch)
        set += ch;
    return set;
}

} // namespace

CAsciiGE::CAsciiGE() : m_CharSet(PrintableAscii())
{
    m_Kind = kKindAscii;
    m_Addr.Init(kAddrWord, false);
    RecalcSize();
    FitAddrLength();
}

void CAsciiGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kAsciiVersion;
    ar.Exchange(version);
    ar.Exchange(m_CharCount);
    ar.Exchange(m_SizeIndex);
    m_Addr.Serialize(ar);
}

std::unique_ptr<CGraphElement> CAsciiGE::Clone() const
{
    auto copy = std::make_unique<CAsciiGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CAsciiGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* ascii = dynamic_cast<const CAsciiGE*>(&other)) {
        m_CharCount = ascii->m_CharCount;
        m_SizeIndex = ascii->m_SizeIndex;
        m_Addr.CopyFrom(ascii->m_Addr);
    }
}

void CAsciiGE::CompileForDspPrm(CByteArray& image)
{
    RecalcSize();
    // A field stored with the length of another count (a file made before
    // the length followed the count) must still make the panel read every
    // character. A register the protocol lost falls back first, so the
    // fallback's length fits too. The screen compiles a working copy of the
    // field, so neither stays in the project.
    m_Addr.FallBackIfLost();
    FitAddrLength();
    const std::vector<size_t> slots = CompileCommonPart(image, 1, {&m_Addr}, kTextTableBit);
    uint32_t format = kFormatRecordWords | (static_cast<uint32_t>(m_CharCount & 0xFF) << 16);
    if (m_bReverse)
        format |= kFormatReverse;
    AppendU32(image, format);

    // Every field of one height shares one character-set record.
    const int height = GetPixelHeight();
    const CString& set = m_CharSet;
    const uint32_t table =
        CompileIndexedTable(image, CCompileKey(u"ASCII_TEXT_%s_%d_%s", {set, CheckedSizeIndex(), u""}), 1,
                            [&set, height](CByteArray& target, int) {
                                return CompileText(target, set, kCharSetFace, height, kGlyphModeDot);
                            });
    WriteU32At(image, slots.at(0), table);
}

void CAsciiGE::RebindAddress()
{
    if (m_Addr.RefreshRegister())
        FitAddrLength();
}

void CAsciiGE::Draw(CRaster& dc)
{
    RecalcSize();
    CMemoryCanvas picture;
    if (CreatePanelPicture(picture)) {
        COLORREF background = 0;
        COLORREF foreground = 0;
        GetLcdColors(background, foreground);
        DrawGlyphText(picture, SampleText(), foreground, GlyphSizeCode(GetPixelHeight()));
        ShowPanelPicture(dc, picture);
    }
    CGraphElement::Draw(dc);
}

void CAsciiGE::SetSizeIndex(int index)
{
    m_SizeIndex = index;
    RecalcSize();
}

CString CAsciiGE::SampleText() const
{
    return CString(u'A', m_CharCount);
}

void CAsciiGE::RecalcSize()
{
    // The page takes whatever is typed; a field shows at least one
    // character and no more than the block can count.
    m_CharCount = std::clamp(m_CharCount, 1, kMaxAsciiCharCount);
    const int height = GetPixelHeight();
    m_Height = height;
    m_Width = m_CharCount * GlyphWidth(GlyphSizeCode(height));
}

bool CAsciiGE::FitAddrLength()
{
    const int length = CountFromLength(m_CharCount, m_Addr.m_nDataKind != kAddrWord);
    if (m_Addr.m_nLength == length)
        return false;
    m_Addr.m_nLength = length;
    return true;
}

int CAsciiGE::GetPixelHeight() const
{
    return SizeIndexPixels(CheckedSizeIndex());
}

int CAsciiGE::CheckedSizeIndex() const
{
    const bool known = m_SizeIndex >= 0 && m_SizeIndex < kAsciiSizeCount;
    return known ? m_SizeIndex : kDefaultSizeIndex;
}
