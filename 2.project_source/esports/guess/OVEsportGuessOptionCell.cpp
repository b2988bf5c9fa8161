/*
 * Shows one bet of a match with its odds, name pill, countdown text and victory mark, and keeps
 * the countdown moving. setupLayout makes and constrains the views first, because
 * displayInfoWithBetModel later adjusts those same constraints. For a match in state 0 the display
 * call starts the timer and fires it at once, and updateTime then picks the text, the next period
 * or the stop. A correction of the network clock goes through the same step, so display, tick and
 * correction share match_, timerInterval_ and sawStartAhead_. The victory mark depends on the
 * bet's status and not on the countdown.
 */
#include "esports/guess/OVEsportGuessOptionCell.h"

#include <cmath>

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "foundation/StringFormat.h"
#include "network/NetworkClock.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace {
Ref<UILabel> optionCellLabel(double size, const char* colour) {
    using namespace UILabel_ChainSetters;
    return textAlign(titleColor(fontSize(New<UILabel>(), size), colour), NSTextAlignment::Center);
}

constexpr const char* kOptionCellOddsGreen = "0x44831F";
constexpr const char* kOptionCellOddsCrimson = "0xDC143C";
constexpr const char* kOptionCellEnded = "已结束";
constexpr double kOptionCellDaySeconds = 86400;

}  // namespace

OVEsportGuessOptionCell::~OVEsportGuessOptionCell() {
    // The repeating timer is scheduled outside the cell, so it is invalidated here. The observer
    // is removed only when timer() has added it.
    if (timer_) timer_->invalidate();
    if (observingClock_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

void OVEsportGuessOptionCell::setupLayout() {
    using UIColor_HexString::colorWithHexString;
    hidenBottomLine(false);
    setBottomLineColor(colorWithHexString("0x999999"));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    const auto& content = contentView();
    content->setBackgroundColor(colorWithHexString("0xe2e2e2"));
    // The getters make the views while this list is built, so the constraints below can use the
    // fields directly. The views also have to be in the content view before they are constrained
    // against it.
    for (const auto& view : std::initializer_list<Ref<UIView>>{leftOdd(), leftDes(), rightOdd(), rightDes(), betName(),
                                                               timeLabel(), indicator(), tipView()}) {
        content->addSubview(view);
    }
    makeConstraints(leftOdd_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content->layoutLeft()).offset(45);
        make.centerY().equalTo(content).offset(-10);
    });
    makeConstraints(leftDes_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(leftOdd_);
        make.top().equalTo(leftOdd_->layoutBottom()).offset(3);
    });
    makeConstraints(rightOdd_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content->layoutRight()).offset(-45);
        make.centerY().equalTo(content).offset(-10);
    });
    makeConstraints(rightDes_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(rightOdd_);
        make.top().equalTo(rightOdd_->layoutBottom()).offset(3);
    });
    makeConstraints(betName_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.centerY().equalTo(leftOdd_).offset(2);
        make.height().equalTo(20);
        // Only a starting width: displayInfoWithBetModel updates this very constraint to fit the
        // short name.
        make.width().equalTo(20);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.top().equalTo(betName_->layoutBottom()).offset(3);
    });
    makeConstraints(indicator_, [&](ConstraintMaker& make) {
        make.right().equalTo(content).offset(-5);
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{18, 15});
    });
    // The mark starts hidden and without position constraints. It gets them once a side has won.
    placeVictoryMark(-1);
}

const Ref<UILabel>& OVEsportGuessOptionCell::leftOdd() {
    if (!leftOdd_) leftOdd_ = optionCellLabel(12, kOptionCellOddsGreen);
    return leftOdd_;
}

const Ref<UILabel>& OVEsportGuessOptionCell::leftDes() {
    if (!leftDes_) {
        leftDes_ = optionCellLabel(12, "0x333333");
        leftDes_->setText("赔率");
    }
    return leftDes_;
}

const Ref<UILabel>& OVEsportGuessOptionCell::rightOdd() {
    if (!rightOdd_) rightOdd_ = optionCellLabel(12, kOptionCellOddsGreen);
    return rightOdd_;
}

const Ref<UILabel>& OVEsportGuessOptionCell::rightDes() {
    if (!rightDes_) {
        rightDes_ = optionCellLabel(12, "0x333333");
        rightDes_->setText("赔率");
    }
    return rightDes_;
}

const Ref<UILabel>& OVEsportGuessOptionCell::betName() {
    if (!betName_) {
        betName_ = optionCellLabel(12, "0xffffff");
        betName_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x448d2b"));
        // Half of the fixed height of 20, which gives the pill its round ends.
        betName_->layer()->setCornerRadius(10);
        betName_->layer()->setBorderWidth(1);
        betName_->setClipsToBounds(true);
    }
    return betName_;
}

const Ref<UILabel>& OVEsportGuessOptionCell::timeLabel() {
    if (!timeLabel_) timeLabel_ = optionCellLabel(11, "0x000000");
    return timeLabel_;
}

const Ref<UIImageView>& OVEsportGuessOptionCell::indicator() {
    if (!indicator_) {
        indicator_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_indicatorArrow"));
        indicator_->setContentMode(UIViewContentMode::Center);
    }
    return indicator_;
}

const Ref<UIImageView>& OVEsportGuessOptionCell::tipView() {
    if (!tipView_) tipView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_vicotory"));
    return tipView_;
}

// Takes -1 for no mark, 0 for left and another value for right. The side is placed against
// leftDes_ or rightDes_, so setupLayout must have made them before.
void OVEsportGuessOptionCell::placeVictoryMark(int side) {
    victorySide_ = side;
    tipView()->setHidden(side < 0);
    if (side < 0) return;
    // Remade rather than added to: a reused row may still hold the constraint of the other side,
    // and both together would tie the mark to two places.
    remakeConstraints(tipView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(contentView());
        if (side == 0) {
            make.left().equalTo(leftDes_->layoutRight()).offset(15);
        } else {
            make.right().equalTo(rightDes_->layoutLeft()).offset(-15);
        }
    });
}

void OVEsportGuessOptionCell::displayInfoWithBetModel(const Ref<OVEsportBetModel>& bet,
                                                      const Ref<OVEsportMatchModel>& match) {
    using UIColor_HexString::colorWithHexString;
    // Showing the same bet and match again keeps the flag, so a reload between two ticks does not
    // lose the pending start report. Another bet or match must not inherit it.
    if (bet != bet_ || match != match_) sawStartAhead_ = false;
    bet_ = bet;
    match_ = match;
    if (!bet || !match) return;
    const auto& options = bet->betOptions;
    if (options.size() >= 2 && options[0] && options[1]) {
        leftOdd()->setText(format("%.2f", options[0]->odds));
        rightOdd()->setText(format("%.2f", options[1]->odds));
        // The higher odds are green and the lower crimson: 1.85 against 2.10 gives crimson left
        // and green right. Equal odds count as left not higher, so left is crimson. The comparison
        // uses the raw values, not the two decimals shown.
        const bool leftHigher = options[0]->odds > options[1]->odds;
        leftOdd_->setTextColor(colorWithHexString(leftHigher ? kOptionCellOddsGreen : kOptionCellOddsCrimson));
        rightOdd_->setTextColor(colorWithHexString(leftHigher ? kOptionCellOddsCrimson : kOptionCellOddsGreen));
    } else {
        leftOdd()->setText("");
        rightOdd()->setText("");
    }
    const std::string shortName = bet->shortName.value_or("");
    if (!shortName.empty()) {
        const auto size = NSString_OVUtil::sizeWithFontByWidth(shortName, UIFont::systemFontOfSize(12),
                                                               UIScreen::mainScreen()->bounds().size.width / 2);
        // The extra 20 leaves 10 on both sides of the text, the size of the rounded ends: a name
        // 34 wide gives a pill 54 wide.
        updateConstraints(betName(), [&](ConstraintMaker& make) { make.width().equalTo(size.width + 20); });
    }
    betName()->setText(shortName);
    if (match->state == 0) {
        timeLabel()->setText("");
        // Firing fills the label now instead of after a first period, which may still be the 3600
        // seconds of the row's previous match. The step can also call matchDidStart, before the
        // rest of this method has run.
        timer()->fire();
        betName_->setBackgroundColor(colorWithHexString("0x2c7413"));
    } else {
        // A begun or finished match has no countdown, so a timer left from the row's previous
        // match must end here, or its next tick would go on working on this one.
        stopTimer();
        betName_->setBackgroundColor(match->state == 1 ? colorWithHexString("0x1f3249") : UIColor::clearColor());
        timeLabel()->setText(kOptionCellEnded);
    }
    const bool finished = match->state == 2;
    betName_->setTextColor(colorWithHexString(finished ? "0x000000" : "0xffffff"));
    betName_->layer()->setBorderColor(finished ? colorWithHexString("0x999999") : UIColor::clearColor());
    betName_->layer()->setBorderWidth(1);
    int side = -1;
    // Left is tested first, so it gets the mark if both options are marked correct. An unsettled
    // bet keeps -1, which also clears the mark of a reused row.
    if (bet->status == OVEsportBetModel::kStatusEnded) {
        // A mark only beside an option the server marked correct.
        if (!options.empty() && options[0] && options[0]->isCorrect) {
            side = 0;
        } else if (options.size() >= 2 && options[1] && options[1]->isCorrect) {
            side = 1;
        }
    }
    placeVictoryMark(side);
}

void OVEsportGuessOptionCell::animationWithType(unsigned type) {
    if (type == kAnimationFadeIn) {
        auto fade = CABasicAnimation::animationWithKeyPath("opacity");
        fade->setFromValue(0.0);
        fade->setToValue(1.0);
        fade->setDuration(0.8);
        fade->setFillMode(kCAFillModeBackwards);
        // Dropping a fade still in progress makes the new one start from 0. The layer's own
        // opacity is not changed, so the row rests at that value after the 0.8 seconds. Types
        // other than the two constants do nothing.
        layer()->removeAnimationForKey("fade");
        layer()->addAnimation(fade, "fade");
    } else if (type == kAnimationRemove) {
        layer()->removeAllAnimations();
    }
}

Ref<NSTimer> OVEsportGuessOptionCell::timer() {
    if (!timer_) {
        // A weak reference, so that the scheduled timer does not keep the cell alive and the
        // destructor can run.
        Weak<OVEsportGuessOptionCell> weak = weakSelf<OVEsportGuessOptionCell>();
        timer_ = NSTimer::scheduledTimer(timerInterval_, true, [weak](NSTimer&) {
            if (auto self = weak.lock()) self->updateTime();
        });
    }
    // Added once and kept when the timer stops: a stopped row relies on this notice to count
    // again.
    if (!observingClock_) {
        observingClock_ = true;
        Weak<OVEsportGuessOptionCell> weak = weakSelf<OVEsportGuessOptionCell>();
        NSNotificationCenter::defaultCenter().addObserver(this, kNetworkClockOffsetDidChangeNotification,
                                                          [weak](const NSNotification&) {
                                                              if (auto self = weak.lock()) self->clockCorrected();
                                                          });
    }
    return timer_;
}

void OVEsportGuessOptionCell::stopTimer() {
    if (timer_) timer_->invalidate();
    // Clearing the field lets timer() schedule a new one, since an invalidated timer cannot be
    // restarted. Callers that fire through timer() hold their own reference, so the timer outlives
    // this reset during its own step.
    timer_ = nullptr;
}

void OVEsportGuessOptionCell::clockCorrected() {
    // A row that stopped at "一周后" counts again when the start comes nearer.
    if (match_ && match_->state == 0) timer()->fire();
}

// One step compares the start with the network clock and picks from the nearest case that fits:
// passed, eight days or more, whole days, hours to seconds, last second. Changing the period here
// also sets it for the next timer made.
void OVEsportGuessOptionCell::updateTime() {
    if (!match_) return;
    // An unreadable start is a missing one: the row shows the match as begun.
    const auto start = OVEsportMatchModel::unixSeconds(match_->startTime).value_or(0);
    const double a = static_cast<double>(start) - NetworkClock::shared()->now();
    const auto reachStart = [this] {
        timeLabel()->setText(kOptionCellEnded);
        stopTimer();
        // The flag is copied and cleared before the callback, so later steps past the start stay
        // silent until one sees the start ahead again. A match first shown after its start is
        // therefore never reported.
        const bool report = sawStartAhead_;
        sawStartAhead_ = false;
        if (report && matchDidStart) matchDidStart();
    };
    if (a < 0) {
        // A tick that came late still reports the start it missed, once.
        reachStart();
        return;
    }
    const auto seconds = static_cast<std::int64_t>(std::floor(a));
    // Whole days, rounded down: 100000 seconds is 1 day, and 691199 seconds is still 7.
    const std::int64_t days = seconds / static_cast<std::int64_t>(kOptionCellDaySeconds);
    if (days >= 8) {
        // The text would not change for a long time, so no timer runs. A new display or a clock
        // correction starts the next step.
        stopTimer();
        timeLabel()->setText("一周后");
        return;
    }
    if (days >= 1) {
        sawStartAhead_ = true;
        // Hourly is enough for a text in days. With 88200 seconds left the row reads "1天后"; the
        // next tick finds 84600, shows "23 : 30 : 00" and moves to one second.
        timerInterval_ = 3600;
        if (timer_) timer_->setTimeInterval(timerInterval_);
        timeLabel()->setText(format("%zd天后", days));
        return;
    }
    // The parts of what is left: 3725 seconds gives 1 hour, 2 minutes and 5 seconds, shown as "01
    // : 02 : 05".
    const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    if (hours >= 1 || minutes >= 1 || rest >= 1) {
        sawStartAhead_ = true;
        timerInterval_ = 1;
        if (timer_) timer_->setTimeInterval(timerInterval_);
        timeLabel()->setText(format("%02zd : %02zd : %02zd", hours, minutes, rest));
        return;
    }
    // Within the last second: the start itself.
    sawStartAhead_ = true;
    // With the flag just set, this reports even for a row first shown within this last second.
    reachStart();
}
