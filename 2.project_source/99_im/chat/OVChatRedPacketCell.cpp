/*
 * Draws a red packet card whose red picture fills the bubble and carries the icon, wish, action
 * text and caption. This cell puts the bubble, time label and avatar into the content view itself,
 * then builds the card inside the bubble. Each message then sets the wish and chooses the action
 * text by comparing the sender with the contact. A tap passes the current message out through a
 * block.
 */
#include "99_im/chat/OVChatRedPacketCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

// Lifts the cached base height to at least 99, then adds 30 if a time separator is due: 99 or 129
// for a new message. A null message gives 0.
double OVChatRedPacketCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                              const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    if (!(message->cellHeight >= 99)) message->cellHeight = 99;
    return message->cellHeight + (isTimeSeparatorDue(*message, previous.get()) ? 30 : 0);
}

void OVChatRedPacketCell::didInit() {
    OVChatBaseCell::didInit();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    const auto& content = contentView();
    const auto& bubble = bgImgView();
    bubble->layer()->setCornerRadius(3.5);
    bubble->setClipsToBounds(true);
    // The three shared views must be in the content view before constraints tie them to it or to
    // each other.
    content->addSubview(bubble);
    content->addSubview(timeLabel());
    content->addSubview(userIconView());
    makeConstraints(timeLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.height().equalTo(20);
        make.centerX().equalTo(content);
    });

    redPacktView_ = New<OVTapImageView>();
    redPacktView_->setImage(UIImage_Orvyn::chatImageNamed("red_packet_cell_bg"));
    redPacktView_->layer()->setCornerRadius(3.5);
    redPacktView_->setClipsToBounds(true);
    // Held weakly because the block is stored in a view inside this cell, and a strong reference
    // would close a cycle.
    const Weak<OVChatRedPacketCell> weak = weakSelf<OVChatRedPacketCell>();
    redPacktView_->addTapBlock([weak](OVTapImageView&) {
        auto self = weak.lock();
        // Asks for the message when tapped, so one block set up here serves whichever message the
        // cell shows later.
        if (self && self->tapForRedPacket_) self->tapForRedPacket_(self->curPriMsg());
    });
    bubble->addSubview(redPacktView_);
    // Pinned to all four edges, so the card follows whatever size the bubble constraints give it.
    makeConstraints(redPacktView_, [&](ConstraintMaker& make) { make.edges().equalTo(bubble); });

    auto icon = New<UIImageView>(UIImage_Orvyn::chatImageNamed("red_packet_cell"));
    redPacktView_->addSubview(icon);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.width().equalTo(35);
        make.height().equalTo(40);
        make.top().equalTo(redPacktView_).offset(10);
        make.left().equalTo(redPacktView_).offset(9);
    });
    using namespace UILabel_ChainSetters;
    messageLabel_ = titleColor(fontSize(New<UILabel>(), 14), "ffffff");
    // Default wish, replaced by the message's own content once the cell is configured.
    messageLabel_->setText("恭喜发财,红包拿来");
    redPacktView_->addSubview(messageLabel_);
    makeConstraints(messageLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(redPacktView_).offset(10);
        make.left().equalTo(icon->layoutRight()).offset(10);
        make.right().equalTo(redPacktView_).offset(-10);
    });
    takeLabel_ = titleColor(fontSize(New<UILabel>(), 14), "ffffff");
    takeLabel_->setText("领取红包");
    redPacktView_->addSubview(takeLabel_);
    makeConstraints(takeLabel_, [&](ConstraintMaker& make) {
        // Hangs from the wish label's bottom and left edge, so it moves with that label.
        make.top().equalTo(messageLabel_->layoutBottom()).offset(5);
        make.left().equalTo(messageLabel_->layoutLeft());
    });
    auto caption = titleColor(fontSize(New<UILabel>(), 10), "999999");
    caption->setText("随纪红包");
    redPacktView_->addSubview(caption);
    makeConstraints(caption, [&](ConstraintMaker& make) {
        make.left().equalTo(redPacktView_).offset(10);
        make.bottom().equalTo(redPacktView_).offset(-3);
    });
}

// Needs a current message, since its content and sender are read unchecked. Wish, avatar,
// constraints and action text are all set again on each call, so nothing stays from the message
// shown before.
void OVChatRedPacketCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    const auto& message = curPriMsg();
    applyTimeSeparator();
    messageLabel_->setText(OVChatMessageEntity::text(message->msgContent));
    applyAvatar(contact);
    // The width is fixed at 193 whatever the wish says, and no height is given.
    remakeBubbleConstraints(193.0, std::nullopt, true);
    remakeAvatarConstraints(false);
    bgImgView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xcccccc"));
    // Only a sender whose uid equals the contact's counts as the peer. Without a contact the
    // result is false and the card reads "查看红包".
    const bool fromPeer =
        contact && message->senderUid() == contact->uid;
    takeLabel_->setText(fromPeer ? "领取红包" : "查看红包");
}
