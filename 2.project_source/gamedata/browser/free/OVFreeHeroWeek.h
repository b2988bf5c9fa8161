#pragma once
// Which week's free-hero lists apply today. The script names its update day
// as "MMdd" without a year, compared as a number with today's MMdd: from
// that day on the new lists apply. Only within about a month of the year end
// is a day of the other year meant (a change on 2 January is still ahead on
// 30 December, one on 29 December has passed on 2 January). A text that is
// not a number counts as 0: the new lists apply.
#include <string>

class OVFreeHeroWeek {
public:
    static bool usesNewLists(const std::string& updateMMdd, int year, int month, int day);
    // The same for the current day of the device's calendar and time zone.
    static bool usesNewListsToday(const std::string& updateMMdd);
};
