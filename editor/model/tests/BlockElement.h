// A test element of any kind whose block is a fixed run of bytes, so screen
// records can be stated byte by byte.
#pragma once

#include "GraphElement.h"

#include <utility>

class CBlockElement : public CGraphElement {
public:
    explicit CBlockElement(int kind = kKindLed, CByteArray block = {}) : m_Block(std::move(block))
    {
        m_Kind = kind;
    }

    const char* GetClassName() const override { return "CBlockElement"; }
    std::unique_ptr<CGraphElement> Clone() const override
    {
        auto copy = std::make_unique<CBlockElement>(m_Kind, m_Block);
        copy->CopyFrom(*this);
        return copy;
    }
    void CompileForDspPrm(CByteArray& image) override { image.insert(image.end(), m_Block.begin(), m_Block.end()); }

    CByteArray m_Block;
};

inline std::unique_ptr<CBlockElement> MakeBlockElement(int kind, CByteArray block = {}, int focusOrder = kNoFocusOrder)
{
    auto element = std::make_unique<CBlockElement>(kind, std::move(block));
    element->SetFocusOrder(focusOrder);
    return element;
}
