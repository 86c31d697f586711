#include "StaticText.h"

#include "DotFonts.h"
#include "EditorState.h"
#include "ElementText.h"
#include "GlyphDrawing.h"
#include "MemoryCanvas.h"
#include "ProjectProcedures.h"
#include "SizeIndex.h"

namespace {

constexpr int32_t kStaticTextVersion = 2;
// The first version that stores the dot-font option.
constexpr int32_t kDotFontVersion = 2;
// Word record bit: the text is drawn inverted.
constexpr uint32_t kReverseBit = 0x1000;

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

CStaticText::CStaticText()
{
    m_Kind = kKindStaticText;
    m_FontName = GetLanguageFontName(0);
}

void CStaticText::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kStaticTextVersion;
    ar.Exchange(version);
    ar.Exchange(m_Text);
    ar.Exchange(m_SizeIndex);
    ar.Exchange(m_LanguageIndex);
    ar.Exchange(m_FontName);
    if (ar.IsStoring() || version >= kDotFontVersion)
        ar.Exchange(m_UseDotFont);
    else
        m_UseDotFont = 0;
}

std::unique_ptr<CGraphElement> CStaticText::Clone() const
{
    auto copy = std::make_unique<CStaticText>();
    copy->CopyFrom(*this);
    return copy;
}

void CStaticText::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    if (const auto* text = dynamic_cast<const CStaticText*>(&other)) {
        m_Text = text->m_Text;
        m_SizeIndex = text->m_SizeIndex;
        m_LanguageIndex = text->m_LanguageIndex;
        m_FontName = text->m_FontName;
        m_UseDotFont = text->m_UseDotFont;
    }
}

void CStaticText::CompileForDspPrm(CByteArray& image)
{
    UpdateSize();
    const std::vector<size_t> slots = CompileCommonPart(image, 0, {}, kTextTableBit);
    AppendU32(image, m_bReverse ? 1 | kReverseBit : 1);

    // On the dot-font road the face plays no part, so it is left out of
    // the key: equal texts at one size share their table whatever the face.
    const bool dot = UsesDotFont();
    const CCompileKey key(u"STATIC_TEXT_%s_%d_%s", {m_Text, m_SizeIndex, dot ? CString() : m_FontName});
    const uint32_t table = CompileIndexedTable(image, key, 1, [this, dot](CByteArray& target, int) {
        return CompileText(target, m_Text, m_FontName, m_Height, dot ? kGlyphModeDot : kGlyphModeFont);
    });
    WriteU32At(image, slots.at(0), table);
}

void CStaticText::Draw(CRaster& dc)
{
    UpdateSize();
    CMemoryCanvas picture;
    if (!CreatePanelPicture(picture))
        return;
    COLORREF background = 0;
    COLORREF foreground = 0;
    GetLcdColors(background, foreground);
    if (UsesDotFont())
        DrawGlyphText(picture, m_Text, foreground, GlyphSizeCode(m_Height));
    else
        DrawTextAt(picture, m_Text, picture.GetRect(), kTextNoClip | kTextNoPrefix, m_Font, background, foreground);
    ShowPanelPicture(dc, picture);
    CGraphElement::Draw(dc);
}

void CStaticText::SetText(const CString& text)
{
    m_Text = text;
    UpdateSize();
}

void CStaticText::SetSizeIndex(int index)
{
    m_SizeIndex = index;
    UpdateSize();
}

void CStaticText::SetFontName(const CString& face)
{
    m_FontName = face;
    UpdateSize();
}

void CStaticText::SetDotFont(bool useDotFont)
{
    m_UseDotFont = useDotFont ? 1 : 0;
    UpdateSize();
}

bool CStaticText::UsesDotFont() const
{
    return TextUsesDotFont(m_SizeIndex, m_UseDotFont != 0);
}

bool CStaticText::IsDotFontSize() const
{
    return ClampSizeIndex(m_SizeIndex) <= 2;
}

void CStaticText::UpdateSize()
{
    m_Height = SizeIndexPixels(m_SizeIndex);
    m_Width = MeasureText(m_Text);
}

int CStaticText::MeasureText(const CString& text)
{
    return MeasureElementText(text, m_SizeIndex, UsesDotFont(), m_FontName, m_Font);
}

bool CStaticText::TruncateToScreen(CString& text)
{
    const int limit = GetEditorState().g_nDisplayWidth;
    if (limit <= 0 || MeasureText(text) <= limit)
        return false;
    // Widths only grow as characters are added, so the longest part that
    // fits is found by halving rather than by measuring once per character
    // cut (a long pasted text would take a very long time on the font road).
    int fits = 0;
    int wide = text.GetLength();
    while (wide - fits > 1) {
        const int middle = fits + (wide - fits) / 2;
        if (MeasureText(text.Left(middle)) <= limit)
            fits = middle;
        else
            wide = middle;
    }
    // Never keep half of a surrogate pair.
    if (fits > 0 && fits < text.GetLength() && IsHighSurrogate(text[fits - 1]) && IsLowSurrogate(text[fits]))
        --fits;
    text = text.Left(fits);
    return true;
}
