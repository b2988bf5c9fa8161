#pragma once
// The relative time texts of the chat screens (operations added to dates).
#include <string>

class NSDate;

namespace NSDate_OVUtil {

// The time line above chat messages, from the time elapsed until now:
// "刚刚" up to 10 seconds, "%ld 秒前" within the minute, "%ld 分钟前" within the
// hour, then "今天 HH:mm" on the same calendar day, "MM/dd HH:mm" in the same
// year and "yy/MM/dd HH:mm" before. A date in the future never reads as
// "ago": it gets the calendar texts.
std::string stringDisplay_HHmm(const NSDate& date);
// The conversation list: "HH:mm" today, "MM-dd" in the same year, "yyyy" before.
std::string stringDisplay_RecentIm(const NSDate& date);

}  // namespace NSDate_OVUtil
