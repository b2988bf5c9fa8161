#pragma once
// Formats and parses dates with ICU patterns ("yyyy-MM-dd HH:mm:ss",
// "MM月dd日", "EEEE"). Defaults: locale "en_US_POSIX" (fixed formats read the
// same everywhere; set "zh_CN" for Chinese month and weekday names) and the
// device's time zone at the time of each call, until setTimeZone() fixes one.
// Parsing is strict about the pattern and gives nullopt when the whole text
// does not match it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/NSObject.h"
#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"

class NSDateFormatter : public NSObject {
public:
    NSDateFormatter();
    explicit NSDateFormatter(std::string_view dateFormat);
    ~NSDateFormatter() override;

    // Settings may change while other threads format; each call sees one state.
    const std::string& dateFormat() const { return format_; }
    void setDateFormat(std::string_view pattern);
    const std::string& localeIdentifier() const { return locale_; }
    void setLocaleIdentifier(std::string_view identifier);
    // The fixed zone, or the device's current zone when none was set.
    NSTimeZone timeZone() const;
    void setTimeZone(const NSTimeZone& zone);

    std::string stringFromDate(const NSDate& date) const;
    std::optional<NSDate> dateFromString(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // the settings and the ICU formatter built from them
    std::string format_;
    std::string locale_ = "en_US_POSIX";
};
