#pragma once
// The red-packet id and the local chat messages of red packets: the sender's
// type 5 copy (red-packet screen) and the taker's type 6 notice (the
// conversation), built in one place so both flows store the same fields.
// Inline: the conversation, below the red-packet screens, uses it too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "99_im/entity/OVChatMessageEntity.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/NSObject.h"
#include "foundation/Crypto.h"
#include "network/NetworkClock.h"

// redPacketId: 32 lower-case hex digits over sender, receiver, amount, the
// seconds and a 128-bit random nonce: unguessable, and two packets of one
// second differ.
// sentPacketMessage / takenPacketMessage: a message of the signed-in user to
// `peerUid` at the network clock's time, already delivered (state 2): type 5
// unread with the wish and the amount, type 6 read with "领取红包" and no amount.
namespace OVRedPacketMessages {

inline constexpr const char* kTakenText = "领取红包";

// The common fields of both.
inline Ref<OVChatMessageEntity> redPacketLocalMessage(std::uint64_t type, std::int64_t peerUid, const std::string& md5) {
    auto message = New<OVChatMessageEntity>();
    const std::string peer = std::to_string(peerUid);
    message->msgType = type;
    message->md5 = md5;
    message->sessionId = peer;
    message->toUserID = peer;
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    message->senderId = std::to_string(user ? user->uid : 0);
    if (user) {
        message->userName = user->userName;
        message->userAvatar = user->photoUrl;
    }
    message->msgTime = static_cast<std::uint64_t>(std::max(0.0, std::floor(NetworkClock::shared()->now())));
    message->localMessageId = Crypto::uuidString();
    // The server delivers both: the chat engine never publishes them itself.
    message->state = OVChatMessageEntity::kStateSent;
    return message;
}

inline std::string redPacketId(std::int64_t fromUid, std::int64_t toUid, std::int64_t money, std::int64_t seconds) {
    const Bytes nonce = Crypto::randomBytes(16);
    std::string material = std::to_string(fromUid) + "|" + std::to_string(toUid) + "|" + std::to_string(money) +
                           "|" + std::to_string(seconds) + "|";
    material.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    return Crypto::md5Hex(material);
}

inline Ref<OVChatMessageEntity> sentPacketMessage(std::int64_t peerUid, const std::string& md5, std::int64_t money,
                                           const std::string& wish) {
    auto message = redPacketLocalMessage(OVChatMessageEntity::kTypeRedPacket, peerUid, md5);
    message->msgContent = wish;
    message->money = money;
    message->isRead = 0;
    return message;
}

inline Ref<OVChatMessageEntity> takenPacketMessage(std::int64_t peerUid, const std::string& md5) {
    auto message = redPacketLocalMessage(OVChatMessageEntity::kTypeRedPacketTaken, peerUid, md5);
    message->msgContent = std::string(kTakenText);
    message->isRead = 1;
    return message;
}

}  // namespace OVRedPacketMessages
