/*
 * Searches and fills a binary tree through the nodes' own Compare, and empties it without
 * destroying the nodes. Find and Insert take the same turns, so a search follows the path an
 * insertion of the same range would take. A single node cannot be removed; Clear empties the whole
 * map.
 */
#include "OrderedMap.h"

#include <vector>

CMapNode::~CMapNode()
{
    // Clear touches only the links and never calls Compare, which the derived part no longer
    // provides at this point.
    if (m_pMap)
        m_pMap->Clear();
}

COrderedMap::~COrderedMap()
{
    Clear();
}

CMapNode* COrderedMap::Find(const CMapNode& key) const
{
    CMapNode* node = m_pRoot;
    while (node) {
        const int order = node->Compare(key);
        if (order == 0)
            return node;
        node = order > 0 ? node->m_pLeft : node->m_pRight;
    }
    return nullptr;
}

bool COrderedMap::Insert(CMapNode& node)
{
    if (node.m_pMap)
        return false;
    CMapNode* parent = nullptr;
    bool left = false;
    for (CMapNode* at = m_pRoot; at;) {
        // The node in the tree is the one asked, as in Find, because containment is one-sided.
        const int order = at->Compare(node);
        if (order == 0)
            return false;
        parent = at;
        left = order > 0;
        at = left ? at->m_pLeft : at->m_pRight;
    }
    node.m_pLeft = node.m_pRight = nullptr;
    node.m_pParent = parent;
    node.m_pMap = this;
    if (!parent)
        m_pRoot = &node;
    else if (left)
        parent->m_pLeft = &node;
    else
        parent->m_pRight = &node;
    ++m_nCount;
    return true;
}

void COrderedMap::Clear()
{
    // The nodes forget the map, so each can join a map again later. An
    // explicit stack keeps a degenerate (list-shaped) tree from recursing deep.
    std::vector<CMapNode*> pending;
    if (m_pRoot)
        pending.push_back(m_pRoot);
    while (!pending.empty()) {
        CMapNode* node = pending.back();
        pending.pop_back();
        // Both children must be taken before the links are wiped below.
        if (node->m_pLeft)
            pending.push_back(node->m_pLeft);
        if (node->m_pRight)
            pending.push_back(node->m_pRight);
        node->m_pLeft = node->m_pRight = node->m_pParent = nullptr;
        node->m_pMap = nullptr;
    }
    m_pRoot = nullptr;
    m_nCount = 0;
}
