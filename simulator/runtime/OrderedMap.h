// The ordered map of a port's polled blocks: an unbalanced binary search
// tree of nodes that the members embed (a request is its own node). Nodes
// compare by range, and a node that contains the other compares equal, so a
// lookup finds the block holding a request's range and a block lying inside
// one already present is not inserted. The map does not own its nodes.
#pragma once

#include <cstddef>

class COrderedMap;

class CMapNode {
public:
    CMapNode() = default;
    // A node should leave its map (the map cleared) before it goes; if it
    // is still in one, that map is emptied so it never holds a dead node.
    virtual ~CMapNode();
    CMapNode(const CMapNode&) = delete;
    CMapNode& operator=(const CMapNode&) = delete;

    // Below 0 when this node orders before `other`, above 0 when after it,
    // 0 when this node contains `other`.
    virtual int Compare(const CMapNode& other) const = 0;

    // The map this node is in, null when it is in none.
    COrderedMap* Map() const { return m_pMap; }
    CMapNode* Left() const { return m_pLeft; }
    CMapNode* Right() const { return m_pRight; }
    CMapNode* Parent() const { return m_pParent; }

private:
    friend class COrderedMap;
    CMapNode* m_pLeft = nullptr;
    CMapNode* m_pRight = nullptr;
    CMapNode* m_pParent = nullptr;
    COrderedMap* m_pMap = nullptr;
};

class COrderedMap {
public:
    COrderedMap() = default;
    ~COrderedMap();
    COrderedMap(const COrderedMap&) = delete;
    COrderedMap& operator=(const COrderedMap&) = delete;

    size_t Count() const { return m_nCount; }
    CMapNode* Root() const { return m_pRoot; }

    // The node that contains `key`: from the root, a node greater than the
    // key leads left, any other that does not contain it right.
    CMapNode* Find(const CMapNode& key) const;
    // False, and the node stays out, when a node already present contains it
    // or the node is already in a map.
    bool Insert(CMapNode& node);
    // Empties the map; the nodes themselves live on.
    void Clear();

private:
    CMapNode* m_pRoot = nullptr;
    size_t m_nCount = 0;
};
