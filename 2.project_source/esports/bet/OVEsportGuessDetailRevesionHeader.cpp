/*
 * Builds and drives the header of a bet's detail: title, state badge, teams, odds or score,
 * support split and the countdown to the start. didInit creates the views once;
 * displayInfoWithBetInfo then swaps in a bet, resets the countdown and refreshes each part. While
 * the match state is 0, a timer calls updateTime, which works out the time left, sets the text and
 * picks the next tick. Reaching the start is reported to the weak delegate, as are taps. The
 * display and tap methods share bet_, which may be null.
 */
#include "esports/bet/OVEsportGuessDetailRevesionHeader.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeaderDelegate.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "network/NetworkClock.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVPercentView.h"

namespace {
constexpr double kRevesionHeaderDay = 86400;
constexpr double kRevesionHeaderHour = 3600;

Ref<UIColor> revesionHex(const char* hex, float alpha = 1) { return UIColor_HexString::colorWithHexString(hex, alpha); }

Ref<UILabel> revesionLabel(CGFloat size, const Ref<UIColor>& color, NSTextAlignment alignment) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}
}  // namespace

OVEsportGuessDetailRevesionHeader::OVEsportGuessDetailRevesionHeader() = default;

// The observer is registered under the raw this pointer, so it has to be removed before the object
// goes. The timer is only held weakly here and would otherwise go on until its next tick found the
// header gone.
OVEsportGuessDetailRevesionHeader::~OVEsportGuessDetailRevesionHeader() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (auto timer = timer_.lock()) timer->invalidate();
}

void OVEsportGuessDetailRevesionHeader::didInit() {
    OVView::didInit();
    setBackgroundColor(revesionHex("0x1b2838"));
    buildViews();
    // A corrected network clock moves the start: count again at once.
    const Weak<OVEsportGuessDetailRevesionHeader> weak = weakSelf<OVEsportGuessDetailRevesionHeader>();
    NSNotificationCenter::defaultCenter().addObserver(this, kNetworkClockOffsetDidChangeNotification,
                                                      [weak](const NSNotification&) {
                                                          auto self = weak.lock();
                                                          // active_ is true from fireTimer until the next
                                                          // validateTimer. Without this test a clock change
                                                          // could bring the time label back for a match whose
                                                          // state is no longer 0.
                                                          if (self && self->active_) self->updateTime();
                                                      });
}

// Views are created in the order in which they depend on each other, since constraints refer to
// earlier views. The header owns the controls, so their handlers hold it weakly to avoid a cycle.
void OVEsportGuessDetailRevesionHeader::buildViews() {
    auto self = selfRef<UIView>();
    const Weak<OVEsportGuessDetailRevesionHeader> weak = weakSelf<OVEsportGuessDetailRevesionHeader>();
    bgView_ = New<UIImageView>();
    bgView_->setBackgroundColor(revesionHex("0x1b2838"));
    // As in UIKit, an image view ignores touches unless told otherwise, and everything in the
    // header sits inside this one. Without this line no button or tap gesture below it would
    // react.
    bgView_->setUserInteractionEnabled(true);
    addSubview(bgView_);
    auto bg = std::static_pointer_cast<UIView>(bgView_);
    makeConstraints(bg, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(self);
        make.top().equalTo(self->layoutTop()).offset(22);
    });

    // This container holds what a hot bet does not show: teams, odds, bet buttons, watch button
    // and split bar. Title, badge, back button and the two text lines go straight into bgView_ and
    // stay visible when it is hidden. It fills the whole background and is added first, so the
    // back button lies above it and still gets its taps.
    middleSubView_ = New<UIView>();
    bg->addSubview(middleSubView_);
    auto middle = middleSubView_;
    makeConstraints(middle, [&](ConstraintMaker& make) { make.edges().equalTo(bg); });

    backBtn_ = New<UIButton>();
    backBtn_->setImage(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"), UIControlStateNormal);
    backBtn_->setAccessibilityLabel("返回");
    backBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto header = weak.lock()) header->customBack();
    }, UIControlEventTouchUpInside);
    bg->addSubview(backBtn_);
    auto back = backBtn_;
    makeConstraints(back, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{40, 40});
        make.left().equalTo(bg->layoutLeft()).offset(10);
        make.top().equalTo(bg->layoutTop());
    });

    gameLabel_ = revesionLabel(14, revesionHex("0xffffff"), NSTextAlignment::Center);
    bg->addSubview(gameLabel_);
    auto game = gameLabel_;
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    makeConstraints(game, [&](ConstraintMaker& make) {
        // Centred while it fits; a longer title moves left of the centre and
        // takes all the width between the back button and the badge, which
        // keeps it whole rather than cut to a centred share of that width.
        make.centerX().equalTo(bg->layoutCenterX()).priorityMedium();
        make.left().greaterThanOrEqualTo(back->layoutRight());
        make.centerY().equalTo(back->layoutCenterY());
    });
    statusImg_ = New<UIImageView>();
    bg->addSubview(statusImg_);
    makeConstraints(statusImg_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{54, 15});
        make.left().equalTo(game->layoutRight()).offset(5);
        make.centerY().equalTo(game->layoutCenterY());
        // The title gives way (cut) only where the badge would leave the screen.
        make.right().lessThanOrEqualTo(bg->layoutRight()).offset(-10);
    });

    percentView_ = New<OVPercentView>(CGRect{0, 0, screenWidth, 8});
    percentView_->setBackgroundColor(revesionHex("0x36a6fa"));
    percentView_->setForegroundColor(revesionHex("0xDC143C"));
    middle->addSubview(percentView_);
    auto percent = std::static_pointer_cast<UIView>(percentView_);
    makeConstraints(percent, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(middle);
        make.height().equalTo(4);
    });

    totalInfo_ = revesionLabel(11, revesionHex("0xcea56f"), NSTextAlignment::Center);
    bg->addSubview(totalInfo_);
    timeLabel_ = revesionLabel(12, revesionHex("0xffffff", 0.5), NSTextAlignment::Center);
    bg->addSubview(timeLabel_);
    // Gives both labels a first layout, so they are placed even before a bet is shown. It needs
    // bgView_, totalInfo_ and timeLabel_ to exist already.
    placeCountdown(false);

    // The two teams.
    auto makeIcon = [&](bool left) {
        auto icon = New<UIImageView>();
        icon->setContentMode(UIViewContentMode::ScaleAspectFit);
        icon->setClipsToBounds(true);
        icon->setUserInteractionEnabled(true);
        icon->setAccessibilityLabel(left ? "左方战队" : "右方战队");
        // The tap comes long after this function has returned, so the handler copies the side and
        // the weak reference instead of capturing them by reference like the layout blocks.
        icon->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left](UIGestureRecognizer&) {
            auto header = weak.lock();
            if (!header) return;
            if (left) {
                header->leftTeamIconTap();
            } else {
                header->rightTeamIconTap();
            }
        }));
        middle->addSubview(icon);
        makeConstraints(icon, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{65, 36});
            make.top().equalTo(middle->layoutTop()).offset(35);
            if (left) {
                make.left().equalTo(middle->layoutLeft()).offset(20);
            } else {
                make.right().equalTo(middle->layoutRight()).offset(-20);
            }
        });
        return icon;
    };
    leftTeamIcon_ = makeIcon(true);
    rightTeamIcon_ = makeIcon(false);
    leftTeamName_ = revesionLabel(13, revesionHex("0xffffff"), NSTextAlignment::Right);
    rightTeamName_ = revesionLabel(13, revesionHex("0xffffff"), NSTextAlignment::Left);
    leftOdd_ = revesionLabel(12, revesionHex("0xffffff"), NSTextAlignment::Right);
    rightOdd_ = revesionLabel(12, revesionHex("0xffffff"), NSTextAlignment::Left);
    for (const auto& label : {leftTeamName_, rightTeamName_, leftOdd_, rightOdd_}) middle->addSubview(label);
    auto leftIcon = leftTeamIcon_;
    auto rightIcon = rightTeamIcon_;
    auto leftName = leftTeamName_;
    auto rightName = rightTeamName_;
    // The name runs from the icon to 5 before the centre and is right-aligned, so both names meet
    // at the middle line. On a width of 375 the icon takes 20 to 85 and the left name 86 to 182.5.
    makeConstraints(leftName, [&](ConstraintMaker& make) {
        make.top().equalTo(leftIcon->layoutTop());
        make.left().equalTo(leftIcon->layoutRight()).offset(1);
        make.right().equalTo(middle->layoutCenterX()).offset(-5);
    });
    makeConstraints(rightName, [&](ConstraintMaker& make) {
        make.top().equalTo(rightIcon->layoutTop());
        make.right().equalTo(rightIcon->layoutLeft()).offset(-1);
        make.left().equalTo(middle->layoutCenterX()).offset(5);
    });
    auto leftOdd = leftOdd_;
    makeConstraints(leftOdd, [&](ConstraintMaker& make) {
        make.top().equalTo(leftName->layoutBottom()).offset(5);
        make.right().equalTo(leftName->layoutRight());
    });
    makeConstraints(rightOdd_, [&](ConstraintMaker& make) {
        make.top().equalTo(rightName->layoutBottom()).offset(5);
        make.left().equalTo(rightName->layoutLeft());
    });
    middleView_ = New<UIView>();
    middleView_->setBackgroundColor(revesionHex("0xffffff", 0.6));
    middle->addSubview(middleView_);
    // The divider is tied to the name's top and the odds' bottom instead of a fixed height, so it
    // grows when showOddsOrScore puts the larger score font into the odds label.
    makeConstraints(middleView_, [&](ConstraintMaker& make) {
        make.width().equalTo(1);
        make.centerX().equalTo(middle->layoutCenterX());
        make.top().equalTo(leftName->layoutTop());
        make.bottom().equalTo(leftOdd->layoutBottom());
    });

    auto makeBet = [&](bool left) {
        auto button = New<UIButton>();
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setTitle("竞猜", UIControlStateNormal);
        button->setTitleColor(revesionHex("0xcea56f"), UIControlStateNormal);
        button->setBackgroundColor(UIColor::clearColor());
        button->layer()->setCornerRadius(2);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(revesionHex("0xcea56f"));
        button->setClipsToBounds(true);
        button->addTarget(weak, [weak, left](UIControl&, UIEvent*) {
            auto header = weak.lock();
            if (!header) return;
            if (left) {
                header->leftBetClick();
            } else {
                header->rightBetClick();
            }
        }, UIControlEventTouchUpInside);
        middle->addSubview(button);
        auto icon = left ? leftIcon : rightIcon;
        // Measured from the top of the container, the icon ends at 35 + 36 = 71, the button runs
        // from 83 to 106 and the share label starts at 116.
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{52, 23});
            make.centerX().equalTo(icon->layoutCenterX());
            make.top().equalTo(icon->layoutBottom()).offset(12);
        });
        auto people = revesionLabel(13, revesionHex("0xcea56f"), NSTextAlignment::Center);
        middle->addSubview(people);
        // The label hangs on the button. Hiding the button for a started match does not remove it
        // from the layout, so the label keeps its place; removing the button instead would leave
        // it without an anchor.
        makeConstraints(people, [&](ConstraintMaker& make) {
            make.centerX().equalTo(button->layoutCenterX());
            make.top().equalTo(button->layoutBottom()).offset(10);
        });
        (left ? leftPeople_ : rightPeople_) = people;
        return button;
    };
    leftBet_ = makeBet(true);
    rightBet_ = makeBet(false);

    watchView_ = New<UIView>();
    watchView_->layer()->setCornerRadius(10);
    watchView_->setClipsToBounds(true);
    watchView_->setBackgroundColor(revesionHex("0xffffff", 0.2));
    watchView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto header = weak.lock()) header->watchVideoAction();
    }));
    middle->addSubview(watchView_);
    auto watch = watchView_;
    auto rightBet = rightBet_;
    makeConstraints(watch, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{90, 20});
        make.centerX().equalTo(middle->layoutCenterX());
        // Lined up with the bet buttons, which keep their position while hidden, so the watch
        // button sits at the same height in every match state.
        make.centerY().equalTo(rightBet->layoutCenterY());
    });
    watchImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_new_play_white"));
    watch->addSubview(watchImg_);
    auto playIcon = watchImg_;
    // An offset of 5 centres the icon of height 10 in the 20-high pill. Icon, divider and gaps use
    // 10 + 12 + 3 + 1 + 5 = 31 of the 90 points of width, which leaves 59 for the text.
    makeConstraints(playIcon, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{12, 10});
        make.left().equalTo(watch->layoutLeft()).offset(10);
        make.top().equalTo(watch->layoutTop()).offset(5);
    });
    watchMiddl_ = New<UIView>();
    watchMiddl_->setBackgroundColor(revesionHex("0x000000", 0.3));
    watch->addSubview(watchMiddl_);
    auto divider = watchMiddl_;
    makeConstraints(divider, [&](ConstraintMaker& make) {
        make.width().equalTo(1);
        make.top().bottom().equalTo(watch);
        make.left().equalTo(playIcon->layoutRight()).offset(3);
    });
    watchLabel_ = revesionLabel(12, revesionHex("0xffffff"), NSTextAlignment::Left);
    watchLabel_->setText("观看直播");
    watch->addSubview(watchLabel_);
    makeConstraints(watchLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(divider->layoutRight()).offset(5);
        make.centerY().equalTo(watch->layoutCenterY());
    });
}

// A missing bet or match counts as state 0, the same as a match that has not started. The callers
// therefore take the countdown branch, where the missing start time hides the label.
std::int64_t OVEsportGuessDetailRevesionHeader::matchState() const {
    return bet_ && bet_->match ? bet_->match->state : 0;
}

double OVEsportGuessDetailRevesionHeader::startSeconds() const {
    // An unreadable start is a missing one: no countdown towards a made-up time.
    return bet_ && bet_->match ? static_cast<double>(OVEsportMatchModel::unixSeconds(bet_->match->startTime).value_or(0))
                               : 0;
}

// Called for every display, because one header can switch between the two layouts. The constraints
// are remade, not added to, since those of the other layout would contradict the new ones. The
// total line is placed first and the countdown hangs on it in both layouts.
void OVEsportGuessDetailRevesionHeader::placeCountdown(bool isHot) {
    const Ref<UIView> bg = bgView_;
    const Ref<UIView> total = totalInfo_;
    remakeConstraints(total, [&](ConstraintMaker& make) {
        make.bottom().equalTo(bg->layoutBottom()).offset(-9);
        if (isHot) {
            // Centred while the countdown after it fits, else moved left.
            make.centerX().equalTo(bg->layoutCenterX()).priorityLow();
            make.left().greaterThanOrEqualTo(bg->layoutLeft()).offset(10);
        } else {
            make.centerX().equalTo(bg->layoutCenterX());
        }
    });
    remakeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        if (isHot) {
            // The short panel of a hot bet has no line of its own for the
            // countdown above the participation line: the title is there.
            make.centerY().equalTo(total->layoutCenterY());
            make.left().equalTo(total->layoutRight()).offset(10);
            make.right().lessThanOrEqualTo(bg->layoutRight()).offset(-10);
        } else {
            make.centerX().equalTo(bg->layoutCenterX());
            make.bottom().equalTo(total->layoutTop()).offset(-10);
        }
    });
}

// bet_ is replaced first because the helpers called below read it and not the argument. Texts and
// images are set even when a team or match is missing, so nothing of the previous bet stays on
// screen.
void OVEsportGuessDetailRevesionHeader::displayInfoWithBetInfo(const Ref<OVEsportBetModel>& bet, bool isHot) {
    bet_ = bet;
    middleSubView_->setHidden(isHot);
    placeCountdown(isHot);
    const OVEsportMatchModel* match = bet ? bet->match.get() : nullptr;
    if (isHot) {
        gameLabel_->setText(bet ? bet->name : "");
    } else {
        const std::string gameName = match && match->game ? match->game->name : "";
        // Missing parts become empty but the joining space stays: a game "A" without a short name
        // gives "A ".
        gameLabel_->setText(gameName + " " + (bet && bet->shortName ? *bet->shortName : ""));
    }
    const Ref<UIImage> placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    const auto leftTeam = match ? match->leftTeam : nullptr;
    const auto rightTeam = match ? match->rightTeam : nullptr;
    UIImageView_WebCache::setImageWithURL(leftTeamIcon_, leftTeam ? leftTeam->logo : "", placeholder);
    UIImageView_WebCache::setImageWithURL(rightTeamIcon_, rightTeam ? rightTeam->logo : "", placeholder);
    leftTeamName_->setText(leftTeam ? leftTeam->name : "");
    rightTeamName_->setText(rightTeam ? rightTeam->name : "");

    // The old countdown is stopped and its flags are cleared before fireTimer, which calls
    // updateTime at once. If counting_ were still true from the previous bet, a new bet whose
    // start is long past would be reported as just started.
    validateTimer();
    counting_ = false;
    startReported_ = false;
    if (matchState() != 0) {
        timeLabel_->setHidden(true);
    } else {
        // The label is shown before fireTimer, because updateTime may hide it again when the start
        // has already passed.
        timeLabel_->setHidden(false);
        fireTimer();
    }
    showSplit();
    if (isHot && bet) {
        std::int64_t people = 0;
        // The sum covers all options, not just the two sides, and a null entry adds nothing.
        for (const auto& option : bet->betOptions) people += option ? option->people : 0;
        totalInfo_->setText(::format("竞猜参与人次%lld,总投资%lld", static_cast<long long>(people),
                                        static_cast<long long>(bet->totalIn)));
    } else {
        totalInfo_->setText("");
    }
    showOddsOrScore();
    showStateAndWatch(isHot);
}

// Gives the left side's share for the bar, held between 5 and 95 so that both colours stay
// visible. 30 against 10 gives 75, 1 against 99 gives 5 instead of 1, and no supporters at all
// give 50. The counts are converted before they are added, so the sum is made in double.
double OVEsportGuessDetailRevesionHeader::splitPercentage(std::int64_t left, std::int64_t right) {
    const double total = static_cast<double>(left) + static_cast<double>(right);
    if (total <= 0) return 50;
    return std::clamp(static_cast<double>(left) / total * 100, 5.0, 95.0);
}

void OVEsportGuessDetailRevesionHeader::showSplit() {
    // The conditional yields a temporary vector, a copy of the options or an empty one, and the
    // const reference keeps it alive until the method ends.
    const auto& options = bet_ ? bet_->betOptions : std::vector<Ref<OVEsportBetOptionModel>>{};
    const std::int64_t left = options.size() >= 2 && options[0] ? options[0]->people : 0;
    const std::int64_t right = options.size() >= 2 && options[1] ? options[1]->people : 0;
    const bool shown = options.size() >= 2 && left + right > 0;
    leftPeople_->setHidden(!shown);
    rightPeople_->setHidden(!shown);
    if (shown) {
        // The labels print the true share while the bar uses the limited one: 1 against 99 reads
        // "1%" and "99%" with the bar at 5. The division is reached only with a sum above 0.
        const double total = static_cast<double>(left + right);
        leftPeople_->setText(::format("%.0f%%", static_cast<double>(left) / total * 100));
        rightPeople_->setText(::format("%.0f%%", static_cast<double>(right) / total * 100));
    }
    percentView_->setPercentage(shown ? splitPercentage(left, right) : 50, true);
}

// leftOdd_ and rightOdd_ serve two purposes: scores once the match state is not 0, odds before
// that. Each branch sets every property that the other one changes, because the same labels and
// buttons are reused when another bet is displayed. A property added to one branch needs its
// counterpart in the other.
void OVEsportGuessDetailRevesionHeader::showOddsOrScore() {
    const OVEsportMatchModel* match = bet_ ? bet_->match.get() : nullptr;
    if (matchState() != 0 && match) {
        leftBet_->setHidden(true);
        rightBet_->setHidden(true);
        const auto scoreFont = UIFont::fontWithName("Helvetica-Bold", 25);
        leftOdd_->setFont(scoreFont);
        rightOdd_->setFont(scoreFont);
        // The labels may still hold the two-coloured odds text of an earlier display, so it is
        // cleared before the plain score is set.
        leftOdd_->setAttributedText(nullptr);
        rightOdd_->setAttributedText(nullptr);
        leftOdd_->setText(std::to_string(match->leftTeamScore));
        rightOdd_->setText(std::to_string(match->rightTeamScore));
        const char* higher = "0xd82a0f";
        const char* lower = "0x36a6fa";
        const char* tie = "0x7f7f7f";
        const bool even = match->leftTeamScore == match->rightTeamScore;
        const bool leftAhead = match->leftTeamScore > match->rightTeamScore;
        leftOdd_->setTextColor(revesionHex(even ? tie : (leftAhead ? higher : lower)));
        rightOdd_->setTextColor(revesionHex(even ? tie : (leftAhead ? lower : higher)));
        leftPeople_->setTextColor(revesionHex("0xffffff"));
        rightPeople_->setTextColor(revesionHex("0xffffff"));
        for (const auto& button : {leftBet_, rightBet_}) {
            button->setEnabled(true);
            button->setTitleColor(revesionHex("0xffffff", 0.6), UIControlStateNormal);
            button->layer()->setBorderColor(revesionHex("0xffffff", 0.6));
        }
        return;
    }
    // Undoes what the score branch left behind: hidden buttons, pale borders and white share
    // labels. The label fonts need no reset, since the odds text brings its own.
    for (const auto& button : {leftBet_, rightBet_}) {
        button->setHidden(false);
        button->setEnabled(true);
        button->setTitleColor(revesionHex("0xcea56f"), UIControlStateNormal);
        button->layer()->setBorderColor(revesionHex("0xcea56f"));
    }
    leftPeople_->setTextColor(revesionHex("0xcea56f"));
    rightPeople_->setTextColor(revesionHex("0xcea56f"));
    const auto& options = bet_ ? bet_->betOptions : std::vector<Ref<OVEsportBetOptionModel>>{};
    const float leftOdds = !options.empty() && options[0] ? options[0]->odds : 0;
    const float rightOdds = options.size() >= 2 && options[1] ? options[1]->odds : 0;
    // The higher odds are green and the lower red: 1.85 against 2.10 makes the left red and the
    // right green. The comparison is strict, so equal odds also come out red on the left and green
    // on the right.
    const bool leftHigher = leftOdds > rightOdds;
    const auto green = revesionHex("0x4ba255");
    const auto red = revesionHex("0xd82a0f");
    const auto grey = revesionHex("0x999999");
    // Fonts, colours and strings are matched by index, so the three lists must keep the same
    // order. The right side is mirrored, "2.10 赔率" against "赔率 1.85", which puts both numbers next
    // to the centre line.
    const std::vector<Ref<UIFont>> leftFonts{UIFont::systemFontOfSize(9), UIFont::systemFontOfSize(12)};
    const std::vector<Ref<UIFont>> rightFonts{UIFont::systemFontOfSize(12), UIFont::systemFontOfSize(9)};
    const std::vector<Ref<UIColor>> leftColors{grey, leftHigher ? green : red};
    const std::vector<Ref<UIColor>> rightColors{leftHigher ? red : green, grey};
    leftOdd_->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        std::vector<std::string>{"赔率 ", ::format("%.2f", static_cast<double>(leftOdds))}, leftFonts, leftColors));
    rightOdd_->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        std::vector<std::string>{::format("%.2f", static_cast<double>(rightOdds)), " 赔率"}, rightFonts, rightColors));
}

// A hot bet takes its badge from the status of the bet, any other from the state of the match. The
// hot branch can leave the watch button alone because its container is hidden then.
void OVEsportGuessDetailRevesionHeader::showStateAndWatch(bool isHot) {
    if (isHot) {
        const std::int64_t status = bet_ ? bet_->status : 0;
        const char* badge = status == 0    ? "match_guess_New_State_noStart"
                            : status == -1 ? "match_guess_New_State_inguess"
                                           : "match_guess_New_State_Over@2x";
        statusImg_->setImage(UIImage_Orvyn::ovImageNamed(badge));
        return;
    }
    const OVEsportMatchModel* match = bet_ ? bet_->match.get() : nullptr;
    switch (matchState()) {
        case 0:
            watchView_->setHidden(true);
            statusImg_->setImage(UIImage_Orvyn::ovImageNamed("match_guess_New_State_inguess"));
            break;
        case 1:
            // Without a match or an address to play there is nothing to open, so the button is
            // hidden; the next case does the same for the recording.
            watchView_->setHidden(!match || match->liveURL.empty());
            watchLabel_->setText("观看直播");
            statusImg_->setImage(UIImage_Orvyn::ovImageNamed("match_guess_New_State_inmatch"));
            break;
        case 2:
            watchView_->setHidden(!match || match->videoURL.empty());
            watchLabel_->setText("观看视频");
            statusImg_->setImage(UIImage_Orvyn::ovImageNamed("match_guess_New_State_Over@2x"));
            break;
        // A state other than 0, 1 or 2 leaves the badge and the watch button as the last display
        // set them.
        default:
            break;
    }
}

// Works out, from the seconds left, the text to show and how long that text stays right. It
// touches no member, so the result depends on the argument alone. For 3725.4 seconds it gives "01
// : 02 : 05" and a next change in about 0.4 seconds.
OVEsportGuessDetailRevesionHeader::Countdown OVEsportGuessDetailRevesionHeader::countdownFor(double seconds) {
    Countdown c;
    if (seconds < 0) {
        c.phase = Countdown::Phase::Past;
        return c;
    }
    const auto days = static_cast<std::int64_t>(seconds / kRevesionHeaderDay);
    if (days == 0) {
        const auto hours = static_cast<std::int64_t>(seconds / kRevesionHeaderHour);
        const auto minutes = static_cast<std::int64_t>((seconds - static_cast<double>(hours) * kRevesionHeaderHour) / 60);
        const auto secs = static_cast<std::int64_t>(seconds - static_cast<double>(hours) * kRevesionHeaderHour -
                                                    static_cast<double>(minutes) * 60);
        // The parts are cut to whole numbers, so the last fraction of a second counts as the
        // start: 0.7 seconds left gives Start, while anything below 0 was already taken as Past.
        if (hours == 0 && minutes == 0 && secs == 0) {
            c.phase = Countdown::Phase::Start;
            return c;
        }
        c.phase = Countdown::Phase::Seconds;
        c.interval = 1;
        c.text = ::format("%02lld : %02lld : %02lld", static_cast<long long>(hours), static_cast<long long>(minutes),
                             static_cast<long long>(secs));
        // The shown second changes when the fraction runs out. With exactly 5 seconds left the
        // fraction is 0, and a wait of 0 would make the timer fire again at once, so a full second
        // is used.
        c.nextChange = seconds - std::floor(seconds);
        if (c.nextChange <= 0) c.nextChange = 1;
        return c;
    }
    // The day count is cut, not rounded: 7.9 days still reads "7天后", and the week text begins at 8
    // full days.
    if (days <= 7) {
        c.phase = Countdown::Phase::Days;
        c.interval = kRevesionHeaderHour;
        c.text = ::format("%lld天后", static_cast<long long>(days));
        // The text changes when the day count drops: tick then, not an hour late.
        c.nextChange = std::min(kRevesionHeaderHour, seconds - static_cast<double>(days) * kRevesionHeaderDay);
        // On an exact day boundary the remainder is 0 and the count has not dropped yet, so the
        // next look is one second later.
        if (c.nextChange <= 0) c.nextChange = 1;
        return c;
    }
    c.phase = Countdown::Phase::Week;
    c.text = "一周后";
    return c;
}

// active_ has to be set before updateTime, which otherwise shows the text but sets up no tick. The
// timer starts with the interval used last; updateTime replaces it at once if the new bet needs
// another.
void OVEsportGuessDetailRevesionHeader::fireTimer() {
    active_ = true;
    if (!timer_.lock()) startTimer(timerInterval_);
    updateTime();
}

// Stops the countdown altogether. Clearing active_ also makes the clock observer ignore changes
// until fireTimer runs again.
void OVEsportGuessDetailRevesionHeader::validateTimer() {
    active_ = false;
    if (auto timer = timer_.lock()) timer->invalidate();
    timer_.reset();
}

// The previous timer is invalidated first, so that two never call updateTime side by side. The run
// loop keeps a scheduled timer alive, which is why timer_ can be weak.
void OVEsportGuessDetailRevesionHeader::startTimer(double interval) {
    if (auto timer = timer_.lock()) timer->invalidate();
    const Weak<OVEsportGuessDetailRevesionHeader> weak = weakSelf<OVEsportGuessDetailRevesionHeader>();
    // The timer holds the header weakly: a header that went away stops it.
    auto timer = NSTimer::scheduledTimer(interval, true, [weak](NSTimer& fired) {
        if (auto header = weak.lock()) {
            header->updateTime();
        } else {
            fired.invalidate();
        }
    });
    timer_ = timer;
}

// The time left is worked out afresh from the network clock on each call, not counted down, so
// late or skipped ticks cause no drift.
void OVEsportGuessDetailRevesionHeader::updateTime() {
    const double left = startSeconds() - NetworkClock::shared()->now();
    const Countdown c = countdownFor(left);
    // Unlike validateTimer this leaves active_ set. If a clock correction moves the start back
    // into the future, the observer calls updateTime again and the countdown resumes with a new
    // timer.
    auto stopCounting = [this] {
        if (auto timer = timer_.lock()) timer->invalidate();
        timer_.reset();
    };
    switch (c.phase) {
        case Countdown::Phase::Past:
        case Countdown::Phase::Start: {
            timeLabel_->setText("");
            timeLabel_->setHidden(true);
            stopCounting();
            // A start already past at display is not news; one the countdown
            // was running towards is, even when its last tick came late.
            const bool report = !startReported_ && (c.phase == Countdown::Phase::Start || counting_);
            counting_ = false;
            if (report) {
                // Set before the call because the delegate may respond with
                // displayInfoWithBetInfo, which resets the flag for the bet it shows; setting it
                // afterwards would overwrite that reset.
                startReported_ = true;
                auto delegate = delegate_.lock();
                if (delegate) delegate->guessDetailRevesionHeaderMatchDidStart(*this);
            }
            return;
        }
        case Countdown::Phase::Week:
            counting_ = true;
            // The week text needs no ticks, so no timer is kept. The label changes with the next
            // display or clock correction.
            stopCounting();
            timeLabel_->setHidden(false);
            timeLabel_->setText(c.text);
            return;
        case Countdown::Phase::Seconds:
        case Countdown::Phase::Days: {
            counting_ = true;
            timerInterval_ = c.interval;
            timeLabel_->setHidden(false);
            timeLabel_->setText(c.text);
            // Without an active countdown the text is still brought up to date, but no timer is
            // created.
            if (!active_) return;
            auto timer = timer_.lock();
            // The interval of an existing timer cannot be changed, so moving from hourly ticks to
            // ticks each second takes a new timer. The strong reference is fetched again because
            // the old one points to the timer just invalidated.
            if (!timer || timer->timeInterval() != c.interval) {
                startTimer(c.interval);
                timer = timer_.lock();
            }
            // The interval alone would tick at a fixed distance from the timer's creation; moving
            // the fire date puts the tick where the text changes. nextChange is a duration, so it
            // can be added to the run loop's time although it was derived from the network clock.
            timer->setFireDate(RunLoop::main().now() + c.nextChange);
            return;
        }
    }
}

void OVEsportGuessDetailRevesionHeader::leftBetClick() {
    // The left side needs one option and the right side two, matching the index each reads below.
    // This check comes before the state check, so a bet without options gives no alert either.
    if (!bet_ || bet_->betOptions.empty()) return;
    if (matchState() != 0) {
        OVHudUtil::alert("竞猜已结束");
        return;
    }
    if (auto delegate = delegate_.lock()) {
        delegate->guessDetailRevesionHeaderDidTapForLeftBet(*this, bet_->betOptions[0], bet_);
    }
}

void OVEsportGuessDetailRevesionHeader::rightBetClick() {
    if (!bet_ || bet_->betOptions.size() < 2) return;
    // The buttons are hidden once the state is not 0, but the state is checked again here so that
    // no bet is passed on for a started match, however the method is called.
    if (matchState() != 0) {
        OVHudUtil::alert("竞猜已结束");
        return;
    }
    if (auto delegate = delegate_.lock()) {
        delegate->guessDetailRevesionHeaderDidTapForRightBet(*this, bet_->betOptions[1], bet_);
    }
}

void OVEsportGuessDetailRevesionHeader::leftTeamIconTap() {
    auto delegate = delegate_.lock();
    const auto* match = bet_ ? bet_->match.get() : nullptr;
    // The delegate is told of the tap even when the team is unknown; it then gets 0 as the id and
    // has to handle that. The right side works the same way.
    if (delegate) delegate->guessDetailRevesionHeaderDidTapForLeftTeam(*this, match && match->leftTeam ? match->leftTeam->uid : 0);
}

void OVEsportGuessDetailRevesionHeader::rightTeamIconTap() {
    auto delegate = delegate_.lock();
    const auto* match = bet_ ? bet_->match.get() : nullptr;
    if (delegate) {
        delegate->guessDetailRevesionHeaderDidTapForRightTeam(*this, match && match->rightTeam ? match->rightTeam->uid : 0);
    }
}

// The rule helpers return a text to show when playing is not possible, and get url to fill in. Any
// text ends the tap with an alert; only an empty one lets the address go to the delegate. States 0
// and 1 use the live rule, state 2 the one for recordings.
void OVEsportGuessDetailRevesionHeader::watchVideoAction() {
    const auto* match = bet_ ? bet_->match.get() : nullptr;
    std::string url;
    std::string alert;
    switch (matchState()) {
        case 0:
            alert = OVMatchScheduleRules::liveTapAlert(match, &url);
            break;
        case 1:
            alert = OVMatchScheduleRules::liveTapAlert(match, &url);
            break;
        case 2:
            alert = OVMatchScheduleRules::videoTapAlert(match, &url);
            break;
        default:
            break;
    }
    if (!alert.empty()) {
        OVHudUtil::alert(alert);
        return;
    }
    if (auto delegate = delegate_.lock()) delegate->guessDetailRevesionHeaderDidTapForVideo(*this, url);
}

void OVEsportGuessDetailRevesionHeader::customBack() {
    if (auto delegate = delegate_.lock()) delegate->guessDetailRevesionHeaderDidTapForCustomBack(*this);
}
