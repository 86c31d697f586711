#include "HMIFrame.h"

#include "EditorState.h"
#include "GraphElement.h"
#include "ObjectList.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t kScreenVersion = 1;
// Length of the record header in 4-byte units.
constexpr uint8_t kScreenHeaderUnits = 4;
constexpr uint16_t kFocusChainEnd = 0xFFFF;

} // namespace

CHMIFrame::CHMIFrame() = default;

CHMIFrame::~CHMIFrame() = default;

void CHMIFrame::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteU32(kScreenVersion);
        ar.WriteString(m_strName);
        ar.WriteString(m_strDesc);
        ar.WriteU16(m_nNumber);
        ar.WriteU16(m_nNext);
        ar.WriteU16(m_nPrev);
        SerializeObjectList(ar, m_Elements);
        return;
    }
    // Everything is read before anything is replaced, so damaged data leaves
    // the screen as it was.
    ar.ReadU32();
    CString name = ar.ReadString();
    CString desc = ar.ReadString();
    const uint16_t number = ar.ReadU16();
    const uint16_t next = ar.ReadU16();
    const uint16_t prev = ar.ReadU16();
    ElementList elements;
    SerializeObjectList(ar, elements);
    m_strName = std::move(name);
    m_strDesc = std::move(desc);
    m_nNumber = number;
    m_nNext = next;
    m_nPrev = prev;
    m_Elements = std::move(elements);
}

std::unique_ptr<CHMIFrame> CHMIFrame::Clone() const
{
    auto copy = std::make_unique<CHMIFrame>();
    copy->CopyFrom(*this);
    return copy;
}

void CHMIFrame::CopyFrom(const CHMIFrame& other)
{
    m_nNumber = other.m_nNumber;
    m_strName = other.m_strName;
    m_strDesc = other.m_strDesc;
    m_nPrev = other.m_nPrev;
    m_nNext = other.m_nNext;
    // Counted first: copying a screen onto itself must not walk the clones
    // it is adding.
    const size_t count = other.m_Elements.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto clone = other.m_Elements[i]->Clone())
            AddElement(std::move(clone));
    }
}

void CHMIFrame::SetNumber(uint16_t number)
{
    m_nNumber = number;
    m_strName = CString::Format(u"HMI%d", number);
}

bool CHMIFrame::AddElement(std::unique_ptr<CGraphElement> element)
{
    if (!element)
        return false;
    for (const auto& held : m_Elements) {
        if (held.get() == element.get()) {
            // Already owned by this list: giving up the second owner keeps
            // it alive exactly once.
            (void)element.release();
            return false;
        }
    }
    // Appended first: the number the element brings (a pasted one keeps its
    // old number until here) counts as used, so a lamp 0 pasted onto a
    // screen without lamps becomes lamp 1. A new element has none (-1).
    CGraphElement* added = element.get();
    m_Elements.push_back(std::move(element));
    added->SetNumber(GetFreeKindIndex(added->GetKind()));
    return true;
}

int CHMIFrame::GetFreeKindIndex(int kind) const
{
    std::set<int> used;
    for (const auto& element : m_Elements)
        if (element->GetKind() == kind)
            used.insert(element->GetId());
    int index = 0;
    while (used.count(index))
        ++index;
    return index;
}

bool CHMIFrame::RemoveElement(const CGraphElement* element)
{
    auto found = std::find_if(m_Elements.begin(), m_Elements.end(),
                              [element](const auto& held) { return held.get() == element; });
    if (element == nullptr || found == m_Elements.end())
        return false;
    m_Elements.erase(found);
    return true;
}

int CHMIFrame::CountTrends() const
{
    return static_cast<int>(std::count_if(m_Elements.begin(), m_Elements.end(),
                                          [](const auto& element) { return element->GetKind() == kKindTrend; }));
}

size_t CHMIFrame::SendToBack(const std::set<const CGraphElement*>& elements)
{
    return MoveToBack(m_Elements, elements);
}

size_t CHMIFrame::BringToFront(const std::set<const CGraphElement*>& elements)
{
    return MoveToFront(m_Elements, elements);
}

void CHMIFrame::CompileForDspPrm(CByteArray& image)
{
    const CEditorState& state = GetEditorState();
    const size_t count = m_Elements.size();

    AppendU8(image, kScreenHeaderUnits);
    const uint8_t zeros[3] = {0, 0, 0};
    AppendBytes(image, zeros, sizeof zeros);
    // The rectangle is inclusive; the panel takes the low byte of each edge.
    AppendU8(image, 0);
    AppendU8(image, 0);
    AppendU8(image, static_cast<uint8_t>(state.g_nDisplayWidth - 1));
    AppendU8(image, static_cast<uint8_t>(state.g_nDisplayHeight - 1));
    AppendU16(image, m_nNumber);
    AppendU16(image, 0);
    AppendU16(image, m_nPrev);
    AppendU16(image, m_nNext);
    AppendU16(image, 0);
    AppendU16(image, static_cast<uint16_t>(count));

    size_t slot = image.size();
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, count);
    for (const auto& element : m_Elements)
        AppendU16(image, static_cast<uint16_t>(element->GetKind()));

    // The focus chain: list indexes by ascending focus order; a stable sort
    // keeps equal orders in list order.
    std::vector<std::pair<int, size_t>> chain;
    for (size_t i = 0; i < count; ++i) {
        const int order = m_Elements[i]->GetFocusOrder();
        if (order != kNoFocusOrder)
            chain.emplace_back(order, i);
    }
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, index] : chain)
        AppendU16(image, static_cast<uint16_t>(index));
    AppendU16(image, kFocusChainEnd);

    for (const auto& element : m_Elements) {
        PadToFour(image);
        WriteU32At(image, slot, static_cast<uint32_t>(image.size()));
        slot += sizeof(uint32_t);
        // An element fits what its block needs (its size from its text and
        // font, its address length from its count, a register its protocol
        // lost) while it compiles. A working copy takes those fits, so that
        // compiling never changes the project.
        if (const std::unique_ptr<CGraphElement> working = element->Clone())
            working->CompileForDspPrm(image);
        else
            element->CompileForDspPrm(image);
    }
}

void RegisterScreenClasses(CClassRegistry& registry)
{
    registry.Register("CHMIFrame", kScreenSchema, [] { return std::make_unique<CHMIFrame>(); });
}
