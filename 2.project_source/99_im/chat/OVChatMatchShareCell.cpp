/*
 * Builds a white share card once and refills it for each message the cell is given. The base frame
 * supplies the bubble, and the tip line, divider, picture and title are chained below one another
 * inside it. Filling the card parses the message content as JSON, puts title and picture on screen
 * and keeps the link in the cell until a tap passes it on. A picture, once loaded, is stored on
 * the message, so later passes over the same message skip the loader.
 */
#include "99_im/chat/OVChatMatchShareCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "storage/NSFileManager.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

// Raises the cached base height to at least 135 and adds 30 when a time separator is due. A fresh
// message with cellHeight 0 gives 135, or 165 with the separator. Only the base is cached, because
// the separator depends on the previous message and may change. A null message takes no height.
double OVChatMatchShareCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                               const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    if (!(message->cellHeight >= 135)) message->cellHeight = 135;
    return message->cellHeight + (isTimeSeparatorDue(*message, previous.get()) ? 30 : 0);
}

double OVChatMatchShareCell::bubbleWidth() {
    switch (UIDevice_Category::currentResolution()) {
        case 6:
            return 241;
        case 7:
            return 266;
        default:
            return 205;
    }
}

// Runs before any message is known, so it sets only what all cards share. Each view joins the
// bubble before its constraints are made, since they refer to the bubble and to views placed
// earlier.
void OVChatMatchShareCell::didInit() {
    OVChatBaseCell::didInit();
    buildFrame();
    const auto& bubble = bgImgView();
    bubble->layer()->setCornerRadius(5);
    bubble->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    // The recognizer hangs on the cell's own bubble, so a strong capture would keep the cell alive
    // through its own view.
    const Weak<OVChatMatchShareCell> weak = weakSelf<OVChatMatchShareCell>();
    bubble->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto self = weak.lock();
        // The link is read at tap time, so a reused cell hands over the link of the message it
        // shows now.
        if (self && self->tapForShareDetail_) self->tapForShareDetail_(self->linkUrl_);
    }));
    using namespace UILabel_ChainSetters;
    tipLabel_ = titleColor(fontSize(New<UILabel>(), 13), "0x666666");
    tipLabel_->setText("点击查看详情");
    bubble->addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(bubble).offset(6);
        make.left().equalTo(bubble).offset(12);
    });
    lineView_ = New<UIView>();
    lineView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x666666"));
    bubble->addSubview(lineView_);
    makeConstraints(lineView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(bubble);
        make.height().equalTo(1);
        make.top().equalTo(tipLabel_->layoutBottom()).offset(6);
    });
    iconView_ = New<UIImageView>();
    bubble->addSubview(iconView_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.width().equalTo(80);
        make.height().equalTo(60);
        make.left().equalTo(tipLabel_->layoutLeft());
        make.top().equalTo(lineView_->layoutBottom()).offset(10);
    });
    matchNameLabel_ = titleColor(fontSize(New<UILabel>(), 15), "0x000000");
    // Zero means no line limit: a long title wraps between the picture and the right margin.
    matchNameLabel_->setNumberOfLines(0);
    bubble->addSubview(matchNameLabel_);
    makeConstraints(matchNameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(iconView_->layoutTop());
        make.left().equalTo(iconView_->layoutRight()).offset(10);
        make.right().equalTo(bubble).offset(-10);
    });
}

// Needs a current message, which is read without a null check. Content that is empty, unparsable
// or not a JSON object still yields a card, with a blank title and no link.
void OVChatMatchShareCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    const auto message = curPriMsg();
    applyTimeSeparator();
    applyAvatar(contact);
    applyDeliveryState();
    std::string title;
    std::string photo;
    // A reused cell still holds the last card's link, which would otherwise open from a card
    // without one.
    linkUrl_.clear();
    if (!OVChatMessageEntity::text(message->msgContent).empty()) {
        const auto card = OVChatMessageManager::dictionaryWithJsonString(message->msgContent);
        if (card && card->is_object()) {
            title = stringValue(objectForKey(*card, "title"));
            photo = stringValue(objectForKey(*card, "photo"));
            linkUrl_ = stringValue(objectForKey(*card, "url"));
        }
    }
    matchNameLabel_->setText(title);
    if (message->image) {
        // A download begun for the row's former message could finish later and replace this
        // picture.
        UIImageView_WebCache::cancelCurrentImageLoad(iconView_);
        iconView_->setImage(message->image);
    } else {
        // The download may outlast the message, so the block holds it weakly and carries its own
        // copy of the picture address.
        const Weak<OVChatMessageEntity> weakMessage = message;
        UIImageView_WebCache::setImageWithURL(
            iconView_, photo, UIImage_Orvyn::ovImageNamed("default_info_img"),
            [weakMessage, photo](const Ref<UIImage>& image, const Ref<NSError>& error) {
                if (error || !image) return;
                // The file is written before the message is looked up, so the picture reaches the
                // disk even if the message is gone by then.
                NSFileManager::defaultManager().writeAtomically(OVChat_PathUtil::chatImgPath(photo),
                                                               UIImagePNGRepresentation(image));
                if (auto loaded = weakMessage.lock()) {
                    // The copy kept in memory goes through JPEG at quality 0.5, while the file
                    // keeps the lossless PNG.
                    loaded->image = UIImage::imageWithData(UIImageJPEGRepresentation(image, 0.5));
                }
            });
    }
    remakeBubbleConstraints(bubbleWidth(), std::nullopt, true);
    remakeAvatarConstraints(false);
}
