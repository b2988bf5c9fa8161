#pragma once
// What an opener of the red-packet screen hands it without knowing its class
// (the conversation opens it through the router): the block that gets the
// sender's local message once the server took the packet.
#include <functional>

#include "core/NSObject.h"

class OVChatMessageEntity;

class OVRedPacketSending {
public:
    using TapToSendRedPacket = std::function<void(const Ref<OVChatMessageEntity>& message, bool success)>;

    virtual ~OVRedPacketSending() = default;
    virtual void setTapToSendRedPacket(TapToSendRedPacket block) = 0;
};
