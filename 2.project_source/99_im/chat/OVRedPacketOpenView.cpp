/*
 * Builds the card for opening a red packet, in a form that can be claimed or an out-of-date form.
 * The constructor takes the size from the screen, didInit creates the subviews once, setMessage
 * fills them according to isOutOfDate_, and layoutSubviews places them from top to bottom. Filling
 * also makes the card taller when a long wish needs it. A tap on the round button starts the
 * animation and runs the presenter's block.
 */
#include "99_im/chat/OVRedPacketOpenView.h"

#include <algorithm>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/AlertContainerController.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// Half of this is the corner radius, which makes the avatar a circle; kOpenSide is used the same
// way.
constexpr CGFloat kAvatarSide = 60;
constexpr CGFloat kOpenSide = 112;
constexpr CGFloat kCloseSide = 20;
// The open button keeps this far below the wish: on the short cards of the
// smaller phones a wish of two lines reached its place.
constexpr CGFloat kWishButtonGap = 10;

// A length of the 4-inch layout on the larger phones.
CGFloat redPacketScaled(CGFloat value) {
    // Scales by the ratio of screen heights to 568, multiplying first: 200 becomes about 234.9 in
    // class 6 and 259.2 in class 7. Other classes keep the value.
    switch (UIDevice_Category::currentResolution()) {
        case 6: return value * 667 / 568;
        case 7: return value * 736 / 568;
        default: return value;
    }
}

// The setters nest, each handing the label on, so the font size is set first and the alignment
// last.
Ref<UILabel> redPacketLabel(CGFloat size, const char* colour) {
    using namespace UILabel_ChainSetters;
    return textAlign(titleColor(fontSize(New<UILabel>(), size), colour), NSTextAlignment::Center);
}

}  // namespace

OVRedPacketOpenView::OVRedPacketOpenView(const CGRect&) : OVView(CGRect{CGPoint{0, 0}, cardSize()}) {}

CGSize OVRedPacketOpenView::cardSize() {
    // A 320 by 568 screen outside the special classes gives a card of 272 by 368.
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    const bool small = UIDevice_Category::currentResolution() == 2;
    return CGSize{screen.width - 48, screen.height - redPacketScaled(small ? 100 : 200)};
}

CGFloat OVRedPacketOpenView::openButtonBottomInset() {
    // Classes 2 and 3 have fixed distances; the others scale 84, which gives about 98.6 in class
    // 6.
    switch (UIDevice_Category::currentResolution()) {
        case 2: return 40;
        case 3: return 50;
        default: return redPacketScaled(84);
    }
}

// growToHoldTheWish subtracts this from the screen height, so it has to match the distance the
// container really uses, or a tall card could pass the screen's bottom.
CGFloat OVRedPacketOpenView::containerTopDistance() { return UIDevice_Category::currentResolution() == 2 ? 50 : 100; }

void OVRedPacketOpenView::didInit() {
    OVView::didInit();
    setupLayout();
}

void OVRedPacketOpenView::setupLayout() {
    bgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("red_packet_open_bg"));
    bgView_->layer()->setCornerRadius(2);
    bgView_->setClipsToBounds(true);
    // Image views ignore touches by default, and this one holds both the open and the close
    // button.
    bgView_->setUserInteractionEnabled(true);
    addSubview(bgView_);

    avatarView_ = New<UIImageView>(CGRect{0, 0, kAvatarSide, kAvatarSide});
    avatarView_->layer()->setCornerRadius(kAvatarSide / 2);
    avatarView_->setClipsToBounds(true);
    avatarView_->setImage(UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    bgView_->addSubview(avatarView_);

    nameLabel_ = redPacketLabel(20, "ffffff");
    bgView_->addSubview(nameLabel_);
    desLabel_ = redPacketLabel(15, "e8be8c");
    desLabel_->setText(kDescriptionText);
    bgView_->addSubview(desLabel_);
    messageLabel_ = redPacketLabel(20, "ffffff");
    // Zero removes the line limit, so layoutSubviews can measure the whole wrapped wish.
    messageLabel_->setNumberOfLines(0);
    bgView_->addSubview(messageLabel_);

    // An image view serves as the button because the tap later loads the gif into it.
    openView_ = New<UIImageView>(CGRect{0, 0, kOpenSide, kOpenSide});
    openView_->setBackgroundColor(UIColor_HexString::colorWithHexString("ff981d"));
    openView_->layer()->setCornerRadius(kOpenSide / 2);
    openView_->setClipsToBounds(true);
    openView_->setUserInteractionEnabled(true);
    openView_->setAccessibilityIdentifier(kOpenButtonId);
    openView_->setAccessibilityLabel(kOpenText);
    // Both handlers below share this weak reference; a strong one would form a cycle, as the card
    // owns the views that keep the handlers.
    const Weak<OVRedPacketOpenView> weak = weakSelf<OVRedPacketOpenView>();
    openView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapToOpenRedPacket();
    }));
    bgView_->addSubview(openView_);
    tipLabel_ = redPacketLabel(20, "ffffff");
    tipLabel_->setText(kOpenText);
    // As a child of openView_, the text is hidden along with it and is placed in its coordinates.
    openView_->addSubview(tipLabel_);

    cancelBtn_ = New<UIButton>(CGRect{10, 10, kCloseSide, kCloseSide});
    cancelBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete"), UIControlStateNormal);
    cancelBtn_->setAccessibilityIdentifier(kCloseButtonId);
    cancelBtn_->setAccessibilityLabel("关闭");
    cancelBtn_->addTarget(
        Weak<NSObject>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->tapToClose();
        },
        UIControlEventTouchUpInside);
    // Added last, so the close button lies above its siblings and gets the touch where they
    // overlap.
    bgView_->addSubview(cancelBtn_);
}

void OVRedPacketOpenView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGSize size = bounds().size;
    bgView_->setFrame(CGRect{0, 0, size.width, size.height});
    avatarView_->setFrame(CGRect{(size.width - kAvatarSide) / 2, 20, kAvatarSide, kAvatarSide});
    // Returns the label's bottom edge, from which the next row is placed.
    const auto centred = [&](const Ref<UILabel>& label, CGFloat top) {
        const CGSize fit = label->intrinsicContentSize();
        label->setFrame(CGRect{(size.width - fit.width) / 2, top, fit.width, fit.height});
        return top + fit.height;
    };
    const CGFloat nameBottom = centred(nameLabel_, avatarView_->frame().maxY() + 8);
    const CGFloat desBottom = centred(desLabel_, nameBottom + 8);
    const CGFloat textWidth = std::max<CGFloat>(0, size.width - 10);
    // The large height leaves the wish unbounded downwards, while the width keeps 5 points free on
    // each side.
    const CGSize wish = messageLabel_->sizeThatFits(CGSize{textWidth, 10000});
    messageLabel_->setFrame(CGRect{5, desBottom + 20, textWidth, wish.height});
    // On a 368-high card with an inset of 84 the button's usual top is 172. A wish ending at 200
    // pushes it to 210; the limit is 246, where the button stays on the card and the gap to the
    // wish gives way.
    const CGFloat openTop = std::min(std::max(size.height - openButtonBottomInset() - kOpenSide,
                                              messageLabel_->frame().maxY() + kWishButtonGap),
                                     size.height - kOpenSide - kWishButtonGap);
    openView_->setFrame(CGRect{(size.width - kOpenSide) / 2, openTop, kOpenSide, kOpenSide});
    const CGSize tip = tipLabel_->intrinsicContentSize();
    tipLabel_->setFrame(CGRect{(kOpenSide - tip.width) / 2, (kOpenSide - tip.height) / 2, tip.width, tip.height});
}

// Without user info the avatar and name keep what they showed before; out of date, the message's
// text is not used.
void OVRedPacketOpenView::setMessage(const Ref<OVChatMessageEntity>& message,
                                     const Ref<OVChatUserInfoEntity>& userInfo) {
    message_ = message;
    userInfo_ = userInfo;
    if (userInfo) {
        const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
        const std::string avatar = userInfo->avatar.value_or("");
        if (avatar.empty()) {
            // Stops an earlier load, whose image could otherwise arrive later and replace the
            // placeholder.
            UIImageView_WebCache::cancelCurrentImageLoad(avatarView_);
            avatarView_->setImage(placeholder);
        } else {
            UIImageView_WebCache::setImageWithURL(avatarView_, avatar, placeholder);
        }
        nameLabel_->setText(userInfo->nickname.value_or(""));
    }
    if (isOutOfDate_) {
        nameLabel_->setFont(UIFont::systemFontOfSize(15));
        nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("e8be8c"));
        messageLabel_->setTextColor(UIColor_HexString::colorWithHexString("e8be8c"));
        messageLabel_->setText(kOutOfDateText);
    } else {
        // Sets back the font and colours that the out-of-date form changes, so one card can be
        // filled in either form.
        nameLabel_->setFont(UIFont::systemFontOfSize(20));
        nameLabel_->setTextColor(UIColor::whiteColor());
        messageLabel_->setTextColor(UIColor::whiteColor());
        messageLabel_->setText(message ? OVChatMessageEntity::text(message->msgContent) : std::string());
    }
    openView_->setHidden(isOutOfDate_);
    desLabel_->setHidden(isOutOfDate_);
    // Has to follow the texts and fonts above, because it measures them.
    growToHoldTheWish();
    setNeedsLayout();
}

void OVRedPacketOpenView::growToHoldTheWish() {
    if (isOutOfDate_) return;
    // Lays out at once, since setNeedsLayout only schedules a pass and the wish's frame is read on
    // the next line.
    layoutSubviews();
    // A wish ending at 200 with an inset of 84 needs 200 + 10 + 112 + 84 = 406, so a 368-high card
    // grows to 406 if the screen has room.
    const CGFloat needed = messageLabel_->frame().maxY() + kWishButtonGap + kOpenSide + openButtonBottomInset();
    const CGFloat room = UIScreen::mainScreen()->bounds().height() - containerTopDistance();
    // Starts from cardSize rather than the current height, so a shorter wish set later shrinks the
    // card again.
    const CGFloat height = std::min(std::max(cardSize().height, needed), room);
    if (height != frame().size.height) setFrame(CGRect{frame().origin, CGSize{frame().size.width, height}});
}

void OVRedPacketOpenView::tapToOpenRedPacket() {
    // One claim per card: taps while the presenter's request runs do nothing.
    if (isOutOfDate_ || opened_ || openView_->isHidden()) return;
    // Set before the block runs and not reset in this class, so another attempt needs a new card.
    opened_ = true;
    tipLabel_->setHidden(true);
    openView_->setBackgroundColor(UIColor::clearColor());
    // A missing gif only skips the animation; the presenter's block still runs.
    if (const auto path = NSBundle_Orvyn::ovGameBundlePathForResource(kAnimationName, "gif")) {
        UIImageView_WebCache::setImageWithAppFile(openView_, *path);
    }
    if (tapToOpenRedPacket_) tapToOpenRedPacket_();
}

void OVRedPacketOpenView::tapToClose() { AlertContainerController::hideContainerOf(*this); }
