#include "LedGE.h"

#include "Paths.h"
#include "SizeIndex.h"

namespace {

constexpr int32_t kLedVersion = 1;
// The new lamp's size: 16 pixels.
constexpr int kDefaultSizeIndex = 2;
// Flag bits of the word record, byte 1.
constexpr uint32_t kFlashBit = 0x100;
constexpr uint32_t kNegativeBit = 0x200;
constexpr uint32_t kFlashWhileOnBit = 0x400;

} // namespace

CLedGE::CLedGE()
{
    m_Kind = kKindLed;
    SetSizeIndex(kDefaultSizeIndex);
}

void CLedGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kLedVersion;
    ar.Exchange(version);
    ar.Exchange(m_Shape);
    ar.Exchange(m_SizeIndex);
    ar.Exchange(m_bNegative);
    ar.Exchange(m_bFlash);
    ar.Exchange(m_FlashMode);
    ar.Exchange(m_FlashPeriod);
    m_Addr.Serialize(ar);
}

std::unique_ptr<CGraphElement> CLedGE::Clone() const
{
    auto copy = std::make_unique<CLedGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CLedGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* led = dynamic_cast<const CLedGE*>(&other)) {
        m_Shape = led->m_Shape;
        m_SizeIndex = led->m_SizeIndex;
        m_bNegative = led->m_bNegative;
        m_bFlash = led->m_bFlash;
        m_FlashMode = led->m_FlashMode;
        m_FlashPeriod = led->m_FlashPeriod;
        m_Addr.CopyFrom(led->m_Addr);
    }
}

void CLedGE::CompileForDspPrm(CByteArray& image)
{
    const std::vector<size_t> slots = CompileCommonPart(image, 1, {&m_Addr}, kBitmapTableBit);
    uint32_t word = 1;
    if (m_bFlash)
        word |= kFlashBit;
    if (m_bNegative)
        word |= kNegativeBit;
    if (m_FlashMode != 0)
        word |= kFlashWhileOnBit;
    word |= (static_cast<uint32_t>(m_FlashPeriod) & 0xFFFF) << 16;
    AppendU32(image, word);

    // Entry 0 is the off picture, entry 1 the on picture: the panel picks
    // the bit value XOR negative logic.
    const uint32_t table = CompileIndexedTable(
        image, CCompileKey(u"LED_%d_%d", {m_Shape, m_SizeIndex}), 2,
        [this](CByteArray& target, int state) { return CompileBitmapFile(target, GetImagePath(state)); });
    WriteU32At(image, slots.at(0), table);
}

void CLedGE::Draw(CRaster& dc)
{
    DrawBitmapFile(dc, GetImagePath(m_bNegative ? 1 : 0));
    CGraphElement::Draw(dc);
}

void CLedGE::SetSizeIndex(int index)
{
    m_SizeIndex = index;
    m_Width = SizeIndexPixels(index);
    m_Height = m_Width;
}

CString CLedGE::GetImagePath(int state) const
{
    CString path;
    GetModulePath(path, false);
    // Only numbers go into the name, so a stored shape of any value stays
    // a file name inside the lamp folder.
    return path + CString::Format(u"/lib/component/led/LED%d_%d_%d.dat", m_Shape, state,
                                  SizeIndexPixels(m_SizeIndex));
}
