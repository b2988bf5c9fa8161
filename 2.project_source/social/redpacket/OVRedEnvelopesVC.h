#pragma once
// The red-packet screen: an amount of 魂币 within the balance and the limits,
// a wish, and "塞魂币进红包". After the server takes the packet the sender's
// local type 5 message is stored in the chat database and handed to the
// opener through tapToSendRedPacket (always with true).
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"

class OVChatMessageEntity;

class OVRedEnvelopesVC : public OVBaseViewController {
public:
    using TapToSendRedPacket = std::function<void(const Ref<OVChatMessageEntity>& message, bool success)>;

    OVRedEnvelopesVC();
    ~OVRedEnvelopesVC() override;

    std::int64_t toUid() const { return toUid_; }
    void setToUid(std::int64_t uid) { toUid_ = uid; }
    void setTapToSendRedPacket(TapToSendRedPacket block) { tapToSendRedPacket_ = std::move(block); }
    // The last packet sent from this screen; null before.
    const Ref<OVChatMessageEntity>& message() const { return message_; }

    void viewDidLoad() override;

protected:
    std::int64_t toUid_ = 0;
    TapToSendRedPacket tapToSendRedPacket_;
    Ref<OVChatMessageEntity> message_;
};
