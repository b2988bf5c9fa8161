// Any bytes as a client's login or publish at the chat broker: a clear yes or
// no, never a crash, and never a yes for what the rules refuse.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "99_im/wire/OVChatWireRule.h"
#include "ChatBrokerRules.h"
#include "ServerToken.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ChatBrokerConfig config;
    config.tokenKey = "5f0e1d2c3b4a59687766554433221100ffeeddcc";
    // As a password: only an unexpired token of the user's uid passes.
    if (ChatBrokerRules::acceptsLogin(config, "4021", "4021", bytes, 1767225600)) {
        const auto content = ServerToken::verify(bytes, config.tokenKey);
        if (!content || content->uid != 4021 || content->expiry <= 1767225600) __builtin_trap();
        if (ServerToken::sign(content->uid, content->expiry, config.tokenKey) != std::string(bytes)) __builtin_trap();
    }
    // As a payload published by uid 7 to topic 8: passed only as the app
    // reads it, a message from 7 to 8 that is no red packet.
    if (ChatBrokerRules::allows(ChatBrokerAccess::Write, "7", "8", bytes)) {
        const auto message = OVChatWireRule::read(bytes);
        if (size > kChatBrokerMaxPayload || !message || message->fromUid != "7" || message->toUid != "8" ||
            message->type == 5 || message->type == 6) {
            __builtin_trap();
        }
    }
    // The server's account writes only what the players may not: red packets.
    config.serverUser = "esports-server";
    config.serverPassword = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    if (ChatBrokerRules::allows(config, ChatBrokerAccess::Write, "esports-server", "8", bytes) &&
        ChatBrokerRules::allows(config, ChatBrokerAccess::Write, "7", "8", bytes)) {
        __builtin_trap();
    }
    if (ChatBrokerRules::allows(config, ChatBrokerAccess::Read, "esports-server", bytes, "")) __builtin_trap();
    // As a topic: nobody reads another uid's topic.
    if (ChatBrokerRules::allows(ChatBrokerAccess::Read, "7", bytes, "") && bytes != "7") __builtin_trap();
    return 0;
}
