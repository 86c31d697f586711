/*
 * Stores the three key actions as flat runs of fields, each headed by its own version number, and
 * registers a factory for each class. The same Exchange calls serve reading and writing, so their
 * order is the stored layout.
 */
#include "FunckeyActions.h"

#include "GraphElement.h"

namespace {

constexpr int32_t kActionVersion = 1;

} // namespace

void CJumpFrame::Serialize(CArchive& ar)
{
    int32_t version = kActionVersion;
    ar.Exchange(version);
    // The screen is exchanged in 16 bits, unlike the int after it, so widening the member would
    // shift what follows in existing archives.
    ar.Exchange(m_Screen);
    ar.Exchange(m_JumpKind);
}

std::unique_ptr<CJumpFrame> CJumpFrame::Clone() const
{
    auto copy = std::make_unique<CJumpFrame>();
    copy->CopyFrom(*this);
    return copy;
}

void CJumpFrame::CopyFrom(const CJumpFrame& other)
{
    m_JumpKind = other.m_JumpKind;
    m_Screen = other.m_Screen;
}

void CBitSet::Serialize(CArchive& ar)
{
    int32_t version = kActionVersion;
    ar.Exchange(version);
    ar.Exchange(m_Mode);
}

void CWordSet::Serialize(CArchive& ar)
{
    int32_t version = kActionVersion;
    ar.Exchange(version);
    ar.Exchange(m_Mode);
    ar.Exchange(m_Value);
    ar.Exchange(m_Limit);
    ar.Exchange(m_Delay);
    ar.Exchange(m_Speed);
    ar.Exchange(m_bImmediate);
}

void RegisterFunckeyActionClasses(CClassRegistry& registry)
{
    registry.Register("CJumpFrame", kElementSchema, [] { return std::make_unique<CJumpFrame>(); });
    registry.Register("CBitSet", kElementSchema, [] { return std::make_unique<CBitSet>(); });
    registry.Register("CWordSet", kElementSchema, [] { return std::make_unique<CWordSet>(); });
}
