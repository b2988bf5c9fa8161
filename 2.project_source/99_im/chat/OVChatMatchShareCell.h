#pragma once
// A share card: a white card with "点击查看详情", the picture and the title;
// a tap hands the card's link to the screen.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class UIImageView;
class UILabel;

class OVChatMatchShareCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "matchShareCellIdentifier";

    OVChatMatchShareCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    using LinkBlock = std::function<void(const std::string& link)>;
    void setTapForShareDetail(LinkBlock block) { tapForShareDetail_ = std::move(block); }
    // The card width for the device class: 241, 266 or 205.
    static double bubbleWidth();
    const std::string& linkUrl() const { return linkUrl_; }
    const Ref<UILabel>& matchNameLabel() const { return matchNameLabel_; }

private:
    LinkBlock tapForShareDetail_;
    std::string linkUrl_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> matchNameLabel_;
    Ref<UIView> lineView_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
