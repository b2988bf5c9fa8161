/*
 * Shows a red packet card of fixed size with the sender's name, the wish and either an open button
 * or an expiry notice. didInit builds both forms, setIsOutOfDate switches between them by
 * visibility, and setMessage fills in the texts. The two setters can come in either order, but
 * only after didInit has created the views.
 */
#include "99_im/chat/neighbours/OVRedPacketOpenView.h"

#include "6_util/UIColor+HexString.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

// The width of 280 leaves 20 points beside the 240-wide labels and 100 beside the 80-wide button.
OVRedPacketOpenView::OVRedPacketOpenView() : OVView(CGRect{{0, 0}, {280, 360}}) {}

void OVRedPacketOpenView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xd84e43"));
    layer()->setCornerRadius(8);
    const auto makeLabel = [this](CGFloat y, CGFloat size) {
        auto label = New<UILabel>(CGRect{{20, y}, {240, 40}});
        label->setFont(UIFont::systemFontOfSize(size));
        label->setTextColor(UIColor_HexString::colorWithHexString("0xffe2b0"));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setNumberOfLines(0);
        addSubview(label);
        return label;
    };
    nameLabel_ = makeLabel(40, 16);
    wishLabel_ = makeLabel(90, 20);
    outOfDateLabel_ = makeLabel(220, 13);
    // Replaces the 40-high frame from makeLabel. The notice now spans 200 to 280 and overlaps the
    // button at 210 to 290, so only one of them may be visible.
    outOfDateLabel_->setFrame({{20, 200}, {240, 80}});
    outOfDateLabel_->setText(kOutOfDateText);
    outOfDateLabel_->setHidden(true);
    openButton_ = New<UIButton>(CGRect{{100, 210}, {80, 80}});
    openButton_->setTitle("开", UIControlStateNormal);
    openButton_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xebcd9a"));
    openButton_->layer()->setCornerRadius(40);
    openButton_->setAccessibilityIdentifier(kOpenButtonId);
    // The button is owned by the card and keeps the handler, so a strong reference would form a
    // cycle.
    const Weak<OVRedPacketOpenView> weak = weakSelf<OVRedPacketOpenView>();
    openButton_->addTarget(
        Weak<NSObject>(),
        [weak](UIControl&, UIEvent*) {
            auto self = weak.lock();
            // One open per card: the take request runs once.
            if (!self || self->opened_) return;
            // Set before the block runs, so a tap arriving during the call is ignored as well.
            self->opened_ = true;
            if (self->tapToOpen_) self->tapToOpen_();
        },
        UIControlEventTouchUpInside);
    addSubview(openButton_);
}

void OVRedPacketOpenView::setIsOutOfDate(bool outOfDate) {
    isOutOfDate_ = outOfDate;
    outOfDateLabel_->setHidden(!outOfDate);
    openButton_->setHidden(outOfDate);
}

void OVRedPacketOpenView::setMessage(const Ref<OVChatMessageEntity>& message,
                                     const Ref<OVChatUserInfoEntity>& userInfo) {
    // A nickname "A" gives "A的红包"; without user info the title is just "红包".
    nameLabel_->setText(userInfo ? userInfo->nickname.value_or("") + "的红包" : std::string("红包"));
    wishLabel_->setText(message ? OVChatMessageEntity::text(message->msgContent) : std::string());
}
