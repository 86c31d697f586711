// The runtime's intrusive list: members embed their own link nodes, so one
// object can sit in several lists at once (an element in its screen's
// element list and focus list) and joining or leaving a list never
// allocates. The list does not own its members; removing only unlinks.
//
// Orders the runtime relies on: push back keeps image order (elements,
// focus chain); push front with pop back is first in, first out (screen
// requests); push front walked from the front is newest first (alarms,
// status entries, a port's standing and one-shot reads).
#pragma once

#include <cstddef>

class CIntrusiveList;

// One membership of one object. The owner is the object the node belongs to;
// a node unlinks itself when it is destroyed, so a list never keeps a member
// that no longer exists.
class CListNode {
public:
    explicit CListNode(void* owner = nullptr) : m_pOwner(owner) {}
    ~CListNode();
    CListNode(const CListNode&) = delete;
    CListNode& operator=(const CListNode&) = delete;

    void* Owner() const { return m_pOwner; }
    // The list this node is linked into, null when it is in none.
    CIntrusiveList* List() const { return m_pList; }

private:
    friend class CIntrusiveList;
    void* m_pOwner;
    CListNode* m_pFront = nullptr; // toward the front
    CListNode* m_pBack = nullptr;  // toward the back
    CIntrusiveList* m_pList = nullptr;
};

class CIntrusiveList {
public:
    CIntrusiveList();
    // Unlinks every member (they live on; only their membership ends).
    ~CIntrusiveList();
    CIntrusiveList(const CIntrusiveList&) = delete;
    CIntrusiveList& operator=(const CIntrusiveList&) = delete;

    size_t Count() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    // A node already linked into a list is not linked again: false.
    bool PushFront(CListNode& node);
    bool PushBack(CListNode& node);
    // Unlinks and returns the back member; null when the list is empty.
    CListNode* PopBack();
    // Unlinks the node; false when it is not a member of this list.
    bool Remove(CListNode& node);
    // Unlinks every member.
    void Clear();

    // Walks from the front toward the back and back again; null past either end.
    CListNode* First() const;
    CListNode* Last() const;
    CListNode* Next(const CListNode& node) const;
    CListNode* Previous(const CListNode& node) const;
    // The member n places from the front; null when n >= Count().
    CListNode* At(size_t n) const;

private:
    void Insert(CListNode& node, CListNode* front, CListNode* back);

    CListNode m_sentinel;
    size_t m_nCount = 0;
};

// Typed view of a list whose nodes are owned by objects of type T (each
// node created with its T as owner).
template <class T>
class CIntrusiveListOf : public CIntrusiveList {
public:
    T* FirstItem() const { return Item(First()); }
    T* LastItem() const { return Item(Last()); }
    T* NextItem(const CListNode& node) const { return Item(Next(node)); }
    T* PreviousItem(const CListNode& node) const { return Item(Previous(node)); }
    T* ItemAt(size_t n) const { return Item(At(n)); }
    T* PopBackItem() { return Item(PopBack()); }

    static T* Item(const CListNode* node) { return node ? static_cast<T*>(node->Owner()) : nullptr; }
};
