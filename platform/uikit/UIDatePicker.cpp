/*
 * Keeps the chosen date within the optional limits by passing each new date, and the current one
 * after a limit moves, through one clamping function.
 */
#include "uikit/UIDatePicker.h"

UIDatePicker::UIDatePicker(const CGRect& frame) : UIControl(frame), date_(NSDate::now()) {}

NSDate UIDatePicker::clamped(const NSDate& date) const {
    NSDate result = date;
    if (maximum_ && result > *maximum_) result = *maximum_;
    if (minimum_ && result < *minimum_) result = *minimum_;  // the minimum wins when the limits cross
    return result;
}

void UIDatePicker::setDate(const NSDate& date, bool /*animated*/) { date_ = clamped(date); }

void UIDatePicker::setMinimumDate(std::optional<NSDate> date) {
    minimum_ = date;
    date_ = clamped(date_);
}

void UIDatePicker::setMaximumDate(std::optional<NSDate> date) {
    maximum_ = date;
    date_ = clamped(date_);
}

bool UIDatePicker::spinToDate(const NSDate& date) {
    NSDate next = clamped(date);
    // Compared after clamping, so spinning past the maximum while already on it counts as no
    // change and sends nothing.
    if (next == date_) return false;
    date_ = next;
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}
