// Canvas drawing shared by every element: outlines, the name label and
// bitmap files. The canvas shows the panel at twice its size; everything
// here works in those view coordinates.
#include "GraphElement.h"

#include "EditorState.h"
#include "ElementText.h"
#include "LinePen.h"
#include "MemoryCanvas.h"
#include "MonoBmp.h"
#include "MonoRaster.h"
#include "PointFont.h"
#include "RasterBlit.h"

namespace {

// The face of element labels.
constexpr char16_t kLabelFace[] = u"MS Sans Serif";

void DrawOutline(CRaster& dc, const CRect& rect, COLORREF color)
{
    CPen pen;
    pen.color = color;
    pen.style = PenStyle::Dot;
    DrawRectOutline(dc, rect, pen);
}

} // namespace

void CGraphElement::Draw(CRaster& dc)
{
    DrawName(dc);
}

void CGraphElement::DrawFrame(CRaster& dc)
{
    DrawOutline(dc, GetViewRect(), kElementFrameColor);
}

void CGraphElement::DrawSelected(CRaster& dc)
{
    DrawOutline(dc, GetViewRect(), kElementSelectedColor);
}

void CGraphElement::DrawName(CRaster& dc)
{
    if (!GetEditorState().g_bShowElementLabels)
        return;
    CPointFont font;
    if (!GetFontPointSizeForHeight(font, kLabelFace, kElementLabelHeight))
        return;
    // Left- and top-aligned in the element's view rectangle moved up by the
    // label height, so the text ends where the element begins.
    const CRect view = GetViewRect();
    const CRect label{view.left, view.top - kElementLabelHeight, view.right, view.top};
    DrawTextAt(dc, m_Name, label, kTextNoClip | kTextNoPrefix, font, 0, kElementLabelColor);
}

void CGraphElement::DrawBitmap(CRaster& dc, const CMonoRaster& bitmap, const CRect& rect)
{
    StretchMono(bitmap, dc, rect, kLcdLitColor, kLcdUnlitColor);
}

void CGraphElement::DrawBitmapFile(CRaster& dc, const CString& path, const CRect& rect)
{
    CMonoBmp file;
    if (LoadMonoBmpFile(path, file) != MonoBmpStatus::Ok)
        return;
    CMonoRaster bitmap;
    if (bitmap.FromRows(file.m_Width, file.m_Height, file.m_Rows))
        DrawBitmap(dc, bitmap, rect);
}

void CGraphElement::DrawBitmapFile(CRaster& dc, const CString& path) const
{
    DrawBitmapFile(dc, path, GetViewRect());
}

void CGraphElement::GetLcdColors(COLORREF& background, COLORREF& foreground) const
{
    background = m_bReverse ? kLcdLitColor : kLcdUnlitColor;
    foreground = m_bReverse ? kLcdUnlitColor : kLcdLitColor;
}

bool CGraphElement::CreatePanelPicture(CMemoryCanvas& picture) const
{
    if (!picture.Create(m_Width, m_Height))
        return false;
    COLORREF background = 0;
    COLORREF foreground = 0;
    GetLcdColors(background, foreground);
    picture.Fill(background);
    return true;
}

void CGraphElement::ShowPanelPicture(CRaster& dc, const CMemoryCanvas& picture) const
{
    StretchRaster(picture, dc, GetViewRect());
}
