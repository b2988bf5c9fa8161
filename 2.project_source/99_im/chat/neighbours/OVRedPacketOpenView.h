#pragma once
// Least form of the overlay that opens a received red packet: the sender's
// name, the wish text and "开" (or, out of date, the notice that the packet
// went back to its sender).
#include <functional>

#include "base/OVView.h"

class OVChatMessageEntity;
class OVChatUserInfoEntity;
class UIButton;
class UILabel;

class OVRedPacketOpenView : public OVView {
public:
    static constexpr const char* kOutOfDateText = "该红包已经超过24小时,如已领取,可在我的魂币账单中查看!";
    static constexpr const char* kOpenButtonId = "redPacketOpen";

    OVRedPacketOpenView();

    bool isOutOfDate() const { return isOutOfDate_; }
    void setIsOutOfDate(bool outOfDate);
    void setMessage(const Ref<OVChatMessageEntity>& message, const Ref<OVChatUserInfoEntity>& userInfo);
    void setTapToOpenRedPacket(std::function<void()> block) { tapToOpen_ = std::move(block); }

protected:
    void didInit() override;

private:
    bool isOutOfDate_ = false;
    bool opened_ = false;
    std::function<void()> tapToOpen_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> wishLabel_;
    Ref<UILabel> outOfDateLabel_;
    Ref<UIButton> openButton_;
};
