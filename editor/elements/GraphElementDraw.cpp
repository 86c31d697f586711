// Canvas drawing shared by every element: outlines, the name label and
// bitmap files. The canvas shows the panel at twice its size; everything
// here works in those view coordinates.
#include "GraphElement.h"

#include "EditorContext.h"
#include "EditorState.h"
#include "ElementText.h"
#include "LinePen.h"
#include "MemoryCanvas.h"
#include "MonoBmp.h"
#include "MonoRaster.h"
#include "PointFont.h"
#include "RasterBlit.h"
#include "Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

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

// Bitmap files decoded for the canvas (the lamps' and keys' pictures), each
// kept until its file changes: a repaint reads no file again.
struct BitmapFileCache {
    struct Entry {
        std::filesystem::file_time_type time;
        uintmax_t size = 0;
        bool checked = false;
        std::optional<CMonoRaster> bitmap; // none: the file does not decode
    };
    std::map<std::string, Entry> entries;
};

// The decoded picture of the file; null when it cannot be read or decoded.
const CMonoRaster* DecodedBitmapFile(const CString& path)
{
    const std::filesystem::path file = NativePath(path);
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    const uintmax_t size = error ? 0 : std::filesystem::file_size(file, error);
    if (error)
        return nullptr;
    BitmapFileCache::Entry& entry = EditorObject<BitmapFileCache>().entries[path.ToUtf8()];
    if (!entry.checked || entry.time != time || entry.size != size) {
        entry.checked = true;
        entry.time = time;
        entry.size = size;
        entry.bitmap.reset();
        CMonoBmp bmp;
        CMonoRaster bitmap;
        if (LoadMonoBmpFile(path, bmp) == MonoBmpStatus::Ok && bitmap.FromRows(bmp.m_Width, bmp.m_Height, bmp.m_Rows))
            entry.bitmap = std::move(bitmap);
    }
    return entry.bitmap ? &*entry.bitmap : nullptr;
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

namespace {

// The font of the labels; false (nothing drawn) while they are hidden.
bool LabelFont(CPointFont& font)
{
    return GetEditorState().g_bShowElementLabels && GetFontPointSizeForHeight(font, kLabelFace, kElementLabelHeight);
}

// Where `name` is drawn above the view rectangle `view` in `font`: from
// the element's left, the label height above its top, so the text ends
// where the element begins; as wide as the name, and as high as the
// font's cells (the glyphs are drawn in them from the top).
CRect LabelRect(const CRect& view, const CString& name, const CPointFont& font)
{
    const TextExtent extent = GetTextExtentWithFont(font, name);
    const int top = view.top - kElementLabelHeight;
    return {view.left, top, view.left + extent.cx, top + std::max(extent.cy, kElementLabelHeight)};
}

} // namespace

void CGraphElement::DrawName(CRaster& dc)
{
    CPointFont font;
    if (!LabelFont(font) || m_Name.IsEmpty())
        return;
    DrawTextAt(dc, m_Name, LabelRect(GetViewRect(), m_Name, font), kTextNoClip | kTextNoPrefix, font, 0,
               kElementLabelColor);
}

CRect CGraphElement::GetNameRect() const
{
    CPointFont font;
    if (!LabelFont(font) || m_Name.IsEmpty())
        return {};
    return LabelRect(GetViewRect(), m_Name, font);
}

void CGraphElement::DrawBitmap(CRaster& dc, const CMonoRaster& bitmap, const CRect& rect)
{
    StretchMono(bitmap, dc, rect, kLcdLitColor, kLcdUnlitColor);
}

void CGraphElement::DrawBitmapFile(CRaster& dc, const CString& path, const CRect& rect)
{
    if (const CMonoRaster* bitmap = DecodedBitmapFile(path))
        DrawBitmap(dc, *bitmap, rect);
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
