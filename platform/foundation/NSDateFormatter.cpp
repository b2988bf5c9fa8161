/*
 * Formats and parses dates through one cached ICU formatter, which is built on first use and not
 * in the setters. A changed pattern or locale marks it stale; the time zone is compared on each
 * use, so a change of the device zone is picked up as well. Formatting, parsing and the setters
 * take the same mutex, because they share this formatter and its settings.
 */
#include "foundation/NSDateFormatter.h"

#include <unicode/smpdtfmt.h>

#include <mutex>

#include "foundation/IcuBridge.h"

struct NSDateFormatter::Impl {
    std::mutex mutex;
    std::optional<NSTimeZone> zone;                    // none: follow the device zone
    bool stale = true;                                 // pattern or locale changed
    std::unique_ptr<icu::SimpleDateFormat> formatter;  // null when the pattern is invalid
    std::string formatterZone;                         // the zone the formatter is set to

    // Brings the ICU formatter up to date; call with the mutex held.
    icu::SimpleDateFormat* current(const std::string& pattern, const std::string& locale) {
        if (stale) {
            // Reset before building, so an invalid pattern is tried once and not on each call,
            // until a setter marks it stale again.
            stale = false;
            // Forgets the old zone name, so that the comparison below hands the zone to the new
            // formatter too.
            formatterZone.clear();
            UErrorCode status = U_ZERO_ERROR;
            formatter = std::make_unique<icu::SimpleDateFormat>(icubridge::toIcu(pattern),
                                                                icu::Locale(locale.c_str()), status);
            if (U_FAILURE(status)) formatter.reset();
            // A month of 13 then fails to parse instead of rolling over into the next year.
            if (formatter) formatter->setLenient(false);
        }
        const NSTimeZone wanted = zone ? *zone : NSTimeZone::defaultTimeZone();
        if (formatter && formatterZone != wanted.name()) {
            formatter->adoptTimeZone(icubridge::makeTimeZone(wanted).release());
            formatterZone = wanted.name();
        }
        return formatter.get();
    }
};

NSDateFormatter::NSDateFormatter() : impl_(std::make_unique<Impl>()) {}
NSDateFormatter::NSDateFormatter(std::string_view dateFormat) : NSDateFormatter() { format_ = dateFormat; }
NSDateFormatter::~NSDateFormatter() = default;

void NSDateFormatter::setDateFormat(std::string_view pattern) {
    std::lock_guard lock(impl_->mutex);
    format_ = pattern;
    impl_->stale = true;
}

void NSDateFormatter::setLocaleIdentifier(std::string_view identifier) {
    std::lock_guard lock(impl_->mutex);
    locale_ = identifier;
    impl_->stale = true;
}

NSTimeZone NSDateFormatter::timeZone() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->zone ? *impl_->zone : NSTimeZone::defaultTimeZone();
}

void NSDateFormatter::setTimeZone(const NSTimeZone& zone) {
    std::lock_guard lock(impl_->mutex);
    // No stale mark is needed, since current() compares zone names.
    impl_->zone = zone;
}

std::string NSDateFormatter::stringFromDate(const NSDate& date) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->current(format_, locale_);
    // An invalid pattern gives an empty text.
    if (!formatter) return {};
    icu::UnicodeString out;
    formatter->format(icubridge::toUDate(date.timeIntervalSince1970()), out);
    return icubridge::fromIcu(out);
}

std::optional<NSDate> NSDateFormatter::dateFromString(std::string_view text) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->current(format_, locale_);
    if (!formatter || text.empty()) return std::nullopt;
    const icu::UnicodeString input = icubridge::toIcu(text);
    icu::ParsePosition position(0);
    const UDate udate = formatter->parse(input, position);
    // ICU accepts a matching prefix and ignores what follows, so the end position is checked too:
    // with yyyy-MM-dd, 2024-01-02x stops at 10 of 11 units.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return NSDate(icubridge::fromUDate(udate));
}
