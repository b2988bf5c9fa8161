#include "uikit/RefreshStateHeader.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace {
Ref<UILabel> makeRefreshLabel() {
    auto label = New<UILabel>();
    label->setFont(UIFont::boldSystemFontOfSize(14));
    label->setTextColor(UIColor::colorWithRed(0.4, 0.4, 0.4, 1));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(UIColor::clearColor());
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return label;
}

constexpr double kRefreshSecondsADay = 86400;

// The device zone's day number (days since 1970-01-01 there) and the
// seconds into that day of a time. Worked out from the zone's offset: a date
// formatter loads the calendar's data, a cost the first list's refresh would
// add to the start.
struct RefreshLocalTime {
    double day;
    double secondsIntoDay;
};
RefreshLocalTime refreshLocalTime(double seconds) {
    const NSDate date = NSDate::dateWithTimeIntervalSince1970(seconds);
    const double local = seconds + NSTimeZone::defaultTimeZone().secondsFromGMTForDate(date);
    const double day = std::floor(local / kRefreshSecondsADay);
    return {day, local - day * kRefreshSecondsADay};
}

std::chrono::year_month_day refreshCivilDate(double day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{static_cast<int>(day)}}};
}
}  // namespace

void RefreshStateHeader::prepare() {
    RefreshHeader::prepare();
    stateLabel_ = makeRefreshLabel();
    addSubview(stateLabel_);
    lastUpdatedTimeLabel_ = makeRefreshLabel();
    addSubview(lastUpdatedTimeLabel_);
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
    showLastUpdatedTime();
}

void RefreshStateHeader::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    stateLabel_->setText(titleForState(this->state()));
}

std::string RefreshStateHeader::titleForState(RefreshState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::string() : it->second;
}

void RefreshStateHeader::setState(RefreshState state) {
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshHeader::setState(state);
    if (this->state() != state) return;  // the refreshing block already ended it
    stateLabel_->setText(titleForState(state));
    if (state == RefreshState::Idle && old == RefreshState::Refreshing) {
        // The device's clock, not the machine's: the same clock as every other time the app shows.
        lastUpdatedTime_ = NSDate::now().timeIntervalSince1970();
    }
    showLastUpdatedTime();
}

void RefreshStateHeader::showLastUpdatedTime() {
    if (lastUpdatedTime_ <= 0) {
        lastUpdatedTimeLabel_->setText("最后更新：无记录");
        return;
    }
    // In the device's time zone and against the device's today, both read at
    // each call: "今天" only for a refresh of the day it is now shown on, the
    // month and day for another day of this year, the whole date before.
    const RefreshLocalTime updated = refreshLocalTime(lastUpdatedTime_);
    const double today = refreshLocalTime(NSDate::now().timeIntervalSince1970()).day;
    const int minutes = static_cast<int>(updated.secondsIntoDay / 60);
    char text[48];
    if (updated.day == today) {
        std::snprintf(text, sizeof text, "今天 %02d:%02d", minutes / 60, minutes % 60);
    } else {
        const auto date = refreshCivilDate(updated.day);
        const unsigned month = static_cast<unsigned>(date.month());
        const unsigned dayOfMonth = static_cast<unsigned>(date.day());
        if (date.year() == refreshCivilDate(today).year()) {
            std::snprintf(text, sizeof text, "%02u-%02u %02d:%02d", month, dayOfMonth, minutes / 60, minutes % 60);
        } else {
            std::snprintf(text, sizeof text, "%d-%02u-%02u %02d:%02d", static_cast<int>(date.year()), month,
                          dayOfMonth, minutes / 60, minutes % 60);
        }
    }
    const std::string shown = std::string("最后更新：") + text;
    if (lastUpdatedTimeLabel_->text() != shown) lastUpdatedTimeLabel_->setText(shown);
}

void RefreshStateHeader::scrollViewContentOffsetDidChange(UIScrollView& scrollView) {
    RefreshHeader::scrollViewContentOffsetDidChange(scrollView);
    // The day may have turned since the text was made: it is made again
    // whenever the header is in view.
    if (scrollView.contentOffset().y < -scrollView.contentInset().top) showLastUpdatedTime();
}

void RefreshStateHeader::placeSubviews() {
    RefreshHeader::placeSubviews();
    const CGRect b = bounds();
    if (lastUpdatedTimeLabel_->isHidden()) {
        stateLabel_->setFrame(b);
    } else {
        const CGFloat half = b.height() * 0.5;
        stateLabel_->setFrame(CGRect{0, 0, b.width(), half});
        lastUpdatedTimeLabel_->setFrame(CGRect{0, half, b.width(), b.height() - half});
    }
}
