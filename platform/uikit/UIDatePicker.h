#pragma once
// A wheel of dates or times. The date stays within the minimum and maximum
// (when set): setting it, or moving the limits, clamps it. setDate in code
// sends nothing; a person's spin (spinToDate) clamps, sets and sends
// ValueChanged when the date changed.
#include <optional>

#include "foundation/NSDate.h"
#include "uikit/UIControl.h"

enum class UIDatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class UIDatePicker : public UIControl {
public:
    explicit UIDatePicker(const CGRect& frame = CGRect());

    UIDatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(UIDatePickerMode mode) { mode_ = mode; }
    NSDate date() const { return date_; }
    void setDate(const NSDate& date, bool animated = false);
    std::optional<NSDate> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<NSDate> date);
    std::optional<NSDate> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<NSDate> date);
    // Seconds of the count-down mode.
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double seconds) { countDown_ = std::max(0.0, seconds); }
    int minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int minutes) { minuteInterval_ = std::clamp(minutes, 1, 30); }

    bool spinToDate(const NSDate& date);

    CGSize intrinsicContentSize() const override { return CGSize{320, 216}; }

private:
    NSDate clamped(const NSDate& date) const;

    UIDatePickerMode mode_ = UIDatePickerMode::DateAndTime;
    NSDate date_;
    std::optional<NSDate> minimum_;
    std::optional<NSDate> maximum_;
    double countDown_ = 0;
    int minuteInterval_ = 1;
};
