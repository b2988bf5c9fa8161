#pragma once
// A message of a kind this version does not show: the separator and a
// centred notice asking to update the app.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class UILabel;

class OVChatUnknowCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "unKownCellIdentifier";

    OVChatUnknowCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    static constexpr const char* kNoticeText = "未知消息,请更新到最新版本的随身苍穹战纪!";
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }

private:
    Ref<UIView> containerView_;
    Ref<UILabel> tipLabel_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
