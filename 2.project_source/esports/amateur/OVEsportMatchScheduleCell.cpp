/*
 * Builds one match card and fills it from a match model. didInit creates the views once;
 * showMatchSchedule then sets teams, scores, winner marks and badge anew for the match it is
 * given, which is what lets a row be reused. Both sides of the pairing go through showTeam. The
 * stored model is also what the two tap methods read, so a tap reports a team of the match that
 * was set last.
 */
#include "esports/amateur/OVEsportMatchScheduleCell.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr const char* kBadgeColor = "0xcea56f";

void showTeam(OVMatchScheduleClanSubView& side, const Ref<OVEsportTeamModel>& team) {
    const auto placeholder = UIImage_Orvyn::ovImageNamed(OVMatchScheduleClanSubView::kPlaceholderLogo);
    if (team && !team->logo.empty()) {
        UIImageView_WebCache::setImageWithURL(side.clanIcon(), team->logo, placeholder);
    } else {
        side.clanIcon()->setImage(placeholder);
    }
    // A missing team and a team without a name look the same: a dash, for the label as well as for
    // accessibility.
    const std::string name = team ? team->name : std::string();
    side.clanName()->setText(name.empty() ? "-" : name);
    side.setAccessibilityLabel(name.empty() ? "-" : name);
}

// Null stands for a state without a text, and the caller hides the badge on it.
const char* stateText(std::int64_t state) {
    switch (state) {
        case 0: return "敬请期待";
        case 1: return "比赛中";
        case 2: return "已结束";
        default: return nullptr;
    }
}
}  // namespace

OVEsportMatchScheduleCell::OVEsportMatchScheduleCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void OVEsportMatchScheduleCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::whiteColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    addSubViewWithAutoLayout();
}

void OVEsportMatchScheduleCell::addSubViewWithAutoLayout() {
    auto content = contentView();
    cardView_ = New<UIImageView>();
    cardView_->setBackgroundColor(UIColor::whiteColor());
    cardView_->layer()->setCornerRadius(3);
    // Touches reach the pairing only through the card, and UIKit image views have interaction off
    // by default.
    cardView_->setUserInteractionEnabled(true);
    content->addSubview(cardView_);
    auto card = cardView_;
    makeConstraints(card, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(5);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.bottom().equalTo(content->layoutBottom()).offset(-5);
        make.right().equalTo(content->layoutRight()).offset(-5);
    });

    pkSubView_ = New<OVMatchSchedulePKSubView>();
    pkSubView_->matchButton()->setHidden(true);
    // The cell reports team taps itself; the pairing's own team recognisers
    // would win the touch and go nowhere here.
    for (const auto& side : {pkSubView_->clan1SubView(), pkSubView_->clan2SubView()}) {
        // A copy of the list, so that removing recognisers does not disturb the loop over it.
        const auto recognizers = side->gestureRecognizers();
        for (const auto& recognizer : recognizers) side->removeGestureRecognizer(recognizer);
    }
    // The recognisers live inside the cell's own views; a strong reference back to the cell would
    // keep it alive for good.
    Weak<OVEsportMatchScheduleCell> weak = weakSelf<OVEsportMatchScheduleCell>();
    pkSubView_->clan1SubView()->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->leftTeamTap();
    }));
    pkSubView_->clan2SubView()->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->rightTeamTap();
    }));
    card->addSubview(pkSubView_);
    auto pairing = pkSubView_;
    // At the cell height of 110 the card is 100 high, so the centred pairing of 80 keeps 10 above
    // and below.
    makeConstraints(pairing, [&](ConstraintMaker& make) {
        make.centerY().equalTo(card->layoutCenterY());
        make.left().equalTo(card->layoutLeft()).offset(30);
        make.right().equalTo(card->layoutRight()).offset(-20);
        make.height().equalTo(80);
    });

    stateLabel_ = New<UILabel>();
    stateLabel_->setFont(UIFont::systemFontOfSize(13));
    stateLabel_->setTextAlignment(NSTextAlignment::Center);
    stateLabel_->setTextColor(UIColor_HexString::colorWithHexString(kBadgeColor));
    stateLabel_->layer()->setBorderColor(UIColor_HexString::colorWithHexString(kBadgeColor));
    stateLabel_->layer()->setBorderWidth(1);
    // Half the badge height of 22, which makes the ends round.
    stateLabel_->layer()->setCornerRadius(11);
    stateLabel_->setHidden(true);
    card->addSubview(stateLabel_);
    makeConstraints(stateLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(pairing->layoutCenterX());
        make.bottom().equalTo(pairing->layoutBottom()).offset(-5);
        make.width().equalTo(70);
        make.height().equalTo(22);
    });

    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    // Stays hidden until the owner shows it through line().
    line_->setHidden(true);
    content->addSubview(line_);
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(10);
        make.right().bottom().equalTo(content);
        make.height().equalTo(0.5);
    });
}

// Null only drops the model, which turns both team taps off; the views keep what they showed.
void OVEsportMatchScheduleCell::showMatchSchedule(const Ref<OVEsportMatchModel>& match) {
    matchModel_ = match;
    if (!match) return;
    showTeam(*pkSubView_->clan1SubView(), match->leftTeam);
    showTeam(*pkSubView_->clan2SubView(), match->rightTeam);

    pkSubView_->score1Lab()->setText(std::to_string(match->leftTeamScore));
    pkSubView_->score2Lab()->setText(std::to_string(match->rightTeamScore));
    // Ties, 0:0 before the start included, mark the right score.
    const auto gradient = UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x"));
    // 2:1 puts the gradient on the left score and white on the right; 1:2 and 1:1 do the reverse.
    const bool leftAhead = match->leftTeamScore > match->rightTeamScore;
    pkSubView_->score1Lab()->setTextColor(leftAhead ? gradient : UIColor::whiteColor());
    pkSubView_->score2Lab()->setTextColor(leftAhead ? UIColor::whiteColor() : gradient);

    const auto winnerMark = UIImage_Orvyn::ovImageNamed(kWinnerMark);
    const auto& winner = match->winnerTeam;
    // The winner is compared by id, so it need not be the same object as one of the sides. Without
    // a winner, or with an id that fits neither side, no mark is set.
    const bool leftWon = winner && match->leftTeam && winner->teamId == match->leftTeam->teamId;
    // !leftWon keeps it to one mark even if both sides carry the same id.
    const bool rightWon = !leftWon && winner && match->rightTeam && winner->teamId == match->rightTeam->teamId;
    // Setting null matters too: it clears the mark left by the match shown before.
    pkSubView_->clan1SubView()->scheduleStatu()->setImage(leftWon ? winnerMark : nullptr);
    pkSubView_->clan2SubView()->scheduleStatu()->setImage(rightWon ? winnerMark : nullptr);

    const char* state = stateText(match->state);
    stateLabel_->setHidden(state == nullptr);
    if (state) stateLabel_->setText(state);
}

// The team passed on is null when the match names no left team, so the owner has to expect that.
void OVEsportMatchScheduleCell::leftTeamTap() {
    if (clanClick_ && matchModel_) clanClick_(matchModel_->leftTeam);
}

void OVEsportMatchScheduleCell::rightTeamTap() {
    if (clanClick_ && matchModel_) clanClick_(matchModel_->rightTeam);
}
