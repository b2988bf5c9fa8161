/*
 * Draws two teams facing each other with their scores, marks the winner, dims the loser and offers
 * a guessing button. League and professional matches have separate fill paths, but both fill the
 * team views, then call applyScores to undo the previous match's dimming and hiding, then
 * showScoreArea, and only then hide or dim again. That order matters because the later steps do
 * not restore what an earlier match changed. The professional path also stores its match, from
 * which the team taps take their ids. The view does no navigation itself and reports taps through
 * its blocks.
 */
#include "esports/schedule/OVMatchSchedulePKSubView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// These two texts are compared for exact equality with a league match's group and round, so they
// must stay as the data spells them and are not display text to reword.
constexpr const char* kPairingWinnersBracket = "胜者组";
constexpr const char* kPairingFirstRound = "(第1轮)";
constexpr const char* kPairingVictoryMark = "match_schedule_shengli";
constexpr const char* kPairingPromotionMark = "match_schedule_jinji.png";
}  // namespace

void OVMatchSchedulePKSubView::didInit() {
    OVView::didInit();
    Weak<OVMatchSchedulePKSubView> weak = weakSelf<OVMatchSchedulePKSubView>();
    auto makeMark = [&](bool left) {
        auto mark = New<OVMatchScheduleClanSubView>();
        mark->clanIcon()->setUserInteractionEnabled(true);
        mark->scheduleStatu()->setUserInteractionEnabled(true);
        // The recognizer sits on a child of this view, so it holds the view weakly to avoid a
        // cycle, and it copies the side flag because it outlives this method.
        mark->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left](UIGestureRecognizer&) {
            auto self = weak.lock();
            if (!self) return;
            left ? self->leftTeamIconTap() : self->rightTeamIconTap();
        }));
        return mark;
    };
    clan1SubView_ = makeMark(true);
    clan2SubView_ = makeMark(false);
    score1bg_ = New<UIImageView>();
    score1bg_->setImage(UIImage_Orvyn::ovImageNamed("match_schedule_score_bg.png"));
    score2bg_ = New<UIImageView>();
    score2bg_->setImage(UIImage_Orvyn::ovImageNamed("match_schedule_score_bg.png"));
    scoreDot_ = New<UIImageView>();
    scoreDot_->setImage(UIImage_Orvyn::ovImageNamed("match_schedule_score_dot.png"));
    auto makeScore = [] {
        auto label = New<UILabel>();
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextColor(UIColor::whiteColor());
        label->setBackgroundColor(UIColor::clearColor());
        return label;
    };
    score1Lab_ = makeScore();
    score2Lab_ = makeScore();
    dotLabel_ = New<UILabel>();
    // The dash stands in for the score when there is none to show; showScoreArea swaps it with the
    // dot picture, so just one of the two is visible after a fill.
    dotLabel_->setHidden(true);
    dotLabel_->setFont(UIFont::systemFontOfSize(14));
    dotLabel_->setTextColor(UIColor::blackColor());
    dotLabel_->setText("-");
    matchButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    matchButton_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("esport_match_guess_back"), UIControlStateNormal);
    matchButton_->setTitle("赛事竞猜", UIControlStateNormal);
    matchButton_->setTitleColor(UIColor_HexString::colorWithHexString("0x663300"), UIControlStateNormal);
    matchButton_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    matchButton_->addTarget(
        Weak<NSObject>(weak),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->matchClick();
        },
        UIControlEventTouchUpInside);
    addSubview(clan1SubView_);
    addSubview(clan2SubView_);
    addSubview(score1bg_);
    addSubview(scoreDot_);
    addSubview(score2bg_);
    score1bg_->addSubview(score1Lab_);
    score2bg_->addSubview(score2Lab_);
    addSubview(dotLabel_);
    addSubview(matchButton_);
}

CGRect OVMatchSchedulePKSubView::guessButtonFrame() const {
    return CGRect{bounds().width() / 2 - 55, 55, 110, 25};
}

void OVMatchSchedulePKSubView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat w = bounds().width();
    clan1SubView_->setFrame(CGRect{0, 0, 67, 70});
    clan2SubView_->setFrame(CGRect{w - 67, 0, 67, 70});
    // The score boxes are centred at 3/8 and 5/8 of the width: at 320 the centres are 120 and 200
    // and the left edges 109 and 189. Their vertical middle is 15 + 30 / 2 = 30, the line on which
    // the dot and the dash are centred too.
    score1bg_->setFrame(CGRect{w * 0.375 - 11, 15, 22, 30});
    score2bg_->setFrame(CGRect{w * 0.625 - 11, 15, 22, 30});
    score1Lab_->setFrame(score1bg_->bounds());
    score2Lab_->setFrame(score2bg_->bounds());
    scoreDot_->setFrame(CGRect{w / 2 - 1.25, 30 - 4.5, 2.5, 9});
    const CGSize dot = dotLabel_->intrinsicContentSize();
    dotLabel_->setFrame(CGRect{w / 2 - dot.width / 2, 30 - dot.height / 2, dot.width, dot.height});
    // An owner may move the button into its own content and place it there. Without this check,
    // each layout pass here would overwrite the owner's frame with one in this view's coordinates.
    if (matchButton_->superview().get() == this) matchButton_->setFrame(guessButtonFrame());
}

// Returns both sides to full opacity with visible digits, since a reused row may still be dimmed
// or hidden from its last match. It must run before showScoreArea and the dimming, which would
// otherwise be undone.
void OVMatchSchedulePKSubView::applyScores(std::int64_t left, std::int64_t right) {
    score1Lab_->setText(std::to_string(left));
    score2Lab_->setText(std::to_string(right));
    score1Lab_->setTextColor(UIColor::blackColor());
    score2Lab_->setTextColor(UIColor::blackColor());
    clan1SubView_->setAlpha(1);
    clan2SubView_->setAlpha(1);
    score1Lab_->setHidden(false);
    score2Lab_->setHidden(false);
    // The digits stand on the owner's background.
    score1bg_->setImage(nullptr);
    score2bg_->setImage(nullptr);
}

void OVMatchSchedulePKSubView::showScoreArea(bool digits) {
    // Passing true does not reveal the digits; it relies on applyScores having done that. Passing
    // false hides them and shows the dash.
    dotLabel_->setHidden(digits);
    scoreDot_->setHidden(!digits);
    if (!digits) {
        score1Lab_->setHidden(true);
        score2Lab_->setHidden(true);
    }
}

void OVMatchSchedulePKSubView::setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    setWinTipImage(match, kPairingPromotionMark);
}
void OVMatchSchedulePKSubView::setHalfFinalMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    setWinTipImage(match, "match_schedule_zongjiesai");
}
void OVMatchSchedulePKSubView::setQuarzFinalMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match) {
    setWinTipImage(match, "match_schedule_siqiang");
}

// Shared by the three league fills, which differ in the picture given to the winner. A null match
// leaves the view as it was.
void OVMatchSchedulePKSubView::setWinTipImage(const Ref<OVRplMatchGroupInGameRoundModel>& match,
                                              const std::string& winImage) {
    if (!match) return;
    const auto& t1 = match->team1;
    const auto& t2 = match->team2;
    clan1SubView_->fill(t1 ? t1->name : "", t1 ? t1->logo : "", "");
    clan2SubView_->fill(t2 ? t2->name : "", t2 ? t2->logo : "", "");
    applyScores(match->score1, match->score2);
    std::string mark = winImage;
    // The group is tested first, so a first-round match of this group keeps the caller's picture;
    // a first-round match of any other group gets the victory mark instead.
    if (match->group == kPairingWinnersBracket) {
        mark = winImage;
    } else if (match->round == kPairingFirstRound) {
        mark = kPairingVictoryMark;
    }
    // A tie has no winner, so no mark is set here.
    if (match->score1 != match->score2) {
        (match->score1 > match->score2 ? clan1SubView_ : clan2SubView_)
            ->scheduleStatu()
            ->setImage(UIImage_Orvyn::ovImageNamed(mark));
    }
    // A missing team counts as id 0. The teams are unknown only when both ids are 0; one known
    // team is enough to leave the dash state.
    const bool unknownTeams = (t1 ? t1->id : 0) == 0 && (t2 ? t2->id : 0) == 0;
    showScoreArea(!unknownTeams);
    if (!unknownTeams) {
        // A score of 2:1 dims the right side to 0.4, and 1:1 dims neither. At 0:0 the digits are
        // hidden but the dot between them stays, unlike with unknown teams, where the dash is
        // shown.
        if (match->score1 != 0 || match->score2 != 0) {
            if (match->score1 < match->score2) clan1SubView_->setAlpha(0.4);
            if (match->score2 < match->score1) clan2SubView_->setAlpha(0.4);
        } else {
            score1Lab_->setHidden(true);
            score2Lab_->setHidden(true);
        }
    }
    matchButton_->setHidden(match->bet_url.empty());
}

void OVMatchSchedulePKSubView::setEsportMatchData(const Ref<OVEsportMatchModel>& match, bool isFinal) {
    setEsportWinTipImage(match, kPairingPromotionMark, isFinal);
}

void OVMatchSchedulePKSubView::setEsportWinTipImage(const Ref<OVEsportMatchModel>& match, const std::string& winImage,
                                                    bool isFinal) {
    // Stored before the null check, so a null match also turns off the team taps while the drawn
    // content stays.
    match_ = match;
    if (!match) return;
    const auto& left = match->leftTeam;
    const auto& right = match->rightTeam;
    clan1SubView_->fill(left ? left->name : "", left ? left->logo : "", "");
    clan2SubView_->fill(right ? right->name : "", right ? right->logo : "", "");
    applyScores(match->leftTeamScore, match->rightTeamScore);
    // The winner is marked in state 2 alone, and not on a tie. State 1 with 2:1 shows the digits
    // and dims the right side, but sets no mark.
    if (match->state == 2 && match->leftTeamScore != match->rightTeamScore) {
        // Outside a final, group 1 with groupRound 0 gets the victory mark, while group 1 with
        // groupRound 1, or group 0 with any round, gets the caller's picture.
        const bool victory = isFinal || (match->group != 0 && match->groupRound == 0);
        (match->leftTeamScore > match->rightTeamScore ? clan1SubView_ : clan2SubView_)
            ->scheduleStatu()
            ->setImage(UIImage_Orvyn::ovImageNamed(victory ? std::string(kPairingVictoryMark) : winImage));
    }
    const bool digits = match->state == 1 || match->state == 2;
    showScoreArea(digits);
    if (digits) {
        if (match->leftTeamScore < match->rightTeamScore) clan1SubView_->setAlpha(0.4);
        if (match->rightTeamScore < match->leftTeamScore) clan2SubView_->setAlpha(0.4);
    }
    // Shown whether or not there is a bet; an owner that wants it hidden has to do so after this
    // fill.
    matchButton_->setHidden(false);
}

void OVMatchSchedulePKSubView::matchClick() {
    if (matchGuessBlock) matchGuessBlock();
}

void OVMatchSchedulePKSubView::leftTeamIconTap() {
    // A missing match or team falls back to 0, and ids below 1 are not reported, so a tap on an
    // undecided side does nothing. The league fills do not set match_, so they give these taps no
    // id.
    const std::int64_t uid = match_ && match_->leftTeam ? match_->leftTeam->uid : 0;
    if (uid >= 1 && jumpToTeamHome) jumpToTeamHome(uid);
}

void OVMatchSchedulePKSubView::rightTeamIconTap() {
    const std::int64_t uid = match_ && match_->rightTeam ? match_->rightTeam->uid : 0;
    if (uid >= 1 && jumpToTeamHome) jumpToTeamHome(uid);
}
