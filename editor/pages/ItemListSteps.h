// The row steps the alarm list and the data-transfer list share.
#pragma once

#include "Messages.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The selected table row as an index into `items`; without one, tells the
// user to select a row first (61262) and gives nothing.
template <class Item>
std::optional<std::size_t> SelectedItem(const std::vector<Item>& items, int row)
{
    if (row < 0 || row >= static_cast<int>(items.size())) {
        ShowMessageId(61262);
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

// Deletes the item of the selected `row` once `confirm` says yes. True when
// it was deleted.
template <class Item, class Confirm>
bool DeleteListItem(std::vector<Item>& items, int row, Confirm&& confirm)
{
    const std::optional<std::size_t> index = SelectedItem(items, row);
    if (!index || !confirm())
        return false;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
}

// Edits the item at `row` with `dialog` (LoadFromItem/StoreToItem) run by
// `run`. An edit that makes the item equal to another one is refused with
// the string-table message `sameItemMessage`: the list keeps one of equal
// items, so the edited one would vanish unseen. True when the row changed.
template <class Item, class Dialog, class Run, class FindSame>
bool ModifyListItem(std::vector<Item>& items, std::size_t row, Dialog& dialog, Run&& run, FindSame&& findSame,
                    unsigned sameItemMessage)
{
    dialog.LoadFromItem(items[row]);
    if (!run(dialog))
        return false;
    Item edited = items[row];
    dialog.StoreToItem(edited);
    if (findSame(items, edited, static_cast<int>(row)) >= 0) {
        ShowMessageId(sameItemMessage);
        return false;
    }
    items[row] = std::move(edited);
    return true;
}
