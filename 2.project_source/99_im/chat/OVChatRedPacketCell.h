#pragma once
// A red packet: a red card with the wish text, "领取红包" (the peer's) or
// "查看红包" (the user's own) and the caption, beside the sender's avatar.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class UILabel;

class OVChatRedPacketCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "redPacketCellIdentifier";

    OVChatRedPacketCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    using MessageBlock = std::function<void(const Ref<OVChatMessageEntity>&)>;
    void setTapForRedPacket(MessageBlock block) { tapForRedPacket_ = std::move(block); }
    const Ref<UILabel>& messageLabel() const { return messageLabel_; }
    const Ref<UILabel>& takeLabel() const { return takeLabel_; }
    const Ref<OVTapImageView>& redPacktView() const { return redPacktView_; }

private:
    MessageBlock tapForRedPacket_;
    Ref<OVTapImageView> redPacktView_;
    Ref<UILabel> messageLabel_;
    Ref<UILabel> takeLabel_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
