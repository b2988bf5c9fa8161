#pragma once
// Calendar fields of a moment in a time zone (Gregorian). month 1-12, day
// 1-31, weekday 1 = Sunday ... 7 = Saturday, as the platform counts.
struct NSDateComponents {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // read only: ignored by NSCalendar::dateFromComponents

    bool operator==(const NSDateComponents&) const = default;
};
