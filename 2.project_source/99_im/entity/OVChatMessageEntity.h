#pragma once
// One chat message as the engine, the store and the screens share it. Texts
// are optional where the wire leaves a key out for nil; `info` holds local
// extras that never travel (stored as JSON text by the chat store).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVChatShareModel;
class OVChatUserInfoEntity;
class UIImage;

class OVChatMessageEntity : public NSObject {
public:
    // Message types.
    static constexpr std::uint64_t kTypeText = 0;
    static constexpr std::uint64_t kTypeImage = 1;
    static constexpr std::uint64_t kTypeVoice = 4;
    static constexpr std::uint64_t kTypeRedPacket = 5;
    static constexpr std::uint64_t kTypeRedPacketTaken = 6;
    static constexpr std::uint64_t kTypeShareCard = 7;
    // Only in the recent rows of the store: the conversation was cleared.
    static constexpr std::uint64_t kTypeHistoryCleared = 9999;

    // Send states.
    static constexpr std::uint64_t kStateSending = 0;
    static constexpr std::uint64_t kStateFailed = 1;
    static constexpr std::uint64_t kStateSent = 2;

    // Every field zero or nil, `info` included.
    OVChatMessageEntity() = default;
    // The designated initialiser: keeps the ids and the content, and starts an
    // empty `info` dictionary.
    OVChatMessageEntity(std::uint64_t msgID, std::uint64_t msgType, std::uint64_t msgTime,
                        std::optional<std::string> sessionID, std::optional<std::string> senderID,
                        std::optional<std::string> msgContent, std::optional<std::string> toUserID);

    std::int64_t autoId = 0;  // row id in the store; 0 when not read from it
    std::uint64_t msgID = 0;
    std::uint64_t msgType = 0;
    std::uint64_t msgTime = 0;  // whole seconds since 1970
    std::optional<std::string> sessionId;  // the peer's uid
    std::optional<std::string> senderId;
    std::optional<std::string> msgContent;
    std::optional<std::string> toUserID;
    std::shared_ptr<Value> info;  // a JSON object, or nil
    std::uint64_t state = 0;
    std::optional<std::string> file;
    std::int64_t played = 0;
    std::int64_t duration = 0;  // voice: whole seconds
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;
    std::optional<std::string> local;  // local media file name in the chat folder
    std::optional<std::string> localMessageId;
    std::int64_t isRead = 0;
    std::optional<std::string> md5;  // red packets: the packet's id
    std::int64_t money = 0;
    // The time to the millisecond where it is known (the wire's "sendTime",
    // the clock's at creation; the store keeps it as the fraction of msgTime):
    // it orders messages of one second. 0: unknown.
    std::uint64_t msgTimeMillis = 0;

    // Sets both times from milliseconds since 1970.
    void setTimeMillis(std::uint64_t millis);
    // The message's place in its conversation: msgTimeMillis when it belongs
    // to msgTime, else msgTime's first millisecond.
    std::uint64_t orderMillis() const;

    // Display caches, never stored.
    Ref<UIImage> image;
    float cellHeight = 0;
    float height = 0;
    float width = 0;
    Ref<OVChatUserInfoEntity> userInfo;
    Ref<OVChatShareModel> shareInfo;

    // The sender as a uid: its whole text a decimal number, else nobody, so
    // that a sender "12abc" is never taken for user 12 (own message, the
    // peer's red packet).
    std::optional<std::int64_t> senderUid() const;

    // Text helpers for callers that treat nil as empty.
    static const std::string& text(const std::optional<std::string>& field);
};
