#include "TrendGE.h"

#include "EditorState.h"
#include "KQ820Project.h"
#include "LinePen.h"
#include "MemoryCanvas.h"
#include "ResizeHandles.h"
#include "ScaleValue.h"
#include "TrendBufferSet.h"

namespace {

constexpr int32_t kTrendVersion = 1;
// Smallest graph a handle drag leaves.
constexpr int kMinTrendSide = 16;
// Byte 0 of the source record and of the channel record: their length in
// 4-byte words.
constexpr uint32_t kSourceRecordWords = 4;
constexpr uint32_t kChannelRecordWords = 3;
constexpr uint32_t kFormatDoubleWord = 0x40000;
// The element shows one curve.
constexpr uint16_t kChannelCount = 1;
// Panel pixels left of and below the plot, for the tick marks.
constexpr int kAxisMargin = 3;
// Length of a tick mark left of the vertical axis, in panel pixels.
constexpr int kTickLength = 2;

// The axes, the tick marks and a sample curve that only suggests what the
// panel will plot.
void DrawPlot(CRaster& picture, COLORREF color)
{
    CPen pen;
    pen.color = color;
    CLinePen line(picture, pen);
    const CRect all = picture.GetRect();
    const CRect plot{all.left + kAxisMargin, all.top, all.right, all.bottom - kAxisMargin};

    const int step = (plot.bottom - plot.top) / 4;
    for (int i = 0; i <= 4; ++i) {
        const int y = plot.top + i * step;
        // The middle mark runs across the whole margin; a line stops short
        // of its end point, so it ends one pixel beyond the left edge.
        const int end = i == 2 ? all.left - 1 : plot.left - kTickLength;
        line.MoveTo({plot.left, y});
        line.LineTo({end, y});
    }
    line.MoveTo({plot.left, plot.top});
    line.LineTo({plot.left, plot.bottom});
    line.LineTo({plot.right, plot.bottom});

    const int w = plot.right - plot.left;
    const int h = plot.bottom - plot.top;
    line.MoveTo({plot.left, plot.bottom - h / 3});
    line.LineTo({plot.left + w / 4, plot.top + h / 4});
    line.LineTo({plot.left + w / 2, plot.bottom - h / 4});
    line.LineTo({plot.left + 3 * w / 4, plot.bottom - h / 2});
    line.LineTo({plot.right, plot.top + 3 * h / 4});
}

} // namespace

CTrendGE::CTrendGE()
{
    m_Kind = kKindTrend;
    m_Addr.Init(kAddrWord, false);
    m_Option1 = 1;
    m_Option2 = 1;
}

void CTrendGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kTrendVersion;
    ar.Exchange(version);
    ar.Exchange(m_DataType);
    ar.Exchange(m_DataWidth);
    ExchangeDouble(ar, m_FullScale);
    ExchangeDouble(ar, m_ZeroScale);
    ar.Exchange(m_PointCount);
    ar.Exchange(m_SampleInterval);
    m_Addr.Serialize(ar);
}

std::unique_ptr<CGraphElement> CTrendGE::Clone() const
{
    auto copy = std::make_unique<CTrendGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CTrendGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* trend = dynamic_cast<const CTrendGE*>(&other)) {
        m_DataType = trend->m_DataType;
        m_DataWidth = trend->m_DataWidth;
        m_FullScale = trend->m_FullScale;
        m_ZeroScale = trend->m_ZeroScale;
        m_PointCount = trend->m_PointCount;
        m_SampleInterval = trend->m_SampleInterval;
        m_Addr.CopyFrom(trend->m_Addr);
    }
}

void CTrendGE::CompileForDspPrm(CByteArray& image)
{
    // The panel reaches the register through the sampling table, not
    // through a binding of the element.
    CompileCommonPart(image, 0, {}, 0);

    size_t index = 0;
    if (CKQ820Project* project = GetEditorState().g_pCurrentProject)
        index = project->m_TrendBuffers.FindIndex(*project, m_Addr, m_SampleInterval, m_PointCount);
    AppendU32(image, kSourceRecordWords);
    AppendU16(image, static_cast<uint16_t>(index));
    AppendU16(image, static_cast<uint16_t>(m_PointCount));
    AppendU16(image, 0);
    AppendU16(image, kChannelCount);
    // The one channel record follows its own offset.
    AppendU32(image, static_cast<uint32_t>(image.size() + 4));

    // The data type keeps to byte 1: a stored value out of range must not
    // reach the double-word bit.
    uint32_t format = kChannelRecordWords | ((static_cast<uint32_t>(m_DataType) & 0xFF) << 8);
    if (m_DataWidth == 1)
        format |= kFormatDoubleWord;
    AppendU32(image, format);
    AppendU32(image, CompileScaleValue(m_FullScale, m_DataType));
    AppendU32(image, CompileScaleValue(m_ZeroScale, m_DataType));
}

void CTrendGE::Draw(CRaster& dc)
{
    CMemoryCanvas picture;
    if (CreatePanelPicture(picture)) {
        COLORREF background = 0;
        COLORREF foreground = 0;
        GetLcdColors(background, foreground);
        DrawPlot(picture, foreground);
        ShowPanelPicture(dc, picture);
    }
    if (m_bSelected)
        DrawMidEdgeHandles(dc, GetViewRect());
    CGraphElement::Draw(dc);
}

int CTrendGE::HitTestResizeHandle(CPoint point)
{
    m_ActiveHandle = HitTestMidEdgeHandle(GetRect(), point);
    return m_ActiveHandle;
}

void CTrendGE::ResizeByHandle(int handle, int dx, int dy)
{
    ResizeByMidEdgeHandle(*this, handle, dx, dy, kMinTrendSide, kMinTrendSide);
}
