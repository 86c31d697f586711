/*
 * Keeps a circular doubly linked list over nodes that live inside their owners. Both pushes go
 * through one splice and every removal through Remove, so links, list pointer and count change
 * together. A node's list pointer doubles as its membership mark, which lets the pushes refuse a
 * linked node and the walks refuse a foreign one.
 */
#include "IntrusiveList.h"

CListNode::~CListNode()
{
    if (m_pList)
        m_pList->Remove(*this);
}

CIntrusiveList::CIntrusiveList()
{
    // An empty ring is the sentinel pointing at itself, so the splices need no null checks.
    m_sentinel.m_pFront = &m_sentinel;
    m_sentinel.m_pBack = &m_sentinel;
}

CIntrusiveList::~CIntrusiveList()
{
    // Members may outlive the list and would otherwise keep a pointer to it that their destructors
    // follow.
    Clear();
}

// The list is a ring through the sentinel: the sentinel's back neighbour is
// the first member, its front neighbour the last one.
void CIntrusiveList::Insert(CListNode& node, CListNode* front, CListNode* back)
{
    // The two arguments must already be neighbours; a push to an empty list passes the sentinel as
    // both.
    node.m_pFront = front;
    node.m_pBack = back;
    front->m_pBack = &node;
    back->m_pFront = &node;
    node.m_pList = this;
    ++m_nCount;
}

bool CIntrusiveList::PushFront(CListNode& node)
{
    if (node.m_pList)
        return false;
    Insert(node, &m_sentinel, m_sentinel.m_pBack);
    return true;
}

bool CIntrusiveList::PushBack(CListNode& node)
{
    if (node.m_pList)
        return false;
    Insert(node, m_sentinel.m_pFront, &m_sentinel);
    return true;
}

CListNode* CIntrusiveList::PopBack()
{
    CListNode* back = Last();
    if (back)
        Remove(*back);
    return back;
}

bool CIntrusiveList::Remove(CListNode& node)
{
    if (node.m_pList != this)
        return false;
    node.m_pFront->m_pBack = node.m_pBack;
    node.m_pBack->m_pFront = node.m_pFront;
    node.m_pFront = node.m_pBack = nullptr;
    node.m_pList = nullptr;
    --m_nCount;
    return true;
}

void CIntrusiveList::Clear()
{
    while (CListNode* node = First())
        Remove(*node);
}

CListNode* CIntrusiveList::First() const
{
    // The count keeps the sentinel, which has no owner, from being returned as a member.
    return m_nCount ? m_sentinel.m_pBack : nullptr;
}

CListNode* CIntrusiveList::Last() const
{
    return m_nCount ? m_sentinel.m_pFront : nullptr;
}

CListNode* CIntrusiveList::Next(const CListNode& node) const
{
    if (node.m_pList != this || node.m_pBack == &m_sentinel)
        return nullptr;
    return node.m_pBack;
}

CListNode* CIntrusiveList::Previous(const CListNode& node) const
{
    if (node.m_pList != this || node.m_pFront == &m_sentinel)
        return nullptr;
    return node.m_pFront;
}

CListNode* CIntrusiveList::At(size_t n) const
{
    if (n >= m_nCount)
        return nullptr;
    CListNode* node = First();
    while (n-- > 0)
        node = node->m_pBack;
    return node;
}
