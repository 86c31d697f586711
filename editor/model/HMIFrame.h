// One screen of a project: its number on the panel, name, description, the
// screens the Up and Down keys open, and the ordered list of its display
// elements (head drawn first; also the compile order).
#pragma once

#include "Archive.h"
#include "ByteArray.h"
#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CGraphElement;

using ElementList = std::vector<std::unique_ptr<CGraphElement>>;

class CHMIFrame : public CObject {
public:
    CHMIFrame();
    ~CHMIFrame() override;
    CHMIFrame(const CHMIFrame&) = delete;
    CHMIFrame& operator=(const CHMIFrame&) = delete;

    const char* GetClassName() const override { return "CHMIFrame"; }

    // Stored form, version 1 (skipped on reading): name, description,
    // number, next, previous, then the elements as tagged objects. Loading
    // replaces the elements the screen holds; damaged data changes nothing
    // (the archive error propagates).
    void Serialize(CArchive& ar) override;
    // A new screen filled by CopyFrom.
    virtual std::unique_ptr<CHMIFrame> Clone() const;
    // Copies number, name, description, previous and next, then adds a clone
    // of each of the other screen's elements in its order, so the clones get
    // fresh per-kind numbers; elements already here stay.
    virtual void CopyFrom(const CHMIFrame& other);

    // Number and name ("HMI%d").
    void SetNumber(uint16_t number);
    uint16_t GetNumber() const { return m_nNumber; }
    CString GetName() const { return m_strName; }
    CString GetDesc() const { return m_strDesc; }
    void SetDesc(const CString& desc) { m_strDesc = desc; }
    uint16_t GetPrev() const { return m_nPrev; }
    void SetPrev(uint16_t prev) { m_nPrev = prev; }
    uint16_t GetNext() const { return m_nNext; }
    void SetNext(uint16_t next) { m_nNext = next; }
    const ElementList& GetElementList() const { return m_Elements; }

    // Takes the element into the screen: appended to the list and numbered
    // with the first free number of its kind, the number it brings (a
    // pasted element's old one) counted as used. False when it is already in
    // the list (it stays there, numbered as it was) or null.
    bool AddElement(std::unique_ptr<CGraphElement> element);
    // The smallest number 0, 1, 2 ... that no element of that kind here has.
    int GetFreeKindIndex(int kind) const;
    // Removes the element from the list and deletes it; false, and nothing
    // deleted, when it is not on this screen (whoever holds it keeps it).
    bool RemoveElement(const CGraphElement* element);
    // Number of trend graphs on the screen.
    int CountTrends() const;
    // Z-order: the named elements to the head (drawn first) or to the tail
    // (drawn last), keeping their order; returns how many moved.
    size_t SendToBack(const std::set<const CGraphElement*>& elements);
    size_t BringToFront(const std::set<const CGraphElement*>& elements);

    // Appends the screen's record where the image ends (no padding before
    // it): the 20-byte header with the screen rectangle from the current
    // display size, the block offsets, the element kinds, the focus chain,
    // then each element's block 4-aligned, its offset patched into the table.
    // Each block is compiled from a copy of its element: the screen and its
    // elements stay as they are.
    void CompileForDspPrm(CByteArray& image);

private:
    ElementList m_Elements;
    CString m_strName;
    CString m_strDesc;
    uint16_t m_nNumber = 1;
    uint16_t m_nPrev = 1;
    uint16_t m_nNext = 1;
};

// The schema with which screens are stored.
inline constexpr uint16_t kScreenSchema = 0;

// Registers the screen class for reading archives. The element classes a
// screen holds are registered by RegisterElementClasses.
void RegisterScreenClasses(CClassRegistry& registry);
