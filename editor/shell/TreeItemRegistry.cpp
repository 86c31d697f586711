/*
 * Keeps the groups in a flat vector and answers both directions, item to element and element to
 * item, by comparing pointers. The registry owns none of these objects and never dereferences
 * them, so a pair must be removed once its item or element goes. A screen's group has to be added
 * before its items, since an item for an unknown number is dropped silently.
 */
#include "TreeItemRegistry.h"

#include <algorithm>

void CTreeItemRegistry::AddGroup(uint16_t screenNumber, QTreeWidgetItem* item)
{
    // Duplicates are not checked: a second group with the same number is stored, but searches by
    // number stop at the first.
    m_Groups.push_back({screenNumber, item, {}});
}

void CTreeItemRegistry::AddItem(uint16_t screenNumber, QTreeWidgetItem* item, CGraphElement* element)
{
    for (Group& group : m_Groups) {
        if (group.number == screenNumber) {
            group.elements.emplace_back(item, element);
            return;
        }
    }
}

void CTreeItemRegistry::RemoveElement(const CGraphElement* element)
{
    for (Group& group : m_Groups) {
        const auto found = std::find_if(group.elements.begin(), group.elements.end(),
                                        [&](const auto& pair) { return pair.second == element; });
        if (found != group.elements.end()) {
            group.elements.erase(found);
            return;
        }
    }
}

void CTreeItemRegistry::RemoveGroup(uint16_t screenNumber)
{
    const auto found = std::find_if(m_Groups.begin(), m_Groups.end(),
                                    [&](const Group& group) { return group.number == screenNumber; });
    // Erasing end() is undefined, so an unknown number must leave the list alone.
    if (found != m_Groups.end())
        m_Groups.erase(found);
}

CGraphElement* CTreeItemRegistry::FindElement(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    for (const Group& group : m_Groups)
        for (const auto& pair : group.elements)
            if (pair.first == item)
                return pair.second;
    return nullptr;
}

QTreeWidgetItem* CTreeItemRegistry::FindItem(const CGraphElement* element) const
{
    if (!element)
        return nullptr;
    for (const Group& group : m_Groups)
        for (const auto& pair : group.elements)
            if (pair.second == element)
                return pair.first;
    return nullptr;
}

uint16_t CTreeItemRegistry::FindScreenNumber(const QTreeWidgetItem* item) const
{
    // 0 doubles as "no screen", so a screen numbered 0 could not be told from a miss.
    if (!item)
        return 0;
    for (const Group& group : m_Groups)
        if (group.item == item)
            return group.number;
    return 0;
}

QTreeWidgetItem* CTreeItemRegistry::FindScreenItem(uint16_t screenNumber) const
{
    for (const Group& group : m_Groups)
        if (group.number == screenNumber)
            return group.item;
    return nullptr;
}
