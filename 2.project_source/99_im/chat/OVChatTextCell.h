#pragma once
// A text message: the text with its links inside a bubble, white on blue for
// the user's own, black on white for the peer's.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class OVAttributedLabel;

class OVChatTextCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "textCellIdentifier";

    OVChatTextCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    // The text's measured size (half the screen wide at most).
    static CGSize textSize(const OVChatMessageEntity& message);
    const Ref<OVAttributedLabel>& contentLabel();
    void prepareForReuse() override;

private:
    Ref<OVAttributedLabel> contentLabel_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
