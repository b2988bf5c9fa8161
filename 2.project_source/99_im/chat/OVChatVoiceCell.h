#pragma once
// A voice message: the voice bubble, as wide as the clip is long; a tap plays
// or stops it, and a peer's clip not yet played shows a dot until it first plays.
#include <functional>

#include "99_im/chat/OVChatBaseCell.h"

class BubblePlayView;

class OVChatVoiceCell : public OVChatBaseCell {
public:
    static constexpr const char* kReuseIdentifier = "voiceCellIdentifier";

    OVChatVoiceCell() : OVChatBaseCell(kReuseIdentifier) {}

    // The row height; caches the base height in the message's cellHeight.
    static double cellHeightWithObj(const Ref<OVChatMessageEntity>& message, const Ref<OVChatMessageEntity>& previous);
    const Ref<BubblePlayView>& voiceView();

private:
    Ref<BubblePlayView> voiceView_;
protected:
    void didInit() override;
    void configure(const Ref<OVChatUserInfoEntity>& contact) override;
};
