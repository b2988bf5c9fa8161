#pragma once
// The owner of a chat input bar. Every method is optional: the defaults do
// nothing, and the bar sends nothing when no owner is set.
#include <string>

#include "core/NSObject.h"

class OVMessageInputView;

class OVMessageInputViewDelegate {
public:
    virtual ~OVMessageInputViewDelegate() = default;
    // The text as typed (not trimmed), at most 3000 UTF-16 units.
    virtual void messageInputViewSendText(OVMessageInputView& view, const std::string& text) {}
    // Declared for big emoticons; the bar never sends one.
    virtual void messageInputViewSendBigEmotion(OVMessageInputView& view, const Ref<NSObject>& emotion) {}
    // A finished recording: the AMR file and its length in seconds.
    virtual void messageInputViewSendVoice(OVMessageInputView& view, const std::string& path, double duration) {}
    // 0 photo, 1 camera, 2 gift, 3 red packet.
    virtual void messageInputViewAddIndexClicked(OVMessageInputView& view, int index) {}
    // Distance from the bar's top edge to the screen bottom, after it moved.
    virtual void messageInputViewHeightToBottomChenged(OVMessageInputView& view, double height) {}
};
