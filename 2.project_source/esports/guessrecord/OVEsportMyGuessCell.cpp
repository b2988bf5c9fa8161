/*
 * Adapts the general match card to the guess record by building the base layout first and then
 * moving its parts to make room for a bet name and a state badge. setBetModel passes the match to
 * the base card and fills in the added parts from the bet.
 */
#include "esports/guessrecord/OVEsportMyGuessCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/guessrecord/OVEsportBetStatusBadge.h"
#include "esports/model/OVEsportBetModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMyGuessCell);

void OVEsportMyGuessCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    // Must run first: it creates the card, icons and labels that are moved below.
    OVGuessHeaderView::setupLayout();
    const auto& card = backView();
    // No reminders from the record.
    remindView()->removeFromSuperview();
    // Fills status_ and statusLabel_; the name label's left limit below needs status_ to exist.
    OVEsportBetStatusBadge::build(card, status_, statusLabel_);
    betNameLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0x666666"), NSTextAlignment::Center);
    card->addSubview(betNameLabel_);
    makeConstraints(betNameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(14);
        make.centerX().equalTo(card);
        // The name is centred, but this limit keeps a long one from running under the badge.
        make.left().greaterThanOrEqualTo(status_->layoutRight());
        make.right().lessThanOrEqualTo(card);
    });
    // Remaking drops the base card's constraints for this view, so the old position cannot
    // conflict with the new one under the bet name.
    remakeConstraints(game(), [&](ConstraintMaker& make) {
        make.top().equalTo(betNameLabel_->layoutBottom()).offset(4);
        make.centerX().equalTo(card);
    });
    for (const auto& icon : {leftTeamIcon(), rightTeamIcon()}) {
        // Only the top distance changes here; the icons keep the base card's size and horizontal
        // position.
        updateConstraints(icon, [&](ConstraintMaker& make) { make.top().equalTo(64); });
    }
    remakeConstraints(leftTeamName(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(leftTeamIcon());
        make.top().equalTo(leftTeamIcon()->layoutBottom()).offset(10);
    });
    remakeConstraints(rightTeamName(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(rightTeamIcon());
        make.top().equalTo(rightTeamIcon()->layoutBottom()).offset(10);
    });
    remakeConstraints(watchVideo(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(card);
        make.top().equalTo(matchTime()->layoutBottom()).offset(5);
        make.size().equalTo(CGSize{110, 25});
    });
}

// A null bet is remembered, but the views are left as they are.
void OVEsportMyGuessCell::setBetModel(const Ref<OVEsportBetModel>& bet) {
    betModel_ = bet;
    if (!bet) return;
    setMatch(bet->match);
    OVEsportBetStatusBadge::showFold(indicator(), bet->isShow);
    // A missing short name is written as empty text, which also clears the name left by a reused
    // row.
    betNameLabel_->setText(bet->shortName.value_or(""));
    OVEsportBetStatusBadge::show(status_, statusLabel_, bet->status);
}
