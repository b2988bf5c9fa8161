/*
 * Decides logins and topic access from the arguments and the configuration alone, keeping no state
 * between calls. The overload of allows that takes the configuration is the wider entry: it
 * settles the server account itself and hands other users to the overload without it. Both write
 * paths read the payload through the same size-capped helper and then apply the red-packet test in
 * opposite senses, so a message type one side may publish is refused to the other.
 */
#include "ChatBrokerRules.h"

#include "99_im/wire/OVChatWireRule.h"
#include "ServerToken.h"
#include "core/SharedClock.h"
#include "foundation/WholeNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Leaves *value untouched when the text does not parse, so callers must check the result first.
bool chatBrokerDigits(std::string_view text, std::int64_t* value) {
    const auto number = str::wholeNumber<std::int64_t>(text, 0);
    if (number) *value = *number;
    return number.has_value();
}

// A publish's chat message, read as the app reads it; none when it is too
// big or breaks the rule.
std::optional<OVChatWireRule::Fields> chatBrokerMessage(std::string_view payload) {
    // Checked before parsing, so an oversized payload costs no JSON work; 65536 bytes still pass,
    // 65537 do not.
    if (payload.size() > kChatBrokerMaxPayload) return std::nullopt;
    return OVChatWireRule::read(payload);
}

bool chatBrokerIsRedPacket(const OVChatWireRule::Fields& message) {
    return message.type == OVChatWireRule::kTypeRedPacket || message.type == OVChatWireRule::kTypeRedPacketTaken;
}

// Equal texts, compared in time that does not depend on where they differ.
bool chatBrokerSameSecret(std::string_view a, std::string_view b) {
    // An empty expected secret matches nothing, not even an empty password.
    if (b.empty() || a.size() != b.size()) return false;
    unsigned char difference = 0;
    // XOR is zero only for equal bytes and OR keeps every set bit, so one mismatch anywhere
    // survives to the end without an early exit.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::int64_t ChatBrokerRules::now(const ChatBrokerConfig& config) {
    if (config.clock && config.clock->isSet()) return static_cast<std::int64_t>(std::floor(config.clock->now()));
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool ChatBrokerRules::acceptsLogin(const ChatBrokerConfig& config, std::string_view username,
                                   std::string_view clientId, std::string_view password, std::int64_t now) {
    // This branch always returns, so a wrong password under the server's name is not tried as a
    // token.
    if (isServerUser(config, username)) {
        return clientId == username && chatBrokerSameSecret(password, config.serverPassword);
    }
    if (!isUidText(username) || clientId != username || password.empty()) return false;
    std::int64_t uid = 0;
    // Without this return a failed parse would go on to check the token against uid 0.
    if (!chatBrokerDigits(username, &uid)) return false;
    return ServerToken::valid(password, config.tokenKey, uid, now);
}

bool ChatBrokerRules::allows(ChatBrokerAccess access, std::string_view username, std::string_view topic,
                             std::string_view payload) {
    if (!isUidText(username)) return false;
    switch (access) {
        case ChatBrokerAccess::Unsubscribe:
            return true;
        case ChatBrokerAccess::Subscribe:
        case ChatBrokerAccess::Read:
            // An exact match also refuses wildcard filters: user "42" may subscribe to "42" but
            // not to "#".
            return topic == username;
        case ChatBrokerAccess::Write: {
            if (!isUidText(topic)) return false;
            const auto message = chatBrokerMessage(payload);
            if (!message || chatBrokerIsRedPacket(*message)) return false;
            return message->fromUid == username && message->toUid == topic;
        }
    }
    // Reached only by a value outside the enumerators, which is refused.
    return false;
}

bool ChatBrokerRules::allows(const ChatBrokerConfig& config, ChatBrokerAccess access, std::string_view username,
                             std::string_view topic, std::string_view payload) {
    if (!isServerUser(config, username)) return allows(access, username, topic, payload);
    if (access == ChatBrokerAccess::Unsubscribe) return true;
    if (access != ChatBrokerAccess::Write || !isUidText(topic)) return false;
    const auto message = chatBrokerMessage(payload);
    // The sender only has to be present here, not equal to the user name as for a player; the
    // recipient must still be the topic.
    return message && chatBrokerIsRedPacket(*message) && message->fromUid && message->toUid == topic;
}

bool ChatBrokerRules::allowsDelivery(int qos, bool retain) { return qos == 1 && !retain; }

bool ChatBrokerRules::isServerUser(const ChatBrokerConfig& config, std::string_view username) {
    // A name configured without a password leaves the account off, and that name is then judged as
    // a player's.
    return !config.serverUser.empty() && !config.serverPassword.empty() && username == config.serverUser;
}

bool ChatBrokerRules::isUidText(std::string_view text) { return OVChatWireRule::isUidText(text); }
