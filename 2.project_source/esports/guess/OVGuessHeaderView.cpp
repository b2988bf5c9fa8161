/*
 * Draws the card of one match, with both teams, league, schedule, start time, video button,
 * reminder bell and fold arrow, and passes taps on to its owner. setupLayout builds the views
 * once, and setMatch then stores the match and rewrites what the card shows from it. The tap
 * handlers read that stored match again and call the matching callback if one is set, so the card
 * opens no page itself. The bell's picture comes from the locally stored reminders, looked up by
 * match and user.
 */
#include "esports/guess/OVGuessHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "hud/OVHudUtil.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
Ref<UILabel> headerViewLabel(double size, const char* colour) {
    using namespace UILabel_ChainSetters;
    return textAlign(titleColor(fontSize(New<UILabel>(), size), colour), NSTextAlignment::Center);
}

constexpr const char* kHeaderRemindOn = "match_guess_remind";
constexpr const char* kHeaderRemindOff = "match_guess_remind_notStart";

// Image views and labels ignore touches by default, so interaction is turned on first. The
// recognizer belongs to a view that the cell owns, so it holds the cell weakly; a strong reference
// would form a cycle and keep both alive.
template <class V, class Action>
void headerViewTappable(const Ref<V>& view, Weak<OVGuessHeaderView> weak, Action action) {
    view->setUserInteractionEnabled(true);
    view->addGestureRecognizer(New<UITapGestureRecognizer>([weak, action](UIGestureRecognizer&) {
        if (auto self = weak.lock()) ((*self).*action)();
    }));
}
}  // namespace

// Fixed, whatever is passed in, and tied to the offsets in setupLayout. Less the top gap of 10 the
// card is 148 high: logos from 45 to 81, the video button from 87 to 112, the arrow from 127 to
// 136. A change here moves the parts hung from the bottom towards or away from those hung from the
// top.
double OVGuessHeaderView::getHeight(const Ref<NSObject>&) { return 158; }

std::string OVGuessHeaderView::matchTimeText(const std::string& startTime) {
    const auto seconds = OVEsportMatchModel::unixSeconds(startTime).value_or(0);
    // A missing, unreadable or zero start gives an empty text instead of a moment at the epoch.
    if (seconds < 1) return {};
    auto formatter = New<NSDateFormatter>();
    // Month, day and time without a year, in the device's time zone as none is set: 86400 gives
    // "01月02日 00:00" on a device set to UTC.
    formatter->setDateFormat("MM月dd日 HH:mm");
    return formatter->stringFromDate(NSDate::dateWithTimeIntervalSince1970(static_cast<double>(seconds)));
}

void OVGuessHeaderView::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    contentView()->setBackgroundColor(UIColor::clearColor());
    const auto& content = contentView();
    content->addSubview(backView());
    // The getters make the views as the list is built, so the fields used below are set. The order
    // is also the stacking order: the win badges come after the logos and lie over them.
    for (const auto& view : std::initializer_list<Ref<UIView>>{
             leftTeamIcon(), leftTeamName(), rightTeamIcon(), rightTeamName(), game(), schedule(), watchVideo(),
             indicator(), bottomLine(), matchTime(), leftWinIcon(), rightWinIcon(), remindView()}) {
        backView_->addSubview(view);
    }
    // A gap of 10 above and none below, so the card touches the row that follows it.
    makeConstraints(backView_, [&](ConstraintMaker& make) { make.edges().equalTo(UIEdgeInsets{10, 5, 0, 5}); });
    makeConstraints(leftTeamIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(30);
        make.top().equalTo(45);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(rightTeamIcon_, [&](ConstraintMaker& make) {
        make.right().equalTo(-30);
        make.top().equalTo(45);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(watchVideo_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.bottom().equalTo(backView_).offset(-36);
        make.size().equalTo(CGSize{100, 25});
    });
    // The names are centred on the video button's line. A hidden button keeps its place in the
    // layout, so they stay put when there is nothing to watch.
    makeConstraints(leftTeamName_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(leftTeamIcon_);
        make.centerY().equalTo(watchVideo_);
    });
    makeConstraints(rightTeamName_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(rightTeamIcon_);
        make.centerY().equalTo(watchVideo_);
    });
    makeConstraints(game_, [&](ConstraintMaker& make) {
        make.top().equalTo(15);
        make.centerX().equalTo(backView_);
        // With the limit on the other side this keeps a long league name 10 inside the card, while
        // a short one stays centred.
        make.left().greaterThanOrEqualTo(10);
        make.right().lessThanOrEqualTo(-10);
    });
    makeConstraints(schedule_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.top().equalTo(leftTeamIcon_).offset(2);
        // The schedule and the time below it may only fill the space between the logos, so long
        // texts do not run over them.
        make.left().greaterThanOrEqualTo(leftTeamIcon_->layoutRight());
        make.right().lessThanOrEqualTo(rightTeamIcon_->layoutLeft());
    });
    makeConstraints(matchTime_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.top().equalTo(schedule_->layoutBottom()).offset(2);
        make.left().greaterThanOrEqualTo(leftTeamIcon_->layoutRight());
        make.right().lessThanOrEqualTo(rightTeamIcon_->layoutLeft());
    });
    makeConstraints(indicator_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(backView_);
        make.bottom().equalTo(backView_).offset(-12);
        make.size().equalTo(CGSize{16, 9});
    });
    makeConstraints(leftWinIcon_, [&](ConstraintMaker& make) {
        make.top().equalTo(leftTeamIcon_).offset(-12);
        // The badge overlaps the inner top corner of its logo: the logo spans 30 to 95 from the
        // left, the badge 80 to 112 and starts 12 higher. The right badge mirrors this.
        make.left().equalTo(leftTeamIcon_->layoutRight()).offset(-15);
        make.size().equalTo(CGSize{32, 32});
    });
    makeConstraints(rightWinIcon_, [&](ConstraintMaker& make) {
        make.top().equalTo(rightTeamIcon_).offset(-12);
        make.right().equalTo(rightTeamIcon_->layoutLeft()).offset(15);
        make.size().equalTo(CGSize{32, 32});
    });
    makeConstraints(remindView_, [&](ConstraintMaker& make) {
        make.top().right().equalTo(backView_);
        make.size().equalTo(CGSize{40, 40});
    });
    makeConstraints(bottomLine_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(backView_);
        make.height().equalTo(0.5);
    });
}

const Ref<UIView>& OVGuessHeaderView::backView() {
    if (!backView_) {
        backView_ = New<UIView>();
        backView_->setBackgroundColor(UIColor::whiteColor());
    }
    return backView_;
}

const Ref<UIImageView>& OVGuessHeaderView::leftTeamIcon() {
    if (!leftTeamIcon_) {
        leftTeamIcon_ = New<UIImageView>();
        // Set up inside the getter, so the recognizer is added once however often the card is
        // shown.
        headerViewTappable(leftTeamIcon_, weakSelf<OVGuessHeaderView>(), &OVGuessHeaderView::leftTeamIconTap);
    }
    return leftTeamIcon_;
}

const Ref<UIImageView>& OVGuessHeaderView::rightTeamIcon() {
    if (!rightTeamIcon_) {
        rightTeamIcon_ = New<UIImageView>();
        headerViewTappable(rightTeamIcon_, weakSelf<OVGuessHeaderView>(), &OVGuessHeaderView::rightTeamIconTap);
    }
    return rightTeamIcon_;
}

const Ref<UILabel>& OVGuessHeaderView::leftTeamName() {
    if (!leftTeamName_) leftTeamName_ = headerViewLabel(13, "0x333333");
    return leftTeamName_;
}

const Ref<UILabel>& OVGuessHeaderView::rightTeamName() {
    if (!rightTeamName_) rightTeamName_ = headerViewLabel(13, "0x333333");
    return rightTeamName_;
}

const Ref<UILabel>& OVGuessHeaderView::game() {
    if (!game_) {
        game_ = headerViewLabel(16, "0xff5b0a");
        headerViewTappable(game_, weakSelf<OVGuessHeaderView>(), &OVGuessHeaderView::tapGameAction);
        game_->setAccessibilityLabel("联赛");  // the league's name may not have come yet
    }
    return game_;
}

const Ref<UILabel>& OVGuessHeaderView::schedule() {
    if (!schedule_) schedule_ = headerViewLabel(13, "0x333333");
    return schedule_;
}

const Ref<UILabel>& OVGuessHeaderView::matchTime() {
    if (!matchTime_) matchTime_ = headerViewLabel(12, "0x999999");
    return matchTime_;
}

const Ref<UIButton>& OVGuessHeaderView::watchVideo() {
    if (!watchVideo_) {
        watchVideo_ = New<UIButton>();
        watchVideo_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("match_guess_watch"), UIControlStateNormal);
        watchVideo_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        watchVideo_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        // Weak both as target and in the handler, since the button belongs to this cell.
        Weak<OVGuessHeaderView> weak = weakSelf<OVGuessHeaderView>();
        watchVideo_->addTarget(
            Weak<NSObject>(weak),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->watchVideoAction();
            },
            UIControlEventTouchUpInside);
    }
    return watchVideo_;
}

const Ref<UIButton>& OVGuessHeaderView::indicator() {
    if (!indicator_) {
        indicator_ = New<UIButton>();
        // The arrow only shows the state. With interaction off a touch on it goes through to the
        // row, which can then be selected as usual.
        indicator_->setUserInteractionEnabled(false);
    }
    return indicator_;
}

const Ref<UIView>& OVGuessHeaderView::bottomLine() {
    if (!bottomLine_) {
        bottomLine_ = New<UIView>();
        bottomLine_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    }
    return bottomLine_;
}

const Ref<UIImageView>& OVGuessHeaderView::leftWinIcon() {
    if (!leftWinIcon_) leftWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
    return leftWinIcon_;
}

const Ref<UIImageView>& OVGuessHeaderView::rightWinIcon() {
    if (!rightWinIcon_) rightWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
    return rightWinIcon_;
}

const Ref<UIImageView>& OVGuessHeaderView::remindView() {
    if (!remindView_) {
        remindView_ = New<UIImageView>();
        // Pins the picture to the corner without scaling it, while the whole square of 40 by 40
        // takes the tap.
        remindView_->setContentMode(UIViewContentMode::TopRight);
        remindView_->setAccessibilityLabel("比赛提醒");
        headerViewTappable(remindView_, weakSelf<OVGuessHeaderView>(), &OVGuessHeaderView::remindAction);
    }
    return remindView_;
}

void OVGuessHeaderView::setRemindImage(const std::string& name) {
    // Name and picture are changed together here, so the recorded name tells which picture is
    // shown.
    remindImageName_ = name;
    remindView()->setImage(UIImage_Orvyn::ovImageNamed(name));
}

// Reminders are kept per user, and without a logged-in user the lookup uses id 0. Without a match
// the answer is no and the store is not asked.
bool OVGuessHeaderView::hasMatchReminder() const {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return match_ && OVDBLocalNotifyService::isBetMatchExist(match_->matchId, user ? user->uid : 0);
}

// Fills the card for a match and may run again on a reused cell, so states such as hidden and
// alpha are set back as well as set. A null match is stored and leaves the views as they were; the
// tap handlers then do nothing.
void OVGuessHeaderView::setMatch(const Ref<OVEsportMatchModel>& match) {
    // Stored before the rest because hasMatchReminder below reads the field and not the parameter.
    match_ = match;
    if (!match) return;
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    UIImageView_WebCache::setImageWithURL(leftTeamIcon(), match->leftTeam ? match->leftTeam->logo : "", placeholder);
    UIImageView_WebCache::setImageWithURL(rightTeamIcon(), match->rightTeam ? match->rightTeam->logo : "",
                                          placeholder);
    leftTeamName()->setText(match->leftTeam ? match->leftTeam->name : "");
    rightTeamName()->setText(match->rightTeam ? match->rightTeam->name : "");
    // The logos open the teams' homes: they name their team.
    leftTeamIcon()->setAccessibilityLabel(match->leftTeam && !match->leftTeam->name.empty() ? match->leftTeam->name : "战队");
    rightTeamIcon()->setAccessibilityLabel(match->rightTeam && !match->rightTeam->name.empty() ? match->rightTeam->name : "战队");
    game()->setText(match->game ? match->game->name : "");
    schedule()->setText(match->schedule ? match->schedule->name : "");

    const auto& button = watchVideo();
    button->setAlpha(1);
    if (match->state == 0) {
        button->setHidden(true);
    } else if (match->state == 1) {
        // A running match prefers the live stream: with both addresses the title says live, with
        // only a video it says video, with neither the button hides. watchVideoAction makes the
        // same choice, so title and opened address agree.
        const bool live = !match->liveURL.empty(), video = !match->videoURL.empty();
        button->setTitle(live ? "观看直播" : "观看视频", UIControlStateNormal);
        button->setHidden(!live && !video);
    } else {
        button->setTitle("观看视频", UIControlStateNormal);
        button->setHidden(match->videoURL.empty());
    }

    // The bell is lit only for a match that has not begun. The state is tested first, which spares
    // the store lookup for the others.
    setRemindImage(match->state == 0 && hasMatchReminder() ? kHeaderRemindOn : kHeaderRemindOff);
    remindView_->setHidden(false);

    // Undo the fading and badges of the match shown before; only a finished match sets them again
    // below.
    leftTeamIcon_->setAlpha(1);
    rightTeamIcon_->setAlpha(1);
    leftWinIcon()->setHidden(true);
    rightWinIcon()->setHidden(true);
    if (match->state == 2) {
        const auto sameTeam = [&](const Ref<OVEsportTeamModel>& team) {
            // Compared by team id, since the winner may be a separate object from the two sides.
            // No winner or no team counts as no match.
            return match->winnerTeam && team && match->winnerTeam->teamId == team->teamId;
        };
        // The right side is tested first and wins with the higher score or with the id of
        // winnerTeam, then the left side likewise. A 1:2 fades the left logo and shows the right
        // badge; a level score with winnerTeam naming the left team does the reverse. Level and
        // without a winner, both logos stay full and no badge shows.
        if (match->leftTeamScore < match->rightTeamScore || sameTeam(match->rightTeam)) {
            leftTeamIcon_->setAlpha(0.4);
            rightWinIcon_->setHidden(false);
        } else if (match->rightTeamScore < match->leftTeamScore || sameTeam(match->leftTeam)) {
            rightTeamIcon_->setAlpha(0.4);
            leftWinIcon_->setHidden(false);
        }
    }

    indicator()->setImage(
        UIImage_OVTinted::tintedImageWithColor(
            UIImage_Orvyn::ovImageNamed(match->isHide ? "match_guess_pull_down" : "match_guess_pull_up"),
            UIColor_HexString::colorWithHexString("0x999999")),
        UIControlStateNormal);
    matchTime()->setText(matchTimeText(match->startTime));
}

void OVGuessHeaderView::leftTeamIconTap() {
    // A team without a positive uid has no home to open, so the tap does nothing, as it does
    // without a callback.
    if (match_ && match_->leftTeam && match_->leftTeam->uid > 0 && jumpToTeamHome) jumpToTeamHome(match_->leftTeam->uid);
}

void OVGuessHeaderView::rightTeamIconTap() {
    if (match_ && match_->rightTeam && match_->rightTeam->uid > 0 && jumpToTeamHome) {
        jumpToTeamHome(match_->rightTeam->uid);
    }
}

void OVGuessHeaderView::tapGameAction() {
    if (match_ && match_->game && jumpToGameBlock) jumpToGameBlock(match_->game);
}

// Passes the address to the owner, with the live stream before the video while the match runs and
// only the video once it is finished. Empty addresses are not passed on.
void OVGuessHeaderView::watchVideoAction() {
    if (!match_ || !watchVideoBlock) return;
    if (match_->state == 1) {
        if (!match_->liveURL.empty()) {
            watchVideoBlock(match_->liveURL);
        } else if (!match_->videoURL.empty()) {
            watchVideoBlock(match_->videoURL);
        }
    } else if (match_->state == 2 && !match_->videoURL.empty()) {
        watchVideoBlock(match_->videoURL);
    }
}

// Switches the reminder of a match that has not begun. Running and finished matches only give a
// hint, and the reminder stays as it is.
void OVGuessHeaderView::remindAction() {
    if (!match_) return;
    if (match_->state == 1) {
        OVHudUtil::showText("比赛已开始,无法订阅~");
        return;
    }
    if (match_->state == 2) {
        OVHudUtil::showText("比赛已结束,无法订阅~");
        return;
    }
    // Without a callback nobody would carry out the change, so the picture must not change either.
    if (match_->state != 0 || !remindClickBlock) return;
    // Read before the callback, which may alter the store: the picture below has to follow the
    // change asked for, not a second lookup.
    const bool subscribed = hasMatchReminder();
    // The second argument is the wanted state, not the present one: with a reminder stored it is
    // false and the bell goes dark, without one it is true and the bell lights. The picture does
    // not wait for a result; the next setMatch reads the store again.
    remindClickBlock(match_, !subscribed);
    setRemindImage(subscribed ? kHeaderRemindOff : kHeaderRemindOn);
    remindView_->setHidden(false);
}
