/*
 * Shows a one-line notice in a bar, with a small icon and a text whose last word is orange. The
 * bar and its label are built once, and each message then rewrites the text and resizes the bar to
 * fit it. A tap on the label hands the current message to the block set from outside.
 */
#include "99_im/chat/OVChatReceiveTipCell.h"

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "foundation/StringFormat.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

// Keeps the cached base height at 45 or more and adds 30 for a due time separator, so a new
// message measures 45 or 75. The separator's share stays out of the cache.
double OVChatReceiveTipCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                               const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    if (!(message->cellHeight >= 45)) message->cellHeight = 45;
    return message->cellHeight + (isTimeSeparatorDue(*message, previous.get()) ? 30 : 0);
}

void OVChatReceiveTipCell::didInit() {
    OVChatBaseCell::didInit();
    containerView_ = buildNoticeBar();
    auto icon = New<UIImageView>(UIImage_Orvyn::chatImageNamed("red_packet_cell"));
    containerView_->addSubview(icon);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(containerView_).offset(5);
        make.centerY().equalTo(containerView_);
        make.size().equalTo(CGSize{14, 14});
    });
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(12));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("ffffff"));
    // A UILabel ignores touches by default, so without this the recognizer below would never fire.
    nameLabel_->setUserInteractionEnabled(true);
    const Weak<OVChatReceiveTipCell> weak = weakSelf<OVChatReceiveTipCell>();
    nameLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (self && self->tapForRedDetail_) self->tapForRedDetail_(self->curPriMsg());
    }));
    containerView_->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(containerView_);
        make.left().equalTo(icon->layoutRight()).offset(3);
        make.right().equalTo(containerView_).offset(-3);
    });
}

void OVChatReceiveTipCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    applyTimeSeparator();
    // Without a contact or nickname the name is left blank and the sentence is still built.
    const std::string nickname = contact ? contact->nickname.value_or("") : std::string();
    // The flag picks who took whose packet: for a peer named 小明 the lead is "小明领取了你的", for the
    // user's own claim "你领取了小明的".
    const std::string lead = format(isOwn_ ? "你领取了%@的" : "%@领取了你的", nickname);
    NSTextAttributes white;
    white.font = UIFont::systemFontOfSize(12);
    white.foregroundColor = UIColor_HexString::colorWithHexString("ffffff");
    // Copied from the white attributes so both parts share one font and differ only in colour.
    NSTextAttributes orange = white;
    orange.foregroundColor = UIColor_HexString::colorWithHexString("f1840d");
    auto text = New<NSMutableAttributedString>(lead, white);
    text->append("红包", orange);
    nameLabel_->setAttributedText(text);
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    // Measures lead and ending together in the font they are drawn with, so a change of font size
    // must be made here too. The width limit is 60% of the screen, 192 points on a 320-point
    // screen.
    const CGSize size =
        NSString_OVUtil::getSizeWithFont(lead + "红包", UIFont::systemFontOfSize(12), {screenWidth * 0.6, 999999});
    remakeNoticeBarConstraints(containerView_, size.width + 20);
}
