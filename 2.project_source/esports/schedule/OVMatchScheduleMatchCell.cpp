/*
 * Builds the shared parts of a match row and keeps its badge, watch buttons and guessing button in
 * step with the match shown. A subclass fills the pairing and the texts, calls one of the two
 * apply methods, and sets the pairing's frame before layoutAroundPairing places the rest around
 * it. The apply methods also store the match, which the taps read later. Taps in the pairing and
 * on the buttons are passed to the owner's blocks, and a watch tap first asks the schedule rules
 * whether to show an alert instead.
 */
#include "esports/schedule/OVMatchScheduleMatchCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "hud/OVHudUtil.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVMatchScheduleMatchCell::setupLayout() {
    OVMatchScheduleCardCell::setupLayout();
    Weak<OVMatchScheduleMatchCell> weak = weakSelf<OVMatchScheduleMatchCell>();
    matchStatu_ = New<UIImageView>();
    matchStatu_->setImage(UIImage_Orvyn::ovImageNamed("match_schedule_statu_bisaizhong.png"));
    matchtTimeLabel_ = New<UILabel>();
    matchtTimeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    matchtTimeLabel_->setFont(UIFont::systemFontOfSize(12));
    pkSubView_ = New<OVMatchSchedulePKSubView>();
    pkSubView_->matchGuessBlock = [weak] {
        auto self = weak.lock();
        if (!self || !self->matchGuessBlock) return;
        if (self->model_) {
            self->matchGuessBlock(self->model_);
        } else if (self->esportModel_) {
            self->matchGuessBlock(self->esportModel_);
        }
    };
    pkSubView_->jumpToTeamHome = [weak](std::int64_t uid) {
        auto self = weak.lock();
        if (self && self->jumpToTeamHome) self->jumpToTeamHome(uid);
    };
    // The builder may capture by reference because it is used only inside this method; the tap
    // handler outlives the method, so it captures its weak pointer and flag by value.
    auto makeWatch = [&](const char* title, bool live) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTitle(title, UIControlStateNormal);
        button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->setBackgroundImage(UIImage_Orvyn::ovImageNamed("match_guess_watch"), UIControlStateNormal);
        button->addTarget(
            Weak<NSObject>(weak),
            [weak, live](UIControl&, UIEvent*) {
                auto self = weak.lock();
                if (!self) return;
                live ? self->liveAction() : self->videoAction();
            },
            UIControlEventTouchUpInside);
        return button;
    };
    liveButton_ = makeWatch("观看直播", true);
    videoButton_ = makeWatch("观看视频", false);
    contentView()->addSubview(matchStatu_);
    // Views added later lie in front, so the subclass's own views end up above the badge and below
    // the pairing and the buttons.
    addOwnViews();
    contentView()->addSubview(pkSubView_);
    contentView()->addSubview(liveButton_);
    contentView()->addSubview(videoButton_);
    // The guessing button leaves the pairing for the cell, in front of all.
    contentView()->addSubview(pkSubView_->matchButton());
}

const Ref<UIButton>& OVMatchScheduleMatchCell::guessButton() const { return pkSubView_->matchButton(); }

// A single button fits in the pairing's bottom 25 points. With both, the guessing button moves
// below the pairing and takes a 10-point gap plus its height of 25, so 35 of the extra 45 points
// are used: a base of 100 gives 145, against 110 for one button.
double OVMatchScheduleMatchCell::heightFor(const OVEsportMatchModel& match, double base) {
    const auto b = OVMatchScheduleRules::buttonsOf(match);
    if (b.watch && b.hasBet) return base + 45;
    if (b.watch || b.hasBet) return base + 10;
    return base;
}

void OVMatchScheduleMatchCell::setBadge(const std::string& image) {
    matchStatu_->setImage(image.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(image));
}

// Call this after filling the pairing: the pairing's professional fill makes the guessing button
// visible, and hiding it for a match without a bet has to come last. A null match is stored, but
// the views keep what they showed.
void OVMatchScheduleMatchCell::applyEsportState(const Ref<OVEsportMatchModel>& match) {
    esportModel_ = match;
    if (!match) return;
    // The printed time moves with the season; the match's id does not.
    matchtTimeLabel()->setAccessibilityIdentifier("matchTime-" + match->matchId);
    setBadge(OVMatchScheduleRules::esportStateBadge(match->state));
    const auto b = OVMatchScheduleRules::buttonsOf(*match);
    liveButton_->setHidden(!b.showLive);
    videoButton_->setHidden(!b.showVideo);
    guessUnderWatch_ = b.watch;
    guessButton()->setHidden(!b.hasBet);
    setNeedsLayout();
}

// Whether the guessing button is visible is left to the pairing, which hides it when the league
// match has no betting link.
void OVMatchScheduleMatchCell::applyLeagueState(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    model_ = match;
    if (!match) return;
    setBadge(OVMatchScheduleRules::leagueStateBadge(match->score1, match->score2, match->win_team));
    liveButton_->setHidden(true);
    videoButton_->setHidden(true);
    guessUnderWatch_ = false;
    setNeedsLayout();
}

void OVMatchScheduleMatchCell::layoutSubviews() { OVMatchScheduleCardCell::layoutSubviews(); }

// With a pairing from y 40 to 120 centred at x 180, the watch slot is x 125, y 95, 110 by 25. The
// guessing button takes that slot, or y 130 when it goes under a watch button. Live and video
// share the slot, so if both were visible the video button, added later, would cover the live one.
void OVMatchScheduleMatchCell::layoutAroundPairing(const CGRect& card) {
    placeAtImageSize(matchStatu_, CGPoint{card.minX() - 2, card.minY() - 2});
    const CGRect pk = pkSubView_->frame();
    const CGFloat centreX = pk.minX() + pk.width() / 2;
    const CGRect slot{centreX - 55, pk.maxY() - 25, 110, 25};
    liveButton_->setFrame(slot);
    videoButton_->setFrame(slot);
    guessButton()->setFrame(guessUnderWatch_ ? CGRect{slot.minX(), pk.maxY() + 10, 110, 25} : slot);
}

void OVMatchScheduleMatchCell::liveAction() {
    std::string url;
    // A non-empty result is the text to show and ends the tap; an empty one means that the url
    // passed in goes to the owner.
    const std::string alert = OVMatchScheduleRules::liveTapAlert(esportModel_.get(), &url);
    if (!alert.empty()) {
        OVHudUtil::alert(alert);
    } else if (liveBlock) {
        liveBlock(url);
    }
}

void OVMatchScheduleMatchCell::videoAction() {
    std::string url;
    const std::string alert = OVMatchScheduleRules::videoTapAlert(esportModel_.get(), &url);
    if (!alert.empty()) {
        OVHudUtil::alert(alert);
    } else if (videoBlock) {
        videoBlock(url);
    }
}
