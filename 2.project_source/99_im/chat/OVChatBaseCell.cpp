/*
 * Lays out one row of a conversation from a message, the message above it and the contact.
 * setCurPriMsg stores both messages, settles the side and hands over to the subclass's configure,
 * which puts the row together from the apply and remake helpers. Their order matters:
 * applyTimeSeparator writes showsTime_, which the bubble and notice-bar constraints read.
 * buildFrame or buildNoticeBar must have put the views into the content view before constraints
 * tie them together.
 */
#include "99_im/chat/OVChatBaseCell.h"

#include "6_util/NSDate+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "foundation/NSDate.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OVChatBaseCell::OVChatBaseCell(std::string reuseIdentifier)
    : OVBaseCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// Times 1000 and then 1060 differ by 60 and give no separator, while 1000 and then 1061 do. For
// 1000 below 1005 the difference wraps to a huge number, so the separator is due as well.
bool OVChatBaseCell::isTimeSeparatorDue(const OVChatMessageEntity& message, const OVChatMessageEntity* previous) {
    if (!previous) return true;
    // Unsigned on purpose: an older message below a newer one wraps round.
    return message.msgTime - previous->msgTime >= static_cast<std::uint64_t>(kSeparatorGap);
}

std::optional<std::string> OVChatBaseCell::displayTimeStrWithCurMsg(const OVChatMessageEntity& message,
                                                                    const OVChatMessageEntity* previous) {
    if (!isTimeSeparatorDue(message, previous)) return std::nullopt;
    // msgTime counts seconds, the unit of kSeparatorGap, so it goes to the date unscaled.
    return NSDate_OVUtil::stringDisplay_HHmm(NSDate(static_cast<double>(message.msgTime)));
}

// With nobody signed in no message counts as own, and the row is laid out on the partner's side.
bool OVChatBaseCell::isOwnMessage(const OVChatMessageEntity& message) {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return user && message.senderUid() == user->uid;
}

void OVChatBaseCell::setCurPriMsg(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous,
                                  const Ref<OVChatUserInfoEntity>& contact) {
    if (!message) return;
    curPriMsg_ = message;
    prePriMsg_ = previous;
    // Worked out again on each call, because a reused cell can go from a partner's message to an
    // own one. It has to precede configure, where the avatar and the side constraints read it.
    isOwn_ = isOwnMessage(*message);
    configure(contact);
}

const Ref<UILabel>& OVChatBaseCell::timeLabel() {
    if (!timeLabel_) {
        const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
        // The frame is only a start: on a screen 375 wide it is 345 wide. buildFrame and
        // buildNoticeBar then fix top, height and centre and give no width.
        timeLabel_ = New<UILabel>(CGRect{{15, 10}, {width - 30, 20}});
        timeLabel_->setFont(UIFont::systemFontOfSize(12));
        timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        timeLabel_->setTextAlignment(NSTextAlignment::Center);
        timeLabel_->setBackgroundColor(UIColor::clearColor());
    }
    return timeLabel_;
}

const Ref<OVTapImageView>& OVChatBaseCell::userIconView() {
    if (!userIconView_) {
        userIconView_ = New<OVTapImageView>();
        // Half of the 40 × 40 that remakeAvatarConstraints sets, which makes the avatar a circle;
        // change the two together. The clipping below is what cuts the picture to that shape.
        userIconView_->layer()->setCornerRadius(20);
        userIconView_->setClipsToBounds(true);
        userIconView_->layer()->setBorderWidth(0.5);
        userIconView_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xdddddd"));
        userIconView_->setAccessibilityLabel("头像");
    }
    return userIconView_;
}

const Ref<OVLongPressMenuImageView>& OVChatBaseCell::bgImgView() {
    if (!bgImgView_) {
        bgImgView_ = New<OVLongPressMenuImageView>();
        // Image views ignore touches by default. Without this neither the long press nor a tap on
        // a view placed inside the bubble would arrive.
        bgImgView_->setUserInteractionEnabled(true);
    }
    return bgImgView_;
}

const Ref<UIActivityIndicatorView>& OVChatBaseCell::sendingStatus() {
    if (!sendingStatus_) {
        sendingStatus_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
        // applyDeliveryState only starts and stops the spinner and never hides it, so stopping has
        // to be enough to remove it from view.
        sendingStatus_->setHidesWhenStopped(true);
    }
    return sendingStatus_;
}

const Ref<OVTapImageView>& OVChatBaseCell::failStatus() {
    if (!failStatus_) {
        auto image = UIImage_Orvyn::chatImageNamed("private_message_send_fail");
        failStatus_ = New<OVTapImageView>();
        failStatus_->setImage(image);
        failStatus_->sizeToFit();
        failStatus_->setAccessibilityLabel("重新发送");
        failStatus_->setHidden(true);
        // The cell owns this view and the view keeps the block, so a strong reference would hold
        // the cell in a cycle. The message is read at the time of the tap, which makes a reused
        // cell re-send the one it shows now.
        const Weak<OVChatBaseCell> weak = weakSelf<OVChatBaseCell>();
        failStatus_->addTapBlock([weak](OVTapImageView&) {
            auto self = weak.lock();
            if (self && self->resendMessageBlock_) self->resendMessageBlock_(self->curPriMsg_);
        });
    }
    return failStatus_;
}

void OVChatBaseCell::buildFrame() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    const auto& content = contentView();
    content->addSubview(userIconView());
    content->addSubview(timeLabel());
    content->addSubview(bgImgView());
    content->addSubview(failStatus());
    content->addSubview(sendingStatus());
    makeConstraints(timeLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.height().equalTo(20);
        make.centerX().equalTo(content);
    });
    // Both indicators share one spot, centred 20 left of the bubble's left edge and 15 below its
    // top, since no delivery state shows the two together. Being tied to the bubble, they move
    // with it and need no remaking.
    for (const Ref<UIView>& indicator : {Ref<UIView>(failStatus()), Ref<UIView>(sendingStatus())}) {
        makeConstraints(indicator, [&](ConstraintMaker& make) {
            make.centerX().equalTo(bgImgView()->layoutLeft()).offset(-20);
            make.centerY().equalTo(bgImgView()->layoutTop()).offset(15);
        });
    }
}

// Must run before the bubble or notice-bar constraints are remade, as they choose the top anchor
// by showsTime_. The text is emptied when no separator is due, so a reused cell keeps no old time.
void OVChatBaseCell::applyTimeSeparator() {
    const auto text = displayTimeStrWithCurMsg(*curPriMsg_, prePriMsg_.get());
    showsTime_ = text.has_value();
    timeLabel()->setText(text.value_or(""));
    timeLabel()->setHidden(!showsTime_);
}

void OVChatBaseCell::applyAvatar(const Ref<OVChatUserInfoEntity>& contact) {
    const auto placeholder = UIImage_Orvyn::ovImageNamed("personal_default_profile");
    const Weak<OVChatBaseCell> weak = weakSelf<OVChatBaseCell>();
    // One block serves all three branches below. It looks up the message when tapped, not when
    // set, and reports 0 for a message without a sender uid.
    auto tap = [weak](OVTapImageView&) {
        auto self = weak.lock();
        if (!self || !self->tapUserIconBlock_ || !self->curPriMsg_) return;
        self->tapUserIconBlock_(self->curPriMsg_->senderUid().value_or(0));
    };
    if (isOwn_) {
        const auto& user = OVPostApiData::sharedInstance()->userInfo();
        userIconView()->setImageWithUrl(user ? user->photoUrl : std::string(), placeholder, tap);
    } else if (contact) {
        userIconView()->setImageWithUrl(contact->avatar.value_or(""), placeholder, tap);
    } else {
        // Without a contact there is no address to load, so the placeholder and the tap block are
        // set separately.
        userIconView()->setImage(placeholder);
        userIconView()->addTapBlock(tap);
    }
}

void OVChatBaseCell::applyDeliveryState() {
    switch (curPriMsg_->state) {
        // Each known state sets both indicators, because a reused cell still carries those of its
        // last message.
        case OVChatMessageEntity::kStateSending:
            sendingStatus()->startAnimating();
            failStatus()->setHidden(true);
            break;
        case OVChatMessageEntity::kStateFailed:
            sendingStatus()->stopAnimating();
            failStatus()->setHidden(false);
            break;
        case OVChatMessageEntity::kStateSent:
            sendingStatus()->stopAnimating();
            failStatus()->setHidden(true);
            break;
        default:
            break;
    }
}

// Remade, not added to: a reused cell can change sides, and the old left or right constraint would
// conflict with the new one.
void OVChatBaseCell::remakeAvatarConstraints(bool alignBottom) {
    const auto& content = contentView();
    const bool own = isOwn_;
    remakeConstraints(userIconView(), [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{40, 40});
        if (own) {
            make.right().equalTo(content).offset(-15);
        } else {
            make.left().equalTo(content).offset(15);
        }
        if (alignBottom) {
            make.bottom().equalTo(bgImgView()->layoutBottom());
        } else {
            make.top().equalTo(bgImgView()->layoutTop());
        }
    });
}

// The avatar's inner edge fixes the bubble's side, and the bottom is held 11 above the cell's. A
// missing width or height is left to the other constraints; with pinTop and no height, the row's
// height decides the bubble's.
void OVChatBaseCell::remakeBubbleConstraints(std::optional<double> width, std::optional<double> height, bool pinTop) {
    const auto& content = contentView();
    const bool own = isOwn_;
    const bool separator = showsTime_;
    remakeConstraints(bgImgView(), [&](ConstraintMaker& make) {
        if (pinTop) {
            if (separator) {
                // The bubble starts at 10 + 20 + 11 = 41 below the cell's top under a separator,
                // and at 11 without one.
                make.top().equalTo(timeLabel()->layoutBottom()).offset(11);
            } else {
                make.top().equalTo(content).offset(11);
            }
        }
        make.bottom().equalTo(content).offset(-11);
        if (width) make.width().equalTo(*width);
        if (height) make.height().equalTo(*height);
        if (own) {
            make.right().equalTo(userIconView()->layoutLeft()).offset(-15);
        } else {
            make.left().equalTo(userIconView()->layoutRight()).offset(15);
        }
    });
}

Ref<UIView> OVChatBaseCell::buildNoticeBar() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::clearColor());
    auto bar = New<UIView>();
    bar->setBackgroundColor(UIColor::blackColor());
    // Alpha applies to a view with its subviews, so whatever is placed in the bar is dimmed too.
    bar->setAlpha(0.64);
    bar->layer()->setCornerRadius(10);
    bar->setClipsToBounds(true);
    const auto& content = contentView();
    content->addSubview(bar);
    content->addSubview(timeLabel());
    makeConstraints(timeLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.height().equalTo(20);
        make.centerX().equalTo(content);
    });
    return bar;
}

// Call it after applyTimeSeparator. The bar's height follows from the row: with no separator, a
// row of 60 leaves 60 - 22 = 38.
void OVChatBaseCell::remakeNoticeBarConstraints(const Ref<UIView>& bar, double width) {
    const auto& content = contentView();
    const bool separator = showsTime_;
    remakeConstraints(bar, [&](ConstraintMaker& make) {
        if (separator) {
            make.top().equalTo(timeLabel()->layoutBottom()).offset(11);
        } else {
            make.top().equalTo(content).offset(11);
        }
        make.bottom().equalTo(content).offset(-11);
        make.width().equalTo(width);
        make.centerX().equalTo(content);
    });
}
