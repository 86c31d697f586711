/*
 * Works out, from the arguments alone, the wording of the date orders and which controls of the
 * page can be used.
 */
#include "EventListPageRules.h"

#include "EventListGE.h"

std::vector<CString> EventDateOrderItems(int separator, bool fourDigitYear)
{
    const CString s = separator == 0 ? u"." : separator == 1 ? u"/" : u"-";
    const CString y = fourDigitYear ? u"YYYY" : u"YY";
    const CString dd = u"DD";
    const CString mm = u"MM";
    // Separator 1 with a two-digit year gives DD/MM/YY, MM/DD/YY, YY/MM/DD and MM/DD.
    return {dd + s + mm + s + y, mm + s + dd + s + y, y + s + mm + s + dd, mm + s + dd};
}

EventListEnables EventListEnablesFor(const CEventListGE& list)
{
    EventListEnables enables;
    const bool date = list.m_ShowDate != 0;
    enables.dateOrder = date;
    enables.separators = date;
    // The month and day order writes no year whose digits could be chosen.
    enables.fourDigitYear = date && list.m_DateOrder != kDateMonthDay;
    enables.noLeadingZero = date;
    enables.timeFormat = list.m_ShowTime != 0;
    enables.marqueeFields = list.m_Marquee != 0;
    return enables;
}
