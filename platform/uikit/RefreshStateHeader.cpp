#include "uikit/RefreshStateHeader.h"

#include <cmath>
#include <cstdio>

#include "foundation/NSDate.h"
#include "foundation/NSTimeZone.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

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
        showLastUpdatedTime();
    }
}

void RefreshStateHeader::showLastUpdatedTime() {
    if (lastUpdatedTime_ <= 0) {
        lastUpdatedTimeLabel_->setText("最后更新：无记录");
        return;
    }
    // In the device's time zone, read at each call. Worked out from the
    // zone's offset: a date formatter loads the calendar's data, a cost the
    // first list's refresh would add to the start.
    const NSDate updated = NSDate::dateWithTimeIntervalSince1970(lastUpdatedTime_);
    const double local = lastUpdatedTime_ + NSTimeZone::defaultTimeZone().secondsFromGMTForDate(updated);
    constexpr double kRefreshMinutesADay = 24 * 60;
    const double minuteOfDay = std::fmod(std::floor(local / 60), kRefreshMinutesADay);
    const int minutes = static_cast<int>(minuteOfDay < 0 ? minuteOfDay + kRefreshMinutesADay : minuteOfDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    lastUpdatedTimeLabel_->setText(std::string("最后更新：今天 ") + text);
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
