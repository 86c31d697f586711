#include "DynamicText.h"

#include "DotFonts.h"
#include "EditorState.h"
#include "ElementText.h"
#include "GlyphDrawing.h"
#include "MemoryCanvas.h"
#include "ProjectProcedures.h"
#include "RasterBlit.h"
#include "SizeIndex.h"
#include "TextHelpers.h"
#include "TranslatedText.h"

#include <algorithm>

namespace {

constexpr int32_t kDynamicTextVersion = 3;
// Format word: one word long, then the flags.
constexpr uint32_t kFormatRecordWords = 1;
constexpr uint32_t kFormatReverse = 1u << 12;
constexpr uint32_t kFormatCentre = 1u << 13;
constexpr uint32_t kFormatRight = 1u << 14;

// The order in which the states are stored: keys grouped by key / 16, each
// group from its highest key down (the first group has no key 0, the last
// only 256).
std::array<int, CDynamicText::kStateCount> MakeStoredKeyOrder()
{
    std::array<int, CDynamicText::kStateCount> order{};
    size_t next = 0;
    for (int key = 15; key >= 1; --key)
        order[next++] = key;
    for (int group = 1; group <= 15; ++group)
        for (int key = 16 * group + 15; key >= 16 * group; --key)
            order[next++] = key;
    order[next] = 256;
    return order;
}

const std::array<int, CDynamicText::kStateCount> kStoredKeyOrder = MakeStoredKeyOrder();

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The text without its last character (both halves of a surrogate pair).
CString DropLastCharacter(const CString& text)
{
    int length = text.GetLength() - 1;
    if (length > 0 && IsHighSurrogate(text.GetAt(length - 1)))
        --length;
    return text.Left(std::max(length, 0));
}

// What a state that was never given anything reads as.
const CTextItem& EmptyState()
{
    static const CTextItem empty;
    return empty;
}

// The stored form of the empty state as every version writes it: version 1,
// an empty display text, format 1, an empty value text.
constexpr uint8_t kEmptyStateBytes[] = {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00,
                                        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00};

bool IsEmptyState(const CTextItem& state)
{
    const CTextItem& empty = EmptyState();
    return state.m_Format == empty.m_Format && state.m_ValueText.IsEmpty() && state.m_DisplayText.IsEmpty();
}

} // namespace

CDynamicText::CDynamicText()
{
    m_Kind = kKindDynamicText;
    m_Addr.Init(kAddrWord, false);
    m_FontName = GetLanguageFontName(0);
}

void CDynamicText::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kDynamicTextVersion;
    ar.Exchange(version);
    ar.Exchange(m_SizeIndex);
    ar.Exchange(m_LanguageIndex);
    ar.Exchange(m_FontName);
    if (ar.IsStoring() || version >= 2)
        ar.Exchange(m_Alignment);
    else
        m_Alignment = kDynamicTextLeft;
    if (ar.IsStoring() || version >= 3)
        ar.Exchange(m_UseDotFont);
    else
        m_UseDotFont = 0;
    // Stored in place, without class tags; an empty state is kept as none.
    if (ar.IsLoading())
        m_States.clear();
    for (int key : kStoredKeyOrder) {
        if (ar.IsStoring()) {
            auto state = m_States.find(key);
            CTextItem empty;
            (state != m_States.end() ? state->second : empty).Serialize(ar);
            continue;
        }
        // Most states of a text are empty: their usual bytes are passed
        // over without reading them as an item.
        if (ar.SkipIf(kEmptyStateBytes, sizeof kEmptyStateBytes))
            continue;
        CTextItem read;
        read.Serialize(ar);
        if (!IsEmptyState(read))
            m_States[key].CopyFrom(read);
    }
    m_Addr.Serialize(ar);
}

std::unique_ptr<CGraphElement> CDynamicText::Clone() const
{
    auto copy = std::make_unique<CDynamicText>();
    copy->CopyFrom(*this);
    return copy;
}

void CDynamicText::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    const auto* text = dynamic_cast<const CDynamicText*>(&other);
    if (!text || text == this)
        return;
    m_Addr.CopyFrom(text->m_Addr);
    m_SizeIndex = text->m_SizeIndex;
    m_LanguageIndex = text->m_LanguageIndex;
    m_FontName = text->m_FontName;
    m_UseDotFont = text->m_UseDotFont;
    m_Alignment = text->m_Alignment;
    m_States.clear();
    for (const auto& [key, state] : text->m_States)
        m_States[key].CopyFrom(state);
}

CTextItem* CDynamicText::GetState(int key)
{
    if (key < 1 || key > kStateCount)
        return nullptr;
    return &m_States[key];
}

const CTextItem* CDynamicText::GetState(int key) const
{
    if (key < 1 || key > kStateCount)
        return nullptr;
    auto state = m_States.find(key);
    return state != m_States.end() ? &state->second : &EmptyState();
}

bool CDynamicText::UsesDotFont() const
{
    return TextUsesDotFont(m_SizeIndex, m_UseDotFont != 0);
}

void CDynamicText::RecalcSize()
{
    m_Height = SizeIndexPixels(m_SizeIndex);
    m_Width = GetMaxTextWidth();
}

int CDynamicText::GetTextWidth(const CString& text)
{
    return MeasureElementText(text, m_SizeIndex, UsesDotFont(), m_FontName, m_Font);
}

int CDynamicText::GetMaxTextWidth()
{
    int widest = 0;
    m_FirstTextWidth = 0;
    for (const auto& [key, state] : m_States) {
        // An empty text shows nothing and adds no width.
        const CString& text = state.m_DisplayText;
        const int width = text.IsEmpty() ? 0 : GetTextWidth(text);
        if (key == 1)
            m_FirstTextWidth = width;
        widest = std::max(widest, width);
    }
    return widest;
}

bool CDynamicText::TruncateToScreen(CString& text)
{
    const int displayWidth = GetEditorState().g_nDisplayWidth;
    if (displayWidth <= 0)
        return false;
    bool cut = false;
    while (!text.IsEmpty() && GetTextWidth(text) > displayWidth) {
        text = DropLastCharacter(text);
        cut = true;
    }
    return cut;
}

int64_t CDynamicText::GetMaxStateValue() const
{
    bool any = false;
    int64_t largest = 0;
    for (const auto& [key, state] : m_States) {
        if (state.m_ValueText.IsEmpty())
            continue;
        const int64_t value = state.GetValue();
        largest = any ? std::max(largest, value) : value;
        any = true;
    }
    return largest;
}

void CDynamicText::ClearStatesAbove(int64_t limit)
{
    for (auto& [key, state] : m_States) {
        if (!state.m_ValueText.IsEmpty() && state.GetValue() > limit) {
            state.m_ValueText.Empty();
            state.m_DisplayText.Empty();
        }
    }
}

void CDynamicText::NormalizeTexts()
{
    if (UsesDotFont()) {
        for (auto& [key, state] : m_States)
            state.m_DisplayText = KeepPrintableAscii(state.m_DisplayText);
    }
    RecalcSize();
}

bool CDynamicText::HasUnsupportedText() const
{
    return std::any_of(m_States.begin(), m_States.end(),
                       [](const auto& entry) { return CountWideChars(entry.second.m_DisplayText) > 0; });
}

void CDynamicText::BuildStateMap()
{
    m_StateValues.clear();
    for (const auto& [key, state] : m_States) {
        if (state.m_ValueText.IsEmpty())
            continue;
        // Values are 16-bit patterns on the panel; the lowest key keeps its
        // value.
        m_StateValues.emplace(static_cast<uint16_t>(state.GetValue()), state.m_DisplayText);
    }
    RecalcSize();
}

void CDynamicText::SetDotFont(bool useDotFont)
{
    m_UseDotFont = useDotFont ? 1 : 0;
    RecalcSize();
}

void CDynamicText::SetSizeIndex(int sizeIndex)
{
    m_SizeIndex = sizeIndex;
    RecalcSize();
}

void CDynamicText::SetFontName(const CString& face)
{
    m_FontName = face;
    RecalcSize();
}

void CDynamicText::CompileForDspPrm(CByteArray& image)
{
    BuildStateMap();
    const std::vector<size_t> slots = CompileCommonPart(image, 1, {&m_Addr}, kTextTableBit);

    uint32_t format = kFormatRecordWords;
    if (m_bReverse)
        format |= kFormatReverse;
    if (m_Alignment == kDynamicTextCentre)
        format |= kFormatCentre;
    else if (m_Alignment == kDynamicTextRight)
        format |= kFormatRight;
    AppendU32(image, format);

    // The text table counts its entries in one byte: with all 256 values
    // distinct the highest is left out, so the value list and the table
    // stay the same length and the panel still finds every other state.
    size_t count = m_StateValues.size();
    if (count > kMaxCompiledStates) {
        AddCompileWarning(
            CString::Format(TranslatedText("DynamicText", "%s：有 %d 个不同的状态值，只编译最小的 %d 个").Str(), m_Name,
                            static_cast<int>(count), kMaxCompiledStates));
        count = kMaxCompiledStates;
    }
    std::vector<const CString*> texts;
    AppendU16(image, static_cast<uint16_t>(count));
    for (const auto& [value, text] : m_StateValues) {
        if (texts.size() == count)
            break;
        AppendU16(image, value);
        texts.push_back(&text);
    }

    const int mode = UsesDotFont() ? kGlyphModeDot : kGlyphModeFont;
    const uint32_t table =
        AppendIndexedTable(image, static_cast<int>(count), [&](CByteArray& target, int i) {
            return CompileText(target, *texts[static_cast<size_t>(i)], m_FontName, m_Height, mode);
        });
    WriteU32At(image, slots.at(0), table);
}

const CString* CDynamicText::FirstDisplayText() const
{
    for (const auto& [key, state] : m_States)
        if (!state.m_DisplayText.IsEmpty())
            return &state.m_DisplayText;
    return nullptr;
}

void CDynamicText::Draw(CRaster& dc)
{
    RecalcSize();
    CMemoryCanvas picture;
    if (CreatePanelPicture(picture)) {
        COLORREF background = 0;
        COLORREF foreground = 0;
        GetLcdColors(background, foreground);
        const CString* shown = FirstDisplayText();
        int shownWidth = 0;
        if (shown) {
            shownWidth = GetTextWidth(*shown); // also makes m_Font for the system-font road
            if (UsesDotFont())
                DrawGlyphText(picture, *shown, foreground, GlyphSizeCode(m_Height));
            else
                DrawTextAt(picture, *shown, picture.GetRect(), kTextNoClip | kTextNoPrefix, m_Font, background,
                           foreground);
        }
        // The picture holds the text at its left; right and centre
        // alignment move it right by what the element has to spare beside
        // the shown text. The move stays inside the element: the uncovered
        // part takes the background colour.
        const CRect view = GetViewRect();
        int shift = 0;
        if (m_Alignment == kDynamicTextRight)
            shift = view.Width() - 2 * shownWidth;
        else if (m_Alignment == kDynamicTextCentre)
            shift = (view.Width() - 2 * shownWidth) / 2;
        CMemoryCanvas shifted;
        if (shifted.Create(view.Width(), view.Height())) {
            shifted.Fill(background);
            StretchRaster(picture, shifted, {shift, 0, shift + view.Width(), view.Height()});
            StretchRaster(shifted, dc, view);
        }
    }
    CGraphElement::Draw(dc);
}
