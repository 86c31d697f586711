// Housekeeping on ordered lists of objects (screens, elements): the list's
// head is drawn first, its tail last.
//
// Lists are std::vector of std::unique_ptr (owning) or of raw pointers
// (borrowing); a member set names entries by address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace objectlist_detail {

// Takes every entry the set names out of the list, in list order.
template <class Ptr, class T>
std::vector<Ptr> Extract(std::vector<Ptr>& list, const std::set<const T*>& members)
{
    std::vector<Ptr> taken;
    std::vector<Ptr> kept;
    for (auto& entry : list) {
        if (entry && members.count(static_cast<const T*>(&*entry)))
            taken.push_back(std::move(entry));
        else
            kept.push_back(std::move(entry));
    }
    list = std::move(kept);
    return taken;
}

} // namespace objectlist_detail

// Empties an owning list, deleting every object.
template <class T>
void DeleteAllObjects(std::vector<std::unique_ptr<T>>& list)
{
    list.clear();
}

// Empties a map of 16-bit keys to owned objects, deleting every value.
template <class T>
void DeleteAllMapValues(std::map<uint16_t, std::unique_ptr<T>>& map)
{
    map.clear();
}

// Moves the named members to the head of the list (drawn first), keeping
// their relative order; returns how many moved.
template <class Ptr, class T>
size_t MoveToBack(std::vector<Ptr>& list, const std::set<const T*>& members)
{
    auto taken = objectlist_detail::Extract(list, members);
    const size_t moved = taken.size();
    for (auto& entry : list)
        taken.push_back(std::move(entry));
    list = std::move(taken);
    return moved;
}

// Moves the named members to the tail of the list (drawn last), keeping
// their relative order; returns how many moved.
template <class Ptr, class T>
size_t MoveToFront(std::vector<Ptr>& list, const std::set<const T*>& members)
{
    auto taken = objectlist_detail::Extract(list, members);
    const size_t moved = taken.size();
    for (auto& entry : taken)
        list.push_back(std::move(entry));
    return moved;
}

// Removes the named members from an owning list and deletes them; returns
// how many went.
template <class T>
size_t DeleteListed(std::vector<std::unique_ptr<T>>& list, const std::set<const T*>& members)
{
    return objectlist_detail::Extract(list, members).size();
}

// Appends every entry of the source to the tail of the target; the source
// keeps its entries.
template <class T>
void AppendAllToList(const std::vector<T*>& source, std::vector<T*>& target)
{
    target.insert(target.end(), source.begin(), source.end());
}

// Moves every entry of an owning source to the tail of the target, leaving
// the source empty.
template <class T>
void AppendAllToList(std::vector<std::unique_ptr<T>>& source, std::vector<std::unique_ptr<T>>& target)
{
    for (auto& entry : source)
        target.push_back(std::move(entry));
    source.clear();
}
