#include "99_im/entity/OVChatMessageEntity.h"

#include "core/Value.h"
#include "foundation/WholeNumber.h"

OVChatMessageEntity::OVChatMessageEntity(std::uint64_t msgID, std::uint64_t msgType, std::uint64_t msgTime,
                                         std::optional<std::string> sessionID, std::optional<std::string> senderID,
                                         std::optional<std::string> msgContent, std::optional<std::string> toUserID)
    : msgID(msgID),
      msgType(msgType),
      msgTime(msgTime),
      sessionId(std::move(sessionID)),
      senderId(std::move(senderID)),
      msgContent(std::move(msgContent)),
      toUserID(std::move(toUserID)),
      info(std::make_shared<Value>(Value::object())) {}

void OVChatMessageEntity::setTimeMillis(std::uint64_t millis) {
    msgTimeMillis = millis;
    msgTime = millis / 1000;
}

std::uint64_t OVChatMessageEntity::orderMillis() const {
    return msgTimeMillis / 1000 == msgTime ? msgTimeMillis : msgTime * 1000;
}

const std::string& OVChatMessageEntity::text(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

std::optional<std::int64_t> OVChatMessageEntity::senderUid() const {
    return senderId ? str::wholeNumber<std::int64_t>(*senderId) : std::nullopt;
}
