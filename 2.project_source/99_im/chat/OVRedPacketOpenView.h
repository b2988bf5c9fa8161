#pragma once
// The card laid over the conversation when the receiver taps a red packet
// that is waiting or out of date: the sender's avatar and name, the fixed
// line, the wish and the round "拆红包" button; out of date, the notice in
// place of the wish and no button. The open tap plays the opening animation
// and hands over to the presenter, which claims the packet and closes the
// card's alert container. The card makes no request and stores nothing.
//
// Its size follows the device class: screen width − 48 by screen height − m
// (m 100 on 3.5-inch phones, else 200, scaled on the 4.7- and 5.5-inch ones),
// taller when the open button, kept below the wish, needs it (at most to the
// screen's bottom).
#include <functional>

#include "base/OVView.h"

class OVChatMessageEntity;
class OVChatUserInfoEntity;
class UIButton;
class UIImageView;
class UILabel;

class OVRedPacketOpenView : public OVView {
public:
    static constexpr const char* kOutOfDateText = "该红包已经超过24小时,如已领取,可在我的魂币账单中查看!";
    static constexpr const char* kDescriptionText = "给你发送了一个随纪红包";
    static constexpr const char* kOpenText = "拆红包";
    static constexpr const char* kOpenButtonId = "redPacketOpen";
    static constexpr const char* kCloseButtonId = "redPacketClose";
    static constexpr const char* kAnimationName = "red_packet_receive_animation";

    // The frame given is ignored: the card sizes itself by the device.
    explicit OVRedPacketOpenView(const CGRect& frame = CGRect());

    // The card's size, and the open button's distance above its bottom, on
    // this device.
    static CGSize cardSize();
    static CGFloat openButtonBottomInset();
    // The alert container's top distance for the card.
    static CGFloat containerTopDistance();

    bool isOutOfDate() const { return isOutOfDate_; }
    // Set before setMessage; the form shown is fixed when filling.
    void setIsOutOfDate(bool outOfDate) { isOutOfDate_ = outOfDate; }
    void setMessage(const Ref<OVChatMessageEntity>& message, const Ref<OVChatUserInfoEntity>& userInfo);
    void setTapToOpenRedPacket(std::function<void()> block) { tapToOpenRedPacket_ = std::move(block); }

    // The open button's action: the animation, then the presenter's action,
    // once per card.
    void tapToOpenRedPacket();
    // Closes the alert container that shows the card.
    void tapToClose();

    const Ref<OVChatMessageEntity>& message() const { return message_; }
    const Ref<UIImageView>& avatarView() const { return avatarView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& desLabel() const { return desLabel_; }
    const Ref<UILabel>& messageLabel() const { return messageLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UIImageView>& openView() const { return openView_; }
    const Ref<UIButton>& cancelBtn() const { return cancelBtn_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void setupLayout();
    void growToHoldTheWish();

    bool isOutOfDate_ = false;
    bool opened_ = false;
    Ref<OVChatMessageEntity> message_;
    Ref<OVChatUserInfoEntity> userInfo_;
    std::function<void()> tapToOpenRedPacket_;
    Ref<UIImageView> bgView_;
    Ref<UIImageView> avatarView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> desLabel_;
    Ref<UIImageView> openView_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> messageLabel_;
    Ref<UIButton> cancelBtn_;
};
