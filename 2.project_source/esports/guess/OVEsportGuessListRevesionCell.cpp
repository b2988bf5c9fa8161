/*
 * Shows one match in a list row: a team at each side and, in the middle, a status pill or the
 * score, a time line and the league name. setupLayout builds the views once and must run before
 * setInfoWithMatch, whose layout helpers use raw members. The match state (0 open for guessing, 1
 * being played, 2 finished) selects the middle part, the wording of the time and which video
 * address counts. The kept match then serves the tap handlers, which reach the host only through
 * callbacks.
 */
#include "esports/guess/OVEsportGuessListRevesionCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/guess/OVGuessHeaderView.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "network/NetworkClock.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// The chain setters style the label and hand it back, so the calls nest from the inside out: size,
// colour, alignment.
Ref<UILabel> revesionCellLabel(double size, const char* colour) {
    using namespace UILabel_ChainSetters;
    return textAlign(titleColor(fontSize(New<UILabel>(), size), colour), NSTextAlignment::Center);
}

Ref<UIImageView> revesionCellLogo() {
    auto logo = New<UIImageView>();
    logo->setContentMode(UIViewContentMode::ScaleAspectFit);
    logo->setUserInteractionEnabled(false);
    return logo;
}

Ref<UILabel> revesionCellScore() {
    auto label = New<UILabel>();
    label->setFont(UIFont::fontWithName("Helvetica-Bold", 20));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    return label;
}
}  // namespace

// A fixed height whatever the match, null included; the offsets in setupLayout are chosen within
// these 90 points.
double OVEsportGuessListRevesionCell::cellHeightWithInfo(const Ref<OVEsportMatchModel>&) { return 90; }

// The getters in the list create the views. scoreView() also makes the dot and both scores, and
// watchView() the time and its icon, so those never appear in the list, yet the constraints below
// may use their raw members.
void OVEsportGuessListRevesionCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    contentView()->setBackgroundColor(UIColor::whiteColor());
    hidenBottomLine(false);
    const auto& content = contentView();
    content->addSubview(bgView());
    for (const auto& view : std::initializer_list<Ref<UIView>>{leftTeamIcon(), rightTeamIcon(), leftTeamName(),
                                                               rightTeamName(), statusLabel(), scoreView(),
                                                               watchView(), game()}) {
        bgView_->addSubview(view);
    }
    // Leaves the lowest point of the cell uncovered by the card.
    makeConstraints(bgView_, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{0, 0, 1, 0}); });
    makeConstraints(leftTeamIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(20);
        make.top().equalTo(13);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(rightTeamIcon_, [&](ConstraintMaker& make) {
        make.right().equalTo(-20);
        make.top().equalTo(13);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(leftTeamName_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(leftTeamIcon_);
        make.top().equalTo(leftTeamIcon_->layoutBottom()).offset(5);
    });
    makeConstraints(rightTeamName_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(rightTeamIcon_);
        make.top().equalTo(rightTeamIcon_->layoutBottom()).offset(5);
    });
    makeConstraints(statusLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(bgView_);
        make.top().equalTo(leftTeamIcon_);
        make.size().equalTo(CGSize{60, 20});
    });
    // Shares the pill's top and height, since setInfoWithMatch shows only one of the two for a
    // known state.
    makeConstraints(scoreView_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(bgView_);
        make.top().equalTo(leftTeamIcon_);
        make.size().equalTo(CGSize{100, 20});
    });
    // The dot is the fixed centre; each score sits 20 points off its side, so a longer number
    // grows outward.
    makeConstraints(scoreDot_, [&](ConstraintMaker& make) {
        make.center().equalTo(scoreView_);
        make.size().equalTo(CGSize{2.5, 9});
    });
    makeConstraints(score1Lab_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(scoreView_);
        make.right().equalTo(scoreDot_->layoutLeft()).offset(-20);
    });
    makeConstraints(score2Lab_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(scoreView_);
        make.left().equalTo(scoreDot_->layoutRight()).offset(20);
    });
    // Places the watch row before the time label is tied to it. With the pill from 13 to 33
    // points, the row spans 36 to 56.
    placeWatchView(true);
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) { make.center().equalTo(watchView_); });
    makeConstraints(watchImg_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(timeLabel_);
        make.right().equalTo(timeLabel_->layoutLeft()).offset(-2);
        make.size().equalTo(CGSize{12, 10});
    });
    makeConstraints(game_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(bgView_);
        make.top().equalTo(timeLabel_->layoutBottom()).offset(3);
        // The two limits keep a long league name between the team names instead of running over
        // them.
        make.left().greaterThanOrEqualTo(leftTeamName_->layoutRight());
        make.right().lessThanOrEqualTo(rightTeamName_->layoutLeft());
    });
    // Remakes the time label's constraints for the state without an icon, so a new cell starts
    // with the text centred.
    isNeedToShowVideoInfo(false);
}

const Ref<UIView>& OVEsportGuessListRevesionCell::bgView() {
    if (!bgView_) {
        bgView_ = New<UIView>();
        bgView_->setBackgroundColor(UIColor::whiteColor());
    }
    return bgView_;
}

const Ref<UIImageView>& OVEsportGuessListRevesionCell::leftTeamIcon() {
    if (!leftTeamIcon_) leftTeamIcon_ = revesionCellLogo();
    return leftTeamIcon_;
}

const Ref<UIImageView>& OVEsportGuessListRevesionCell::rightTeamIcon() {
    if (!rightTeamIcon_) rightTeamIcon_ = revesionCellLogo();
    return rightTeamIcon_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::leftTeamName() {
    if (!leftTeamName_) leftTeamName_ = revesionCellLabel(13, "0x333333");
    return leftTeamName_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::rightTeamName() {
    if (!rightTeamName_) rightTeamName_ = revesionCellLabel(13, "0x333333");
    return rightTeamName_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::game() {
    if (!game_) {
        game_ = revesionCellLabel(13, "0x999999");
        // Labels ignore touches by default, so the recognizer below would never fire without this.
        game_->setUserInteractionEnabled(true);
        game_->setAccessibilityLabel("联赛");  // the league's name may not have come yet
        // Weak, because the cell owns the label that keeps this closure.
        Weak<OVEsportGuessListRevesionCell> weak = weakSelf<OVEsportGuessListRevesionCell>();
        game_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapGameAction();
        }));
    }
    return game_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::statusLabel() {
    if (!statusLabel_) {
        statusLabel_ = revesionCellLabel(12, "0xffffff");
        statusLabel_->layer()->setCornerRadius(10);
        statusLabel_->setClipsToBounds(true);
    }
    return statusLabel_;
}

const Ref<UIView>& OVEsportGuessListRevesionCell::scoreView() {
    if (!scoreView_) {
        scoreView_ = New<UIView>();
        scoreView_->setBackgroundColor(UIColor::clearColor());
        // The parts go in through their getters, so asking for the score view alone already gives
        // a complete one.
        scoreView_->addSubview(scoreDot());
        scoreView_->addSubview(score1Lab());
        scoreView_->addSubview(score2Lab());
    }
    return scoreView_;
}

const Ref<UIImageView>& OVEsportGuessListRevesionCell::scoreDot() {
    if (!scoreDot_) scoreDot_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_schedule_score_dot_gray"));
    return scoreDot_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::score1Lab() {
    if (!score1Lab_) score1Lab_ = revesionCellScore();
    return score1Lab_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::score2Lab() {
    if (!score2Lab_) score2Lab_ = revesionCellScore();
    return score2Lab_;
}

const Ref<UIView>& OVEsportGuessListRevesionCell::watchView() {
    if (!watchView_) {
        watchView_ = New<UIView>();
        watchView_->setBackgroundColor(UIColor::clearColor());
        // Touches on the row are not taken by it and go to the view beneath.
        watchView_->setUserInteractionEnabled(false);
        watchView_->addSubview(timeLabel());
        watchView_->addSubview(watchImg());
    }
    return watchView_;
}

const Ref<UILabel>& OVEsportGuessListRevesionCell::timeLabel() {
    if (!timeLabel_) timeLabel_ = revesionCellLabel(12, "0x999999");
    return timeLabel_;
}

const Ref<UIImageView>& OVEsportGuessListRevesionCell::watchImg() {
    if (!watchImg_) watchImg_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_new-play_gray"));
    return watchImg_;
}

// Hangs the watch row under the pill or under the score view. Both have the same top and height,
// so the row lands at the same place either way; if one of them is resized, the choice starts to
// matter. It reads raw members and so needs setupLayout to have run.
void OVEsportGuessListRevesionCell::placeWatchView(bool underPill) {
    remakeConstraints(watchView(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(bgView_);
        make.top().equalTo((underPill ? statusLabel_ : scoreView_)->layoutBottom()).offset(3);
        make.size().equalTo(CGSize{100, 20});
    });
}

// Shows or hides the play icon and shifts the time text to suit. With the icon, the text moves 12
// points right of the centre to make room; the icon is tied to the text's left edge and moves
// along by itself. The constraints are remade, since two different centres at once would conflict.
void OVEsportGuessListRevesionCell::isNeedToShowVideoInfo(bool show) {
    watchImg()->setHidden(!show);
    watchView()->setUserInteractionEnabled(false);
    remakeConstraints(timeLabel(), [&](ConstraintMaker& make) {
        make.centerY().equalTo(watchView_);
        make.centerX().equalTo(watchView_).offset(show ? 12 : 0);
    });
}

// Refills the cell and can be called repeatedly as rows are reused. The match is stored before the
// null test, so after a null one each tap handler finds nothing to act on.
void OVEsportGuessListRevesionCell::setInfoWithMatch(const Ref<OVEsportMatchModel>& match) {
    using UIColor_HexString::colorWithHexString;
    match_ = match;
    if (!match) return;
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    // A missing team still sets an empty address and name, which replaces what an earlier match
    // left in the cell.
    UIImageView_WebCache::setImageWithURL(leftTeamIcon(), match->leftTeam ? match->leftTeam->logo : "", placeholder);
    UIImageView_WebCache::setImageWithURL(rightTeamIcon(), match->rightTeam ? match->rightTeam->logo : "",
                                          placeholder);
    leftTeamName()->setText(match->leftTeam ? match->leftTeam->name : "");
    rightTeamName()->setText(match->rightTeam ? match->rightTeam->name : "");
    game()->setText(match->game ? match->game->name : "");
    // A missing, unreadable or zero start time counts as not set, and the time line is then blank
    // in every state.
    const bool noStart = OVEsportMatchModel::unixSeconds(match->startTime).value_or(0) == 0;
    timeLabel()->setText(noStart ? std::string() : guessTimeWithMatchStartTime(*match));
    // Each known state sets the visibility of pill, score and icon in full, because a reused cell
    // may come from any other state. Only a finished match shows scores; the icon needs a live
    // address in state 1 and a recorded one in state 2.
    switch (match->state) {
        case 0:
            statusLabel()->setHidden(false);
            statusLabel_->setText("竞猜中");
            statusLabel_->setBackgroundColor(colorWithHexString("0x2c7413"));
            scoreView()->setHidden(true);
            placeWatchView(true);
            isNeedToShowVideoInfo(false);
            break;
        case 1:
            statusLabel()->setHidden(false);
            statusLabel_->setText("比赛中");
            statusLabel_->setBackgroundColor(colorWithHexString("0x1f3249"));
            scoreView()->setHidden(true);
            placeWatchView(false);
            isNeedToShowVideoInfo(!match->liveURL.empty());
            break;
        case 2:
            statusLabel()->setHidden(true);
            scoreView()->setHidden(false);
            score1Lab()->setText(std::to_string(match->leftTeamScore));
            score2Lab()->setText(std::to_string(match->rightTeamScore));
            placeWatchView(false);
            isNeedToShowVideoInfo(!match->videoURL.empty());
            break;
        default:
            break;
    }
    // Built from the labels rather than the model, so a missing team simply reads as an empty
    // name. Both labels exist by now, as their getters ran above.
    setAccessibilityLabel(leftTeamName_->text() + " VS " + rightTeamName_->text());
}

// Supplies the shared network clock's time; the wording itself is left to guessTimeText.
std::string OVEsportGuessListRevesionCell::guessTimeWithMatchStartTime(const OVEsportMatchModel& match) const {
    return guessTimeText(match, NetworkClock::shared()->now());
}

// Turns the distance between now and the match into words, using only its largest unit, except
// that hours come with minutes. The current time is a parameter in seconds, on the same scale as
// the match times, so the result depends on nothing but the arguments and can be tried with fixed
// values.
std::string OVEsportGuessListRevesionCell::guessTimeText(const OVEsportMatchModel& match, double now) {
    // The time the text counts from or to; a missing or unreadable one gives no text.
    const auto since = OVEsportMatchModel::unixSeconds(match.state == 2 ? match.endTime : match.startTime);
    if (!since) return {};
    const double time = static_cast<double>(*since);
    double x = 0;
    switch (match.state) {
        // The subtraction is turned round by state so that x is positive when the match lies on
        // the expected side: ahead for state 0, behind for 1 and 2.
        case 0: x = time - now; break;
        case 1:
        case 2: x = now - time; break;
        default: return {};
    }
    // A start already passed in state 0, or a time still ahead in states 1 and 2, gives no text.
    if (x <= 0) return {};
    const auto seconds = static_cast<std::int64_t>(x);
    // Whole units, rounded down. 7500 seconds give 0 days, 2 hours and 125 % 60 = 5 minutes, which
    // reads "2小时5分钟后" before a match. 93784 seconds give 1 day, 2 hours and 3 minutes, but only
    // the day is shown.
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
    struct Texts {
        const char *week, *days, *hoursMinutes, *minutes, *soon;
    };
    // One row per state, in the order 0, 1, 2; the rows must keep that order because the state is
    // the index.
    static const Texts kTexts[] = {
        {"一周后", "%zd天后", "%zd小时%zd分钟后", "%zd分钟后", "即将开始!"},
        {"已开赛一周", "已开赛%zd天", "已开赛%zd小时%zd分钟", "已开赛%zd分钟", "已开赛"},
        {"一周前", "%zd天前", "%zd小时%zd分钟前", "%zd分钟前", "刚刚结束"},
    };
    // The index stays within the table because the switch above has already returned for any other
    // state.
    const Texts& t = kTexts[match.state];
    // Tested from the largest unit down, so each later line can rely on the larger ones being
    // zero. From 604800 seconds, seven full days, the text no longer counts; below 60 seconds the
    // last one applies.
    if (days >= 7) return t.week;
    if (days >= 1) return format(t.days, days);
    if (hours >= 1) return format(t.hoursMinutes, hours, minutes);
    if (minutes >= 1) return format(t.minutes, minutes);
    return t.soon;
}

void OVEsportGuessListRevesionCell::tapGameAction() {
    // Needs a match, its league and a callback; if one is missing, the tap does nothing.
    if (match_ && match_->game && jumpToGameBlock) jumpToGameBlock(match_->game);
}

void OVEsportGuessListRevesionCell::leftTeamIconTap() {
    // Only a positive team id is passed on, so a team without one opens no page.
    if (match_ && match_->leftTeam && match_->leftTeam->uid > 0 && jumpToTeamHome) jumpToTeamHome(match_->leftTeam->uid);
}

void OVEsportGuessListRevesionCell::rightTeamIconTap() {
    // Same conditions as for the left team.
    if (match_ && match_->rightTeam && match_->rightTeam->uid > 0 && jumpToTeamHome) {
        jumpToTeamHome(match_->rightTeam->uid);
    }
}

// Hands the host an address to play, or tells the player why there is none: not started yet, no
// live stream, or no recording. Without a callback it returns first, so the notices do not appear
// either.
void OVEsportGuessListRevesionCell::watchVideoAction() {
    if (!match_ || !watchVideoBlock) return;
    switch (match_->state) {
        case 0:
            OVHudUtil::alert(format("直播将于%@开始", OVGuessHeaderView::matchTimeText(match_->startTime)));
            break;
        case 1:
            // The same test that decides on the play icon in setInfoWithMatch, so the notice is
            // for matches shown without one.
            if (!match_->liveURL.empty()) {
                watchVideoBlock(match_->liveURL);
            } else {
                OVHudUtil::alert("暂无直播~");
            }
            break;
        case 2:
            if (!match_->videoURL.empty()) {
                watchVideoBlock(match_->videoURL);
            } else {
                OVHudUtil::alert("暂无视频~");
            }
            break;
        default:
            break;
    }
}
