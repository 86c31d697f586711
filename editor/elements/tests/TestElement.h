// A concrete element for the base's tests: one text table holding one text,
// no bindings, no payload.
#pragma once

#include "GraphElement.h"

class CTestTextElement : public CGraphElement {
public:
    CTestTextElement() { m_Kind = kKindStaticText; }

    const char* GetClassName() const override { return "CTestTextElement"; }
    std::unique_ptr<CGraphElement> Clone() const override
    {
        auto copy = std::make_unique<CTestTextElement>();
        copy->CopyFrom(*this);
        return copy;
    }
    void CopyFrom(const CGraphElement& other) override
    {
        CGraphElement::CopyFrom(other);
        // Another kind of element fails the cast and gives just its base part, so the text and
        // height here stay as they were.
        if (auto* text = dynamic_cast<const CTestTextElement*>(&other)) {
            m_Text = text->m_Text;
            m_PixelHeight = text->m_PixelHeight;
        }
    }
    void CompileForDspPrm(CByteArray& image) override
    {
        const std::vector<size_t> slots = CompileCommonPart(image, 0, {}, kTextTableBit);
        // The key is built from the text and the pixel height, the same two values the entry is
        // compiled from; a further field that changes the entry's bytes has to join the key.
        const uint32_t table = CompileIndexedTable(
            image, CCompileKey(u"TEST_TEXT_%s_%d", {m_Text, m_PixelHeight}), 1,
            [this](CByteArray& target, int) { return CompileText(target, m_Text, CString(), m_PixelHeight, kGlyphModeDot); });
        // The table's offset is known only once it has been compiled, so the slot reserved in the
        // common part is filled in last.
        WriteU32At(image, slots.at(0), table);
    }

    CString m_Text;
    int m_PixelHeight = 8;
};
