/*
 * Builds and fills a bet row that carries its match above the options. setupLayout creates the
 * views and hangs them on the base class's card; setBet then refills them for each bet and undoes
 * what a reused row could carry over. watchOf and winnerSide turn a match into a button title and
 * a winning side, and the watch action asks watchOf again, so title and action agree on the
 * live-or-video choice. Taps on the logos and the watch button read bet() when they happen, not
 * when the row was filled.
 */
#include "esports/betfirst/OVEsportGuessDetailMatchBetCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportGuessDetailMatchBetCell);

// The extra height is a constant, so it has to change together with the fixed offsets in
// setupLayout, where the thin line sits 158 below the card's top. A base height of 200 gives 368.
float OVEsportGuessDetailMatchBetCell::getHeight(const Ref<OVEsportBetModel>& bet) {
    return OVEsportGuessBetCell::getHeight(bet) + 168;
}

// State 0 offers nothing, state 1 prefers the live link and falls back to the video, and other
// states look at the video only. A match in state 1 with an empty liveURL and a videoURL gets
// "观看视频"; one in state 2 with only a liveURL gets no button.
OVEsportGuessDetailMatchBetCell::Watch OVEsportGuessDetailMatchBetCell::watchOf(const OVEsportMatchModel& match) {
    if (match.state == 0) return {};
    if (match.state == 1) {
        if (!match.liveURL.empty()) return {true, "观看直播"};
        if (!match.videoURL.empty()) return {true, "观看视频"};
        return {};
    }
    if (match.videoURL.empty()) return {};
    return {true, "观看视频"};
}

// Compares team ids, not pointers. An empty id matches nothing, so teams without ids cannot be
// taken for the winner. With winner "7", left "3" and right "7" the result is 1; were both ids
// equal, the left team would be returned.
int OVEsportGuessDetailMatchBetCell::winnerSide(const OVEsportMatchModel& match) {
    const auto& winner = match.winnerTeam;
    if (!winner) return 0;
    const std::string& id = winner->teamId;
    if (!id.empty() && match.leftTeam && id == match.leftTeam->teamId) return -1;
    if (!id.empty() && match.rightTeam && id == match.rightTeam->teamId) return 1;
    // A winner that is neither team gets no badge.
    return 0;
}

void OVEsportGuessDetailMatchBetCell::setupLayout() {
    // The base layout comes first because the rest of this method adjusts what it set up: it hides
    // the indicator and bottom line and moves the bet part below the line.
    OVEsportGuessBetCell::setupLayout();
    auto makeLabel = [](CGFloat size, const char* hex) {
        auto label = New<UILabel>();
        label->setFont(UIFont::systemFontOfSize(size));
        label->setTextColor(UIColor_HexString::colorWithHexString(hex));
        label->setTextAlignment(NSTextAlignment::Center);
        return label;
    };
    joinLabel_ = makeLabel(12, "0x333333");
    amountLabel_ = makeLabel(12, "0x333333");
    linew_ = New<UIView>();
    linew_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    leftTeamIcon_ = New<UIImageView>();
    rightTeamIcon_ = New<UIImageView>();
    leftTeamName_ = makeLabel(13, "0x333333");
    rightTeamName_ = makeLabel(13, "0x333333");
    game_ = makeLabel(16, "0xff5b0a");
    schedule_ = makeLabel(13, "0x333333");
    matchTime_ = makeLabel(12, "0x999999");
    watchVideo_ = New<UIButton>();
    watchVideo_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("match_guess_watch"), UIControlStateNormal);
    watchVideo_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    watchVideo_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    // The button and the tap recognizers belong to the cell and keep these closures, so a strong
    // reference here would form a cycle and the cell would not be freed.
    const Weak<OVEsportGuessDetailMatchBetCell> weak = weakSelf<OVEsportGuessDetailMatchBetCell>();
    watchVideo_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->watchVideoAction();
    }, UIControlEventTouchUpInside);
    for (const auto& [icon, left] : {std::pair{leftTeamIcon_, true}, std::pair{rightTeamIcon_, false}}) {
        // Image views ignore touches by default; without this the recognizer added below would not
        // fire.
        icon->setUserInteractionEnabled(true);
        icon->setAccessibilityLabel(left ? "左方战队主页" : "右方战队主页");
        // C++17 does not let a lambda capture a structured binding by name, so left is copied
        // through an init-capture.
        icon->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left = left](UIGestureRecognizer&) {
            auto cell = weak.lock();
            if (!cell) return;
            if (left) {
                cell->leftTeamIconTap();
            } else {
                cell->rightTeamIconTap();
            }
        }));
    }

    indicator()->setHidden(true);
    bottomLine()->setHidden(true);
    auto card = backView();
    // The parts must be in the card before the constraints below tie them to it and to each other.
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{joinLabel_, amountLabel_, linew_, leftTeamIcon_, rightTeamIcon_,
                                                            leftTeamName_, rightTeamName_, game_, schedule_, matchTime_,
                                                            watchVideo_}) {
        card->addSubview(part);
    }
    insetCardFromTop();
    makeConstraints(game_, [&](ConstraintMaker& make) {
        make.top().equalTo(card->layoutTop()).offset(10);
        make.centerX().equalTo(card->layoutCenterX());
        // The two inequalities keep a long name 10 points inside the card while the label stays
        // centred.
        make.left().greaterThanOrEqualTo(card->layoutLeft()).offset(10);
        make.right().lessThanOrEqualTo(card->layoutRight()).offset(-10);
    });
    makeConstraints(leftTeamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.top().equalTo(card->layoutTop()).offset(45);
        make.left().equalTo(card->layoutLeft()).offset(30);
    });
    makeConstraints(rightTeamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.top().equalTo(card->layoutTop()).offset(45);
        make.right().equalTo(card->layoutRight()).offset(-30);
    });
    // The names hang from the logos, so they start at 45 + 36 + 15 = 96 points below the card's
    // top and move with the logos.
    for (const auto& [name, icon] : {std::pair{leftTeamName_, leftTeamIcon_}, std::pair{rightTeamName_, rightTeamIcon_}}) {
        auto logo = icon;
        makeConstraints(name, [&](ConstraintMaker& make) {
            make.centerX().equalTo(logo->layoutCenterX());
            make.top().equalTo(logo->layoutBottom()).offset(15);
        });
    }
    stackBetweenLogos(schedule_, matchTime_, leftTeamIcon_, rightTeamIcon_, card, -10);
    makeConstraints(watchVideo_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{110, 25});
        make.centerX().equalTo(card->layoutCenterX());
        make.top().equalTo(card->layoutTop()).offset(75);
    });
    // This line divides the match part from the bet part. The amount label ends 12 above it, at
    // 146, the join label is stacked 6 above that, and the bet is anchored below it, so moving the
    // line moves all of them.
    makeConstraints(linew_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.height().equalTo(0.5);
        make.top().equalTo(card->layoutTop()).offset(158);
    });
    makeConstraints(amountLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.bottom().equalTo(linew_->layoutTop()).offset(-12);
    });
    makeConstraints(joinLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.bottom().equalTo(amountLabel_->layoutTop()).offset(-6);
    });
    anchorBetBelow(linew_, 20, 25);
}

// Accepts a null bet, match, team, game or schedule; the texts then become empty instead of
// keeping those of the row's previous bet.
void OVEsportGuessDetailMatchBetCell::setBet(const Ref<OVEsportBetModel>& bet) {
    OVEsportGuessBetCell::setBet(bet);
    // The nullptr arm makes the conditional yield a temporary Ref, and binding it to a const
    // reference keeps it alive to the end of the method. The same holds for left and right.
    const auto& match = bet ? bet->match : nullptr;
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    const auto& left = match ? match->leftTeam : nullptr;
    const auto& right = match ? match->rightTeam : nullptr;
    auto logoOf = [](const Ref<OVEsportTeamModel>& team) {
        // Logos load only from web addresses.
        return team && OVLeagueWebAddress::isWebAddress(team->logo) ? team->logo : std::string();
    };
    UIImageView_WebCache::setImageWithURL(leftTeamIcon_, logoOf(left), placeholder);
    UIImageView_WebCache::setImageWithURL(rightTeamIcon_, logoOf(right), placeholder);
    leftTeamName_->setText(left ? left->name : "");
    rightTeamName_->setText(right ? right->name : "");
    game_->setText(match && match->game ? match->game->name : "");
    schedule_->setText(match && match->schedule ? match->schedule->name : "");

    // With status 0 or no bet both labels are hidden and not refilled, so their old text may
    // remain but is not seen.
    const bool open = bet && bet->status != 0;
    joinLabel_->setHidden(!open);
    amountLabel_->setHidden(!open);
    if (open) fillParticipation(joinLabel_, amountLabel_);
    attachOptionTaps();

    for (const auto& icon : {leftTeamIcon_, rightTeamIcon_}) {
        // Walks a copy of the subviews because removeFromSuperview changes the list itself.
        // Without this step a reused row would keep the badge of an earlier match.
        for (const auto& badge : std::vector<Ref<UIView>>(icon->subviews())) badge->removeFromSuperview();
    }
    // Without a winner both logos are opaque: a reused row keeps no faded logo.
    leftTeamIcon_->setAlpha(1.0);
    rightTeamIcon_->setAlpha(1.0);
    const int winner = match ? winnerSide(*match) : 0;
    if (winner != 0) {
        auto logo = winner < 0 ? leftTeamIcon_ : rightTeamIcon_;
        auto loser = winner < 0 ? rightTeamIcon_ : leftTeamIcon_;
        auto badge = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
        badge->setBackgroundColor(UIColor::clearColor());
        // The badge has to be in the logo before its constraints refer to it. It is centred on the
        // logo's upper corner facing the other team: the right corner for a left winner, the left
        // corner for a right one. Being 30 by 30, it reaches 15 points past both edges.
        logo->addSubview(badge);
        makeConstraints(badge, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{30, 30});
            make.centerY().equalTo(logo->layoutTop());
            make.centerX().equalTo(winner < 0 ? logo->layoutRight() : logo->layoutLeft());
        });
        loser->setAlpha(0.4);
    }
    paintTilesNotDone();

    // Without a match the default Watch hides the button. The title is set only when the button
    // shows, so a hidden one may hold an old title.
    const Watch watch = match ? watchOf(*match) : Watch{};
    watchVideo_->setHidden(!watch.shown);
    watchVideo_->setAlpha(1.0);
    if (watch.shown) watchVideo_->setTitle(watch.title, UIControlStateNormal);
    matchTime_->setText(match ? timeText(match->startTime) : std::string());
    // setupLayout hid it already, but the base setBet has run since, so it is hidden again after
    // each fill.
    indicator()->setHidden(true);
}

// The tapped index goes straight to the owner; without a block the tap does nothing.
void OVEsportGuessDetailMatchBetCell::betOptionTapAction(NSInteger index) {
    if (betOptionTapBlock) betOptionTapBlock(index);
}

// Needs both a block and a match. The empty-link branches raise a notice instead of calling the
// block, so the block is not handed an empty address.
void OVEsportGuessDetailMatchBetCell::watchVideoAction() {
    const auto& match = bet() ? bet()->match : nullptr;
    if (!watchVideoBlock || !match) return;
    // The button plays what its title offers: a live match without a live
    // link shows its video.
    const Watch watch = watchOf(*match);
    if (match->state == 1) {
        if (!match->liveURL.empty()) {
            watchVideoBlock(match->liveURL);
        } else if (watch.shown) {
            // liveURL is empty here, so watch.shown can only mean that videoURL is filled.
            watchVideoBlock(match->videoURL);
        } else {
            OVHudUtil::alert("暂无直播~");
        }
        return;
    }
    if (match->state == 2) {
        if (match->videoURL.empty()) {
            OVHudUtil::alert("暂无视频~");
        } else {
            watchVideoBlock(match->videoURL);
        }
    }
}

// A missing match or team counts as uid 0, and only a positive uid is passed on.
void OVEsportGuessDetailMatchBetCell::leftTeamIconTap() {
    const auto& match = bet() ? bet()->match : nullptr;
    const std::int64_t uid = match && match->leftTeam ? match->leftTeam->uid : 0;
    if (uid > 0 && jumpToTeamHome) jumpToTeamHome(uid);
}

void OVEsportGuessDetailMatchBetCell::rightTeamIconTap() {
    const auto& match = bet() ? bet()->match : nullptr;
    const std::int64_t uid = match && match->rightTeam ? match->rightTeam->uid : 0;
    if (uid > 0 && jumpToTeamHome) jumpToTeamHome(uid);
}
