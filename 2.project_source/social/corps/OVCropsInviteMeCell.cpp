/*
 * Builds the invitation card and fills it from a record. The shared card kit makes the common
 * parts, setupLayout adds the line naming the team, and every tap goes through one helper to the
 * delegate. The setters write straight into the labels, so setupLayout must have run first.
 */
#include "social/corps/OVCropsInviteMeCell.h"

#include "6_util/OVStrUtil.h"
#include "esports/model/OVEsportTeamInviteMeModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCorpsCardKit.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

void OVCropsInviteMeCell::setupLayout() {
    const Weak<OVCropsInviteMeCell> weak = weakSelf<OVCropsInviteMeCell>();
    // Takes a pointer to a delegate method, so a single closure serves all four events. It is
    // copied into each handler, holds the cell weakly, and looks the delegate up at tap time, so a
    // delegate set or released later is respected.
    auto report = [weak](void (OVCropsInviteMeCellDelegate::*event)(OVCropsInviteMeCell&)) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) ((*d).*event)(*self);
    };
    auto card = OVCorpsCardKit::buildCard(
        *this, [report] { report(&OVCropsInviteMeCellDelegate::appleyCellDidSelectAvatar); });
    backView_ = card.backView;
    avatarView_ = card.avatarView;
    nameLabel_ = card.nameLabel;
    timeLabel_ = card.timeLabel;
    refuseBtn_ = card.refuseBtn;
    agreeBtn_ = card.agreeBtn;

    info_ = New<UILabel>();
    info_->setFont(UIFont::systemFontOfSize(13));
    // Labels ignore touches by default, and the tap recognizer below would never fire without
    // this.
    info_->setUserInteractionEnabled(true);
    info_->addGestureRecognizer(New<UITapGestureRecognizer>(
        [report](UIGestureRecognizer&) { report(&OVCropsInviteMeCellDelegate::appleyCellDidSelectTeam); }));
    backView_->addSubview(info_);
    makeConstraints(info_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutLeft());
        // An upper bound, not a fixed edge: a short text keeps its own width, a long team name
        // stops 20 points before the card's edge.
        make.right().lessThanOrEqualTo(backView_->layoutRight()).offset(-20);
        make.top().equalTo(timeLabel_->layoutBottom()).offset(6);
    });
    OVCorpsCardKit::placeAnswerButtons(
        card, info_, weak, [report] { report(&OVCropsInviteMeCellDelegate::appleyCellDidSelectRefuse); },
        [report] { report(&OVCropsInviteMeCellDelegate::appleyCellDidSelectAgree); });
}

void OVCropsInviteMeCell::setApplyJoinData(const Ref<OVEsportTeamInviteMeModel>& record) {
    // A null record leaves the row as it was.
    if (!record) return;
    timeLabel_->setText(OVCorpsCardKit::timeText(record->timeStamp));
    const std::string teamName = record->team ? record->team->name : std::string();
    // The three lists run in parallel: entry 0 is the fixed words at size 13 in 0x666666, entry 1
    // the team name at size 13 in 0x36a6fa. A record without a team yields an empty second piece.
    info_->setAttributedText(
        OVStrUtil::genAttributeStringWithStrs(std::vector<std::string>{"邀请您加入 ", teamName},
                                             std::vector<std::string>{"13", "13"},
                                             std::vector<std::string>{"0x666666", "0x36a6fa"}));
    setApplyJoinUserData(record->user);
}

void OVCropsInviteMeCell::setApplyJoinUserData(const Ref<OVEsportUserModel>& user) {
    // A null user blanks the name, so a reused row does not keep the previous player's.
    nameLabel_->setText(user ? user->name : std::string());
    OVCorpsCardKit::showAvatar(avatarView_, user ? user->avatar : std::string());
}
