/*
 * Counts what a player writes per kind and day, and refuses more once the limit is reached. The
 * day is a text that dayOf makes from dateOf; take and used compare it with the stored one, so
 * both need it in the same form.
 */
#include "demo-server/DemoDailyQuota.h"

#include <cmath>
#include <cstdio>

namespace demo {

std::tm DemoDailyQuota::dateOf(double now, int zoneSeconds) {
    // Shifted by the zone, the UTC breakdown reads as the local date: 57600 with a zone of 28800
    // gives 86400, 2 January 1970.
    const auto local = static_cast<std::time_t>(std::floor(now)) + zoneSeconds;
    std::tm date{};
    gmtime_r(&local, &date);
    return date;
}

std::string DemoDailyQuota::dayText(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string DemoDailyQuota::dayOf(double now, int zoneSeconds) {
    const std::tm date = dateOf(now, zoneSeconds);
    return dayText(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

bool DemoDailyQuota::take(std::int64_t uid, const std::string& kind, std::size_t limit, const std::string& day) {
    std::lock_guard lock(mutex_);
    Count& count = counts_[{uid, kind}];
    // A new day starts the count again; yesterday's is forgotten.
    if (count.day != day) count = Count{day, 0};
    // A refused write is not counted: with a limit of 30 the 30th passes and the 31st fails.
    if (count.count >= limit) return false;
    ++count.count;
    return true;
}

std::size_t DemoDailyQuota::used(std::int64_t uid, const std::string& kind, const std::string& day) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find({uid, kind});
    return found == counts_.end() || found->second.day != day ? 0 : found->second.count;
}

void DemoDailyQuota::reset() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

}  // namespace demo
