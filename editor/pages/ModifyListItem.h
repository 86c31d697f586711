// The modify step the alarm list and the data-transfer list share.
#pragma once

#include "Messages.h"

#include <cstddef>
#include <utility>
#include <vector>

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
