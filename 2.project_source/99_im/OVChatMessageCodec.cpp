#include "99_im/OVChatMessageCodec.h"

#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/wire/OVChatWireRule.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/ValueAccess.h"

namespace {
std::optional<std::string> chatTextForKey(const Value& object, std::string_view key) {
    const Value* value = objectForKey(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}
}  // namespace

std::shared_ptr<Value> OVChatMessageCodec::encode(const OVChatMessageEntity& message, std::optional<double> resentAt) {
    auto wire = std::make_shared<Value>(Value::object());
    Value& out = *wire;
    if (message.userName) out["userName"] = *message.userName;
    if (message.userAvatar) out["userAvatar"] = *message.userAvatar;
    if (message.sessionId) out["chatId"] = *message.sessionId;
    if (message.senderId) out["fromUid"] = *message.senderId;
    if (message.toUserID) out["toUid"] = *message.toUserID;
    if (resentAt) {
        const double millis = *resentAt * 1000.0;
        out["sendTime"] = millis > 0 ? static_cast<std::uint64_t>(millis) : std::uint64_t{0};
    } else {
        // To the millisecond where known: the receiver orders by it within a second.
        out["sendTime"] = message.orderMillis();
    }
    out["type"] = message.msgType;
    const std::string content = OVChatMessageEntity::text(message.msgContent);
    switch (message.msgType) {
        case OVChatMessageEntity::kTypeText:
        case OVChatMessageEntity::kTypeImage:
        case OVChatMessageEntity::kTypeShareCard:
            out["content"] = content;
            break;
        case OVChatMessageEntity::kTypeVoice: {
            Value voice = Value::object();
            voice["netUrl"] = content;
            voice["time"] = message.duration;
            out["content"] = dictionaryToJson(voice).value_or("");
            break;
        }
        default:
            out["content"] = "";
            break;
    }
    if (message.localMessageId) out["messageId"] = *message.localMessageId;
    return wire;
}

Ref<OVChatMessageEntity> OVChatMessageCodec::decode(const Value& object) {
    // Numbers and uids are read as the broker read them before passing the
    // message on.
    const auto fields = OVChatWireRule::readObject(object);
    if (!fields) return nullptr;
    auto message = New<OVChatMessageEntity>();
    message->userName = chatTextForKey(object, "userName").value_or("");
    message->sessionId = chatTextForKey(object, "chatId").value_or("");
    message->userAvatar = chatTextForKey(object, "userAvatar").value_or("");
    message->localMessageId = chatTextForKey(object, "messageId").value_or("");
    message->setTimeMillis(fields->sendTime);
    message->msgType = fields->type;
    message->senderId = fields->fromUid.value_or("");
    message->toUserID = fields->toUid.value_or("");
    const auto content = chatTextForKey(object, "content");
    switch (message->msgType) {
        case OVChatMessageEntity::kTypeText:
        case OVChatMessageEntity::kTypeImage:
        case OVChatMessageEntity::kTypeShareCard:
            message->msgContent = content.value_or("");
            break;
        case OVChatMessageEntity::kTypeVoice: {
            auto inner = dictionaryWithJsonString(content);
            const bool isObject = inner && inner->is_object();
            message->msgContent = isObject ? chatTextForKey(*inner, "netUrl").value_or("") : std::string();
            message->duration = fields->duration;
            break;
        }
        case OVChatMessageEntity::kTypeRedPacket:
        case OVChatMessageEntity::kTypeRedPacketTaken: {
            auto inner = dictionaryWithJsonString(content);
            const bool isObject = inner && inner->is_object();
            message->msgContent = isObject ? chatTextForKey(*inner, "desc").value_or("") : std::string();
            message->money = fields->money;
            message->md5 = isObject ? chatTextForKey(*inner, "md5").value_or("") : std::string();
            break;
        }
        default:
            message->msgContent = std::string();
            break;
    }
    message->state = OVChatMessageEntity::kStateSent;
    return message;
}

std::optional<std::string> OVChatMessageCodec::dictionaryToJson(const Value& dictionary) {
    std::string text;
    try {
        text = dictionary.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    std::string unescaped;
    unescaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') continue;
        unescaped += text[i];
    }
    return unescaped;
}

std::shared_ptr<Value> OVChatMessageCodec::dictionaryWithJsonString(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto parsed = JsonReader::parse(*text);
    if (!parsed) return nullptr;
    return std::make_shared<Value>(std::move(*parsed));
}
