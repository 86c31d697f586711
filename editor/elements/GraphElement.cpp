#include "GraphElement.h"

#include "CanvasScale.h"

namespace {

constexpr int32_t kElementVersion = 1;
// Largest position or size a stored element may have.
constexpr int kMaxElementCoordinate = 32767;

struct KindNames {
    const char16_t* prefix;
    const char16_t* treeLabel;
};

// Kinds 0..10 in order.
constexpr KindNames kKindNames[kElementKindCount] = {
    {u"LED", u"LED"}, {u"FK", u"FK"},       {u"ST", u"ST"},   {u"DT", u"DT"},
    {u"REG", u"REG"}, {u"BAR", u"BAR"},     {u"TREND", u"TRD"}, {u"PIC", u"PIC"},
    {u"CACHE", u""},  {u"ASCII", u"ASC"},   {u"EV", u"EV"},
};

bool IsKnownKind(int kind)
{
    return kind >= 0 && kind < kElementKindCount;
}

} // namespace

CString GetElementPrefix(int kind)
{
    return IsKnownKind(kind) ? CString(kKindNames[kind].prefix) : CString();
}

CString GetElementTreeLabel(int kind)
{
    return IsKnownKind(kind) ? CString(kKindNames[kind].treeLabel) : CString();
}

bool UsesDotGlyphs(int pixelHeight, int mode)
{
    if (mode == kGlyphModeFont)
        return pixelHeight == 8;
    if (mode == kGlyphModeDot)
        return pixelHeight == 8 || pixelHeight == 12 || pixelHeight == 16;
    return false;
}

void CGraphElement::Serialize(CArchive& ar)
{
    int32_t version = kElementVersion;
    ar.Exchange(version);
    ar.Exchange(m_Name);
    ar.Exchange(m_Number);
    ar.Exchange(m_Option2);
    ar.Exchange(m_Option1);
    ar.Exchange(m_bDoubleSize);
    ar.Exchange(m_bReverse);
    ar.Exchange(m_Height);
    ar.Exchange(m_Width);
    // The class decides the kind: a stored kind that disagrees with it
    // (damaged or foreign data) would make the screen list the element
    // under another kind than its block has.
    int32_t kind = m_Kind;
    ar.Exchange(kind);
    ar.Exchange(m_Left);
    ar.Exchange(m_Top);
    ar.Exchange(m_FocusOrder);
    if (ar.IsLoading()) {
        // Sizes and positions far beyond any panel can only come from damaged
        // data; refusing them keeps every later sum and doubling in range.
        for (int value : {m_Left, m_Top, m_Width, m_Height})
            if (value < -kMaxElementCoordinate || value > kMaxElementCoordinate)
                ar.Fail("element rectangle out of range");
    }
}

std::unique_ptr<CGraphElement> CGraphElement::Clone() const
{
    return nullptr;
}

void CGraphElement::CopyFrom(const CGraphElement& other)
{
    m_Name = other.m_Name;
    m_Option1 = other.m_Option1;
    m_Option2 = other.m_Option2;
    m_bDoubleSize = other.m_bDoubleSize;
    m_bReverse = other.m_bReverse;
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_Kind = other.m_Kind;
    m_Left = other.m_Left;
    m_Top = other.m_Top;
}

void CGraphElement::CompileForDspPrm(CByteArray&) {}

void CGraphElement::MoveTo(CPoint point)
{
    m_Left = point.x;
    m_Top = point.y;
}

bool CGraphElement::HitTest(CPoint point) const
{
    // In 64 bits: stored rectangles come from files and need not be sane.
    const int64_t x = point.x;
    const int64_t y = point.y;
    return x >= int64_t{m_Left} - 1 && x < int64_t{m_Left} + m_Width + 1 && y >= int64_t{m_Top} - 1 &&
           y < int64_t{m_Top} + m_Height + 1;
}

void CGraphElement::SwapPort(int, int) {}

int CGraphElement::HitTestResizeHandle(CPoint)
{
    return 0;
}

int CGraphElement::GetActiveHandle() const
{
    return 0;
}

void CGraphElement::ResizeByHandle(int, int, int) {}

void CGraphElement::SetRect(const CRect& rect)
{
    m_Left = rect.left;
    m_Top = rect.top;
    m_Width = rect.right - rect.left;
    m_Height = rect.bottom - rect.top;
}

CRect CGraphElement::GetRect() const
{
    return {m_Left, m_Top, m_Left + m_Width, m_Top + m_Height};
}

CRect CGraphElement::GetViewRect() const
{
    return ScaleRectDouble(GetRect());
}

void CGraphElement::SetNumber(int number)
{
    m_Number = static_cast<int16_t>(number);
    m_Name = CString::Format(u"%s%d", GetElementPrefix(m_Kind), number);
}

void RegisterElementClass(CClassRegistry& registry, const char* name,
                          std::function<std::unique_ptr<CGraphElement>()> factory)
{
    registry.Register(name, kElementSchema, [factory = std::move(factory)]() -> std::unique_ptr<CObject> {
        return factory();
    });
}
