#pragma once
// The red-packet id and the local chat messages of red packets: the sender's
// type 5 copy (red-packet screen) and the taker's type 6 notice (the
// conversation), built in one place so both flows store the same fields.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVChatMessageEntity;

namespace OVRedPacketMessages {

inline constexpr const char* kTakenText = "领取红包";

// 32 lower-case hex digits over sender, receiver, amount, the seconds and a
// 128-bit random nonce: unguessable, and two packets of one second differ.
std::string redPacketId(std::int64_t fromUid, std::int64_t toUid, std::int64_t money, std::int64_t seconds);

// A message of the signed-in user to `peerUid` at the network clock's time,
// already delivered (state 2): type 5 unread with the wish and the amount,
// type 6 read with "领取红包" and no amount.
Ref<OVChatMessageEntity> sentPacketMessage(std::int64_t peerUid, const std::string& md5, std::int64_t money,
                                           const std::string& wish);
Ref<OVChatMessageEntity> takenPacketMessage(std::int64_t peerUid, const std::string& md5);

}  // namespace OVRedPacketMessages
