// The main view's index between the project tree's items and the screens and
// elements they stand for (tree items carry no data of their own). One group
// per screen shown: its number, its item and its element items in order.
// Every lookup is linear and gives the first match.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CGraphElement;
class QTreeWidgetItem;

class CTreeItemRegistry {
public:
    void Clear() { m_Groups.clear(); }
    void AddGroup(uint16_t screenNumber, QTreeWidgetItem* item);
    // Appends the pair to the group of that screen number; nothing when no
    // group has it.
    void AddItem(uint16_t screenNumber, QTreeWidgetItem* item, CGraphElement* element);
    // Removes the first pair of that element, searching group by group.
    void RemoveElement(const CGraphElement* element);
    // Removes the group of that screen number with its pairs (its items are
    // being deleted).
    void RemoveGroup(uint16_t screenNumber);

    // The element of an element item; null for any other item.
    CGraphElement* FindElement(const QTreeWidgetItem* item) const;
    // The item of an element; null when it has none.
    QTreeWidgetItem* FindItem(const CGraphElement* element) const;
    // The screen number of a screen item; 0 for any other item.
    uint16_t FindScreenNumber(const QTreeWidgetItem* item) const;
    // The item of a screen number; null when absent.
    QTreeWidgetItem* FindScreenItem(uint16_t screenNumber) const;

private:
    struct Group {
        uint16_t number = 0;
        QTreeWidgetItem* item = nullptr;
        std::vector<std::pair<QTreeWidgetItem*, CGraphElement*>> elements;
    };
    std::vector<Group> m_Groups;
};
