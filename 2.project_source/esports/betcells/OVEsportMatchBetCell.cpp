/*
 * Lays a match header over the base class's bet card and keeps it in step with the match's state,
 * where 0 is not started, 1 running and 2 over. setupLayout builds the views once; setBet passes
 * the bet's match to setMatch, which stores it in match_ and resets what an earlier match may have
 * left in a reused cell. The tap handlers later read match_ or bet() and call the owner's blocks,
 * doing nothing where the block or the data is absent. Layout must therefore come before the first
 * setBet or setMatch.
 */
#include "esports/betcells/OVEsportMatchBetCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/betcells/OVEsportBetRemindBell.h"
#include "esports/betfirst/OVEsportGuessDetailMatchBetCell.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportMatchBetCell);

namespace {
// Each setter returns the label it was given, which lets the calls nest: size first, then colour,
// then alignment.
Ref<UILabel> matchBetLabel(double size, const char* colour) {
    using namespace UILabel_ChainSetters;
    return textAlign(titleColor(fontSize(New<UILabel>(), size), colour), NSTextAlignment::Center);
}

// Empty ids name no team: a winner without an id wins nothing.
bool sameTeam(const Ref<OVEsportTeamModel>& a, const Ref<OVEsportTeamModel>& b) {
    // Teams are compared by teamId and not by object, so two separately parsed copies of one team
    // match. Checking a's id for emptiness is enough, because equality then rules out an empty id
    // in b.
    return a && b && !a->teamId.empty() && a->teamId == b->teamId;
}
}  // namespace

float OVEsportMatchBetCell::getHeight(const Ref<OVEsportBetModel>& bet) {
    // 148 for the header plus 10 more on top of the base card's own height.
    return OVEsportGuessBetCell::getHeight(bet) + kHeaderHeight + 10;
}

int OVEsportMatchBetCell::winnerSide(const OVEsportMatchModel& match) {
    // This test comes first, so the right team being named winner outweighs a higher left score:
    // left 2, right 1 with the right team named gives 1.
    if (match.rightTeamScore > match.leftTeamScore || sameTeam(match.winnerTeam, match.rightTeam)) return 1;
    // The name counts for the left team just when scores are level: 1 to 1 with the left team
    // named gives -1, while 1 to 2 with the left team named has already returned 1.
    if (match.leftTeamScore > match.rightTeamScore ||
        (match.leftTeamScore == match.rightTeamScore && sameTeam(match.winnerTeam, match.leftTeam))) {
        return -1;
    }
    // Reached with level scores and neither team named by a usable id.
    return 0;
}

void OVEsportMatchBetCell::setupLayout() {
    OVEsportGuessBetCell::setupLayout();
    const Weak<OVEsportMatchBetCell> weak = weakSelf<OVEsportMatchBetCell>();
    // Image views and labels ignore touches by default in UIKit, so interaction is switched on
    // before the recognizer is added. The recognizer's closure copies the weak reference and the
    // method pointer, so it stays valid after setupLayout returns.
    auto tappable = [&weak](const Ref<UIView>& view, void (OVEsportMatchBetCell::*action)()) {
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(New<UITapGestureRecognizer>([weak, action](UIGestureRecognizer&) {
            if (auto cell = weak.lock()) ((*cell).*action)();
        }));
    };
    leftTeamIcon_ = New<UIImageView>();
    rightTeamIcon_ = New<UIImageView>();
    tappable(leftTeamIcon_, &OVEsportMatchBetCell::leftTeamIconTap);
    tappable(rightTeamIcon_, &OVEsportMatchBetCell::rightTeamIconTap);
    leftTeamIcon_->setAccessibilityLabel("战队");
    rightTeamIcon_->setAccessibilityLabel("战队");
    leftTeamName_ = matchBetLabel(13, "0x333333");
    rightTeamName_ = matchBetLabel(13, "0x333333");
    game_ = matchBetLabel(16, "0xff5b0a");
    tappable(game_, &OVEsportMatchBetCell::tapGameAction);
    game_->setAccessibilityLabel("联赛");  // the league's name may not have come yet
    schedule_ = matchBetLabel(13, "0x333333");
    matchTime_ = matchBetLabel(12, "0x999999");
    watchVideo_ = New<UIButton>();
    watchVideo_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("match_guess_watch"), UIControlStateNormal);
    watchVideo_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    watchVideo_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    // The cell holds the button, so the handler too takes the cell weakly to avoid a cycle.
    watchVideo_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->watchVideoAction();
    }, UIControlEventTouchUpInside);
    indicatorUp_ = New<UIButton>();
    indicatorUp_->setEnabled(false);
    indicatorUp_->setAccessibilityLabel("展开");
    linew_ = New<UIView>();
    linew_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    remindView_ = OVEsportBetRemindBell::make("比赛提醒", [weak] {
        if (auto cell = weak.lock()) cell->remindAction();
    });
    leftWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));
    rightWinIcon_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_guess_win"));

    auto card = backView();
    // Later subviews are drawn over earlier ones, so the win marks come last: they overlap the
    // logos' corners and have to lie on top.
    for (const Ref<UIView>& part :
         std::vector<Ref<UIView>>{leftTeamIcon_, rightTeamIcon_, leftTeamName_, rightTeamName_, game_, schedule_,
                                  matchTime_, watchVideo_, indicatorUp_, linew_, remindView_, leftWinIcon_,
                                  rightWinIcon_}) {
        card->addSubview(part);
    }
    card->sendSubviewToBack(linew_);
    insetCardFromTop();
    // The logo spans 45 to 81 from the card's top; the right one mirrors it with a negative offset
    // from the other edge.
    makeConstraints(leftTeamIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(30);
        make.top().equalTo(card->layoutTop()).offset(45);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(rightTeamIcon_, [&](ConstraintMaker& make) {
        make.right().equalTo(card->layoutRight()).offset(-30);
        make.top().equalTo(card->layoutTop()).offset(45);
        make.size().equalTo(CGSize{65, 36});
    });
    makeConstraints(watchVideo_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        // 148 - 36 - 25 puts the button's top at 87 and its bottom at 112, which leaves 36 above
        // the dividing line for the arrow.
        make.top().equalTo(card->layoutTop()).offset(kHeaderHeight - 36 - 25);
        make.size().equalTo(CGSize{100, 25});
    });
    for (const auto& [name, icon] : {std::pair{leftTeamName_, leftTeamIcon_}, std::pair{rightTeamName_, rightTeamIcon_}}) {
        // Before C++20 a lambda cannot portably capture a structured binding, so the icon is
        // copied into an ordinary variable first.
        auto logo = icon;
        makeConstraints(name, [&](ConstraintMaker& make) {
            make.centerX().equalTo(logo->layoutCenterX());
            // A hidden view still takes part in layout, so the names stay on this height when the
            // watch button is hidden.
            make.centerY().equalTo(watchVideo_->layoutCenterY());
        });
    }
    makeConstraints(game_, [&](ConstraintMaker& make) {
        make.top().equalTo(card->layoutTop()).offset(15);
        make.centerX().equalTo(card->layoutCenterX());
        // The two limits keep a long league name at least 10 from either edge, while a short one
        // stays centred at its own width.
        make.left().greaterThanOrEqualTo(card->layoutLeft()).offset(10);
        make.right().lessThanOrEqualTo(card->layoutRight()).offset(-10);
    });
    stackBetweenLogos(schedule_, matchTime_, leftTeamIcon_, rightTeamIcon_, card, 2);
    makeConstraints(indicatorUp_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        // The arrow's bottom is at 136 and its top at 127, between the button's end at 112 and the
        // line at 148.
        make.bottom().equalTo(card->layoutTop()).offset(kHeaderHeight - 12);
        make.size().equalTo(CGSize{16, 9});
    });
    makeConstraints(linew_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.height().equalTo(0.5);
        make.top().equalTo(card->layoutTop()).offset(kHeaderHeight);
    });
    makeConstraints(remindView_, [&](ConstraintMaker& make) {
        make.top().right().equalTo(card);
        make.size().equalTo(CGSize{40, 40});
    });
    makeConstraints(leftWinIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{32, 32});
        // The 32 by 32 mark starts 12 above the logo and overlaps its inner edge by 15; the right
        // mark does the same mirrored.
        make.top().equalTo(leftTeamIcon_->layoutTop()).offset(-12);
        make.left().equalTo(leftTeamIcon_->layoutRight()).offset(-15);
    });
    makeConstraints(rightWinIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{32, 32});
        make.top().equalTo(rightTeamIcon_->layoutTop()).offset(-12);
        make.right().equalTo(rightTeamIcon_->layoutLeft()).offset(15);
    });
    placeBetBelowHeader(kHeaderHeight);
    bottomLine()->setHidden(true);
    indicatorUp_->setHidden(true);
    // Both marks stay hidden until setMatch finds a winner.
    leftWinIcon_->setHidden(true);
    rightWinIcon_->setHidden(true);
}

void OVEsportMatchBetCell::setBet(const Ref<OVEsportBetModel>& bet) {
    // The base takes the bet first because setMatch asks bet() whether a reminder is stored for
    // it.
    OVEsportGuessBetCell::setBet(bet);
    if (bet && bet->match) setMatch(bet->match);
}

void OVEsportMatchBetCell::setMatch(const Ref<OVEsportMatchModel>& match) {
    // A null match is stored too: the header's views keep their content, but the logo, watch and
    // bell taps then find no match_ and do nothing.
    match_ = match;
    if (!match) return;
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    for (const auto& [icon, name, team] : {std::tuple{leftTeamIcon_, leftTeamName_, match->leftTeam},
                                           std::tuple{rightTeamIcon_, rightTeamName_, match->rightTeam}}) {
        // Logos load only from web addresses.
        const std::string logo = team && OVLeagueWebAddress::isWebAddress(team->logo) ? team->logo : std::string();
        // Runs even with an empty address, so a team without a usable logo is not skipped when the
        // cell is reused.
        UIImageView_WebCache::setImageWithURL(icon, logo, placeholder);
        name->setText(team ? team->name : "");
        icon->setAccessibilityLabel(team && !team->name.empty() ? team->name : "战队");
    }
    game_->setText(match->game ? match->game->name : "");
    schedule_->setText(match->schedule ? match->schedule->name : "");

    // Before the start the button is hidden, though its title and half opacity are set as well;
    // the other branch has to undo both the opacity and the hiding.
    if (match->state == 0) {
        watchVideo_->setTitle("观看直播", UIControlStateNormal);
        watchVideo_->setAlpha(0.5);
        watchVideo_->setHidden(true);
    } else {
        // The title and visibility come from the detail cell's watchOf, so both cells offer the
        // same thing for a match. The title is left alone when nothing is offered, as the button
        // is hidden then.
        const auto watch = OVEsportGuessDetailMatchBetCell::watchOf(*match);
        watchVideo_->setAlpha(1.0);
        if (watch.shown) watchVideo_->setTitle(watch.title, UIControlStateNormal);
        watchVideo_->setHidden(!watch.shown);
    }

    // Both logos go back to full opacity before one is dimmed, or a reused cell would keep the
    // dimming of an earlier result.
    leftTeamIcon_->setAlpha(1.0);
    rightTeamIcon_->setAlpha(1.0);
    // A lead in a running match is not a win: 1 to 0 in state 1 gives 0 and no mark. The same
    // score in state 2 gives -1, so the left mark shows and the right logo fades to 0.4.
    const int winner = match->state == 2 ? winnerSide(*match) : 0;
    leftWinIcon_->setHidden(winner != -1);
    rightWinIcon_->setHidden(winner != 1);
    if (winner < 0) rightTeamIcon_->setAlpha(0.4);
    if (winner > 0) leftTeamIcon_->setAlpha(0.4);

    indicatorUp_->setImage(UIImage_OVTinted::tintedImageWithColor(
                               UIImage_Orvyn::ovImageNamed(match->isHide ? "match_guess_pull_down" : "match_guess_pull_up"),
                               UIColor_HexString::colorWithHexString("0x999999")),
                           UIControlStateNormal);
    indicatorUp_->setHidden(true);

    // Once the match has started the bell is shown as unset, even if a reminder is still stored.
    OVEsportBetRemindBell::show(remindView_, match->state == 0 && OVEsportBetRemindBell::isStored(bet()));
    matchTime_->setText(timeText(match->startTime));
}

void OVEsportMatchBetCell::jumpToTeam(const Ref<OVEsportTeamModel>& team) {
    // A null team, a uid of zero or below, or an unset block makes the tap do nothing.
    if (team && team->uid > 0 && jumpToTeamHome) jumpToTeamHome(team->uid);
}

void OVEsportMatchBetCell::leftTeamIconTap() { jumpToTeam(match_ ? match_->leftTeam : nullptr); }

void OVEsportMatchBetCell::rightTeamIconTap() { jumpToTeam(match_ ? match_->rightTeam : nullptr); }

void OVEsportMatchBetCell::tapGameAction() {
    // The league comes from the current bet, not from match_, so a match given through setMatch
    // alone does not change this tap. The conditional yields a temporary, which the const
    // reference keeps alive to the end of the method.
    const auto& match = bet() ? bet()->match : nullptr;
    if (match && match->game && jumpToGameBlock) jumpToGameBlock(match->game);
}

void OVEsportMatchBetCell::watchVideoAction() {
    // Without a block the method ends before the alerts as well, so the tap is silent. States
    // other than 0, 1 and 2 also do nothing.
    if (!watchVideoBlock || !match_) return;
    const auto& match = *match_;
    if (match.state == 0) {
        const std::string when = timeText(match.startTime);
        // Without a start time there is no date to promise.
        OVHudUtil::alert(when.empty() ? "暂无直播~" : ::format("直播将于%s开始", when.c_str()));
    } else if (match.state == 1) {
        // The button plays what its title offers: a live match without a
        // live link shows its video.
        if (!match.liveURL.empty()) {
            watchVideoBlock(match.liveURL);
        } else if (!match.videoURL.empty()) {
            watchVideoBlock(match.videoURL);
        } else {
            OVHudUtil::alert("暂无直播~");
        }
    } else if (match.state == 2) {
        if (match.videoURL.empty()) {
            OVHudUtil::alert("暂无视频~");
        } else {
            watchVideoBlock(match.videoURL);
        }
    }
}

void OVEsportMatchBetCell::remindAction() {
    if (!match_) return;
    // A started or finished match turns the bell's picture off and returns before toggle, so
    // remindClickBlock is not called from here.
    if (match_->state != 0) {
        OVEsportBetRemindBell::show(remindView_, false);
        if (match_->state == 1) OVHudUtil::showText("比赛已开始,无法订阅~");
        if (match_->state == 2) OVHudUtil::showText("比赛已结束,无法订阅~");
        return;
    }
    OVEsportBetRemindBell::toggle(remindView_, bet(), remindClickBlock);
}
