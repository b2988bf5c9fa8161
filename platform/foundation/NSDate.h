#pragma once
// A moment: seconds since 1970-01-01 00:00:00 UTC, with fraction. now() reads
// the main run loop's clock, so the virtual clock of the tests controls it.
#include <compare>

class NSDate {
public:
    NSDate() = default;
    explicit NSDate(double secondsSince1970) : seconds_(secondsSince1970) {}

    static NSDate now();
    static NSDate dateWithTimeIntervalSince1970(double seconds) { return NSDate(seconds); }

    double timeIntervalSince1970() const { return seconds_; }
    double timeIntervalSinceDate(const NSDate& other) const { return seconds_ - other.seconds_; }
    double timeIntervalSinceNow() const;
    NSDate dateByAddingTimeInterval(double seconds) const { return NSDate(seconds_ + seconds); }

    auto operator<=>(const NSDate&) const = default;

private:
    double seconds_ = 0;
};
