// Any MQTT payload through the chat message decoder: it decodes to an entity
// or is refused, never crashes; what the broker's reading of the bytes
// passes decodes to the same type, amount and sender; what decodes encodes
// again and reads back to the same type, ids and content.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "99_im/OVChatMessageCodec.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/wire/OVChatWireRule.h"
#include "core/JsonReader.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed || !parsed->is_object()) return 0;
    auto message = OVChatMessageCodec::decode(*parsed);
    // What the broker's reading passes, the app decodes alike.
    const auto fields = OVChatWireRule::read(text);
    if (fields && (!message || message->msgType != fields->type || message->money != fields->money ||
                   OVChatMessageEntity::text(message->senderId) != fields->fromUid.value_or(""))) {
        __builtin_trap();
    }
    if (!message) return 0;
    if (message->state != OVChatMessageEntity::kStateSent) __builtin_trap();
    if (message->money < 0) __builtin_trap();
    auto wire = OVChatMessageCodec::encode(*message, std::nullopt);
    std::string written;
    try {
        written = wire->dump(4);
    } catch (const nlohmann::json::exception&) {
        return 0;  // texts that are not UTF-8 are refused on the way out
    }
    auto reparsed = JsonReader::parse(written);
    if (!reparsed) __builtin_trap();
    auto again = OVChatMessageCodec::decode(*reparsed);
    if (!again) __builtin_trap();
    if (again->msgType != message->msgType || again->localMessageId != message->localMessageId ||
        again->senderId != message->senderId || again->toUserID != message->toUserID) {
        __builtin_trap();
    }
    const auto type = message->msgType;
    if ((type == 0 || type == 1 || type == 4 || type == 7) && again->msgContent != message->msgContent) __builtin_trap();
    if (type == 4 && again->duration != message->duration) __builtin_trap();
    return 0;
}
