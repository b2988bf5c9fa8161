#pragma once
// Which week's free-hero lists apply today. The script names its update day
// as "MMdd" without a year: it is read as the date with that month and day
// nearest to today (this year, last year or next year), so a change of lists
// just before or after New Year's Day is placed in the right year. From that
// day on the new lists apply. A day that is not four digits of a real month
// and day counts as long past: the new lists apply.
#include <string>

class OVFreeHeroWeek {
public:
    static bool usesNewLists(const std::string& updateMMdd, int year, int month, int day);
    // The same for the current day of the device's calendar and time zone.
    static bool usesNewListsToday(const std::string& updateMMdd);
};
