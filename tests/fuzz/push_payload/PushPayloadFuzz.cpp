// Any bytes as an opened notification's payload and as a pass-through
// message: the routing part is read or refused, never crashes, and a routed
// type with no window to show it on opens nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "99_im/OVNotiHandler.h"
#include "core/JsonReader.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Value message;
    if (auto type = OVNotiHandler::passThroughTypeOf(text, &message)) {
        if (!message.is_object()) __builtin_trap();
    }
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    // As the whole payload, and as its "data" member (an object or a text).
    for (const Value& payload : {*parsed, Value{{"data", *parsed}}, Value{{"data", text}}}) {
        auto routing = OVNotiHandler::routingOfPayload(payload);
        if (!routing) continue;
        if (!routing->body) __builtin_trap();
        OVNotiHandler::sharedInstance()->dealNotifyMsg(routing->type, *routing->body, routing->msgId.value_or(""));
    }
    return 0;
}
