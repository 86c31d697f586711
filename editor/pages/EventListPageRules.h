// The rules of the alarm/event list page that need no widget: the date
// order entries and which controls are enabled.
#pragma once

#include "CString.h"

#include <vector>

class CEventListGE;

// The four date orders written with the separator (0 ".", 1 "/", else
// "-") and the year as "YYYY" or "YY": DD S MM S Y, MM S DD S Y,
// Y S MM S DD, MM S DD.
std::vector<CString> EventDateOrderItems(int separator, bool fourDigitYear);

// Which controls of the page are enabled for the list's options.
struct EventListEnables {
    bool dateOrder = false;      // with the date
    bool separators = false;     // with the date
    bool fourDigitYear = false;  // with the date, unless the order has no year
    bool noLeadingZero = false;  // with the date
    bool timeFormat = false;     // with the time
    bool marqueeFields = false;  // step and speed, with the marquee

    bool operator==(const EventListEnables&) const = default;
};
EventListEnables EventListEnablesFor(const CEventListGE& list);
