/*
 * Formats one log line and its timestamp: construction takes the time from the main RunLoop, the
 * caller fills the other fields, and outputString joins them.
 */
#include "log/ErrorLogItem.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/RunLoop.h"

ErrorLogItem::ErrorLogItem() : date(generateDate(RunLoop::main().now())) {}

std::string ErrorLogItem::generateDate(double secondsSince1970) {
    // Floor keeps the milliseconds from turning negative: 12.25 gives second 12 and 250 ms, and
    // -0.5 gives second -1 and 500 ms.
    std::time_t seconds = static_cast<std::time_t>(std::floor(secondsSince1970));
    long millis = static_cast<long>((secondsSince1970 - static_cast<double>(seconds)) * 1000.0);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d %.2d:%.2d:%.2d.%.3ld", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

std::string ErrorLogItem::outputString() const {
    return "[" + date + "][" + std::to_string(thread) + "][" + level + "][" + file + "][" + std::to_string(line) + "]" +
           func + "[" + uin + "] " + msg + "\n";
}
