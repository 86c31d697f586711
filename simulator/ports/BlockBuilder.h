// Merging the requests of a screen's elements into the few blocks a port
// polls. Requests come in ascending key order; a request joins the current
// block when it is of the same area, its start lies at most the gap limit
// after the block's last address (adjacent ranges are 1 apart, overlapping
// ones 0 or less) and the merged range's last address minus its start is
// at most the packet limit. Bit registers use the bit gap and the bits per
// packet; other registers the word gap and the words per packet, both x 2
// / bytes per unit to count in address units. A packet limit of 0 leaves
// the size unlimited (the port then sends a block as one packet); a block
// never counts more registers than a request can (65535).
#pragma once

#include "AddressRef.h"
#include "CommRequest.h"
#include "PortRecord.h"

#include <memory>
#include <vector>

// Inserts `address` into `sorted` before the first request that orders
// after it, keeping ascending key order (equal keys in arrival order).
void InsertByKey(std::vector<CAddressRef>& sorted, const CAddressRef& address);

// The blocks of `sorted` (ascending key order), each with a zeroed data
// buffer and never exchanged. Requests of no registers are left out.
std::vector<std::unique_ptr<CCommRequest>> MergeRequests(const std::vector<CAddressRef>& sorted,
                                                         const PortRecord& record);
