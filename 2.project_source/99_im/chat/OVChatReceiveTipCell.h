#pragma once
// The centred notice that a red packet was taken: "你领取了%@的红包" for the
// user's own claim, "%@领取了你的红包" for the peer's.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class UILabel;

class OVChatReceiveTipCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "redPacketRecieveCellIdentifier";

    OVChatReceiveTipCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    using MessageBlock = std::function<void(const Ref<OVChatMessageEntity>&)>;
    void setTapForRedDetail(MessageBlock block) { tapForRedDetail_ = std::move(block); }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }

private:
    MessageBlock tapForRedDetail_;
    Ref<UIView> containerView_;
    Ref<UILabel> nameLabel_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
