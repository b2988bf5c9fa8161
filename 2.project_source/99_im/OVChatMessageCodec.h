#pragma once
// The chat message's wire object: one JSON object per MQTT payload, times in
// milliseconds on the wire and whole seconds in the entity. Decoding takes
// any formatting; numbers and uids follow OVChatWireRule, and a message that
// breaks it is refused. Other fields that cannot be read become empty.
#include <memory>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVChatMessageEntity;

class OVChatMessageCodec {
public:
    // The wire object; a re-send carries `resentAt` (seconds) instead of the
    // message's own time.
    static std::shared_ptr<Value> encode(const OVChatMessageEntity& message, std::optional<double> resentAt);
    // A received object as a new entity, state received, unread; nil when
    // its numbers or uids break the wire rule.
    static Ref<OVChatMessageEntity> decode(const Value& object);
    // Compact JSON with "\/" written as "/"; nil when it cannot be written.
    static std::optional<std::string> dictionaryToJson(const Value& dictionary);
    // The parsed JSON; nil for nil or text that does not parse.
    static std::shared_ptr<Value> dictionaryWithJsonString(const std::optional<std::string>& text);
};
