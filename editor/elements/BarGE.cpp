#include "BarGE.h"

#include "EditorState.h"
#include "LinePen.h"
#include "ResizeHandles.h"
#include "ScaleValue.h"

#include <algorithm>

namespace {

constexpr int32_t kBarVersion = 1;
// Smallest bar a handle drag leaves.
constexpr int kMinBarWidth = 4;
constexpr int kMinBarHeight = 8;
// Byte 0 of the format word: words in the format word and the two limits.
constexpr uint32_t kFormatRecordWords = 3;
constexpr uint32_t kFormatDoubleWord = 0x40000;

bool IsVertical(int direction)
{
    return direction == kBarUp || direction == kBarDown;
}

bool IsHorizontal(int direction)
{
    return direction == kBarLeft || direction == kBarRight;
}

// Moves an edge that sticks out back onto the display, keeping the size.
// Nothing to keep it on while no display size is known.
int KeepOnDisplay(int position, int size, int displaySize)
{
    if (displaySize <= 0 || int64_t{position} + size <= displaySize)
        return position;
    return std::max(0, displaySize - size);
}

} // namespace

CBarGE::CBarGE()
{
    m_Kind = kKindBar;
    m_Addr.Init(kAddrWord, false);
    m_Option1 = 1;
    m_Option2 = 1;
}

void CBarGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kBarVersion;
    ar.Exchange(version);
    ar.Exchange(m_DataType);
    ar.Exchange(m_DataWidth);
    ar.Exchange(m_Direction);
    ExchangeDouble(ar, m_FullScale);
    ExchangeDouble(ar, m_ZeroScale);
    m_Addr.Serialize(ar);
}

std::unique_ptr<CGraphElement> CBarGE::Clone() const
{
    auto copy = std::make_unique<CBarGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CBarGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* bar = dynamic_cast<const CBarGE*>(&other)) {
        m_DataType = bar->m_DataType;
        m_DataWidth = bar->m_DataWidth;
        m_Direction = bar->m_Direction;
        m_FullScale = bar->m_FullScale;
        m_ZeroScale = bar->m_ZeroScale;
        m_Addr.CopyFrom(bar->m_Addr);
    }
}

void CBarGE::CompileForDspPrm(CByteArray& image)
{
    CompileCommonPart(image, 1, {&m_Addr}, 0);
    // Each field kept to its nibble: a stored value out of range must not
    // spill into the other.
    uint32_t format = kFormatRecordWords | ((static_cast<uint32_t>(m_DataType) & 0xF) << 8) |
                      ((static_cast<uint32_t>(m_Direction) & 0xF) << 12);
    if (m_DataWidth == 1)
        format |= kFormatDoubleWord;
    AppendU32(image, format);
    AppendU32(image, CompileScaleValue(m_FullScale, m_DataType));
    AppendU32(image, CompileScaleValue(m_ZeroScale, m_DataType));
}

void CBarGE::Draw(CRaster& dc)
{
    const CRect view = GetViewRect();
    dc.FillRect(view, kLcdUnlitColor);
    const int thirdHeight = view.Height() / 3;
    const int thirdWidth = view.Width() / 3;
    CRect third = view;
    switch (m_Direction) {
    case kBarUp:
        third.top = view.bottom - thirdHeight;
        break;
    case kBarDown:
        third.bottom = view.top + thirdHeight;
        break;
    case kBarLeft:
        third.left = view.right - thirdWidth;
        break;
    case kBarRight:
        third.right = view.left + thirdWidth;
        break;
    default:
        third = {};
        break;
    }
    dc.FillRect(third, kLcdLitColor);

    // Two outlines on the rectangle's own border pixels, the inner one a
    // pixel further in.
    CPen pen;
    pen.color = kLcdLitColor;
    DrawRectOutline(dc, {view.left, view.top, view.right - 1, view.bottom - 1}, pen);
    DrawRectOutline(dc, {view.left + 1, view.top + 1, view.right - 2, view.bottom - 2}, pen);

    if (m_bSelected)
        DrawMidEdgeHandles(dc, view);
    CGraphElement::Draw(dc);
}

int CBarGE::HitTestResizeHandle(CPoint point)
{
    m_ActiveHandle = HitTestMidEdgeHandle(GetRect(), point);
    return m_ActiveHandle;
}

void CBarGE::ResizeByHandle(int handle, int dx, int dy)
{
    ResizeByMidEdgeHandle(*this, handle, dx, dy, kMinBarWidth, kMinBarHeight);
}

void CBarGE::SetDirection(int direction)
{
    const bool turns = (IsVertical(m_Direction) && IsHorizontal(direction)) ||
                       (IsHorizontal(m_Direction) && IsVertical(direction));
    if (turns) {
        std::swap(m_Width, m_Height);
        // The exchanged size may reach past the display's right or bottom.
        const CEditorState& state = GetEditorState();
        m_Left = KeepOnDisplay(m_Left, m_Width, state.g_nDisplayWidth);
        m_Top = KeepOnDisplay(m_Top, m_Height, state.g_nDisplayHeight);
    }
    m_Direction = direction;
}
