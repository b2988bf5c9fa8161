#include "ChatBrokerRules.h"

#include "ServerToken.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

bool chatBrokerDigits(std::string_view text, std::int64_t* value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && *value >= 0;
}

// The uid a wire field names: decimal text or a whole number.
std::optional<std::string> chatBrokerUidField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_unsigned()) return std::to_string(found->get<std::uint64_t>());
    return std::nullopt;
}

// The message type as a client would read it: a number (truncated) or the
// leading digits of a text.
std::optional<std::int64_t> chatBrokerTypeField(const nlohmann::json& object) {
    const auto found = object.find("type");
    if (found == object.end()) return std::nullopt;
    if (found->is_number_unsigned()) {
        const std::uint64_t value = found->get<std::uint64_t>();
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int64_t>::max()));
    }
    if (found->is_number_integer()) return found->get<std::int64_t>();
    if (found->is_number_float()) {
        const double value = found->get<double>();
        if (!(value > -1e18 && value < 1e18)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
    }
    return std::nullopt;
}

bool chatBrokerIsRedPacketType(const std::optional<std::int64_t>& type) { return type && (*type == 5 || *type == 6); }

// A publish's top-level object; null when it is not one or is too big.
nlohmann::json chatBrokerPayloadObject(std::string_view payload) {
    if (payload.size() > kChatBrokerMaxPayload) return nlohmann::json();
    // Only the top level matters: deeper values are dropped while parsing.
    auto message = nlohmann::json::parse(
        payload.begin(), payload.end(),
        [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; }, false);
    return message.is_object() ? message : nlohmann::json();
}

// Equal texts, compared in time that does not depend on where they differ.
bool chatBrokerSameSecret(std::string_view a, std::string_view b) {
    if (b.empty() || a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::int64_t ChatBrokerRules::now(const ChatBrokerConfig& config) {
    if (!config.clockFile.empty()) {
        std::ifstream in(config.clockFile);
        std::string text;
        std::int64_t seconds = 0;
        if (in >> text && chatBrokerDigits(text, &seconds)) return seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool ChatBrokerRules::acceptsLogin(const ChatBrokerConfig& config, std::string_view username,
                                   std::string_view clientId, std::string_view password, std::int64_t now) {
    if (isServerUser(config, username)) {
        return clientId == username && chatBrokerSameSecret(password, config.serverPassword);
    }
    if (!isUidText(username) || clientId != username || password.empty()) return false;
    std::int64_t uid = 0;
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
            return topic == username;
        case ChatBrokerAccess::Write: {
            if (!isUidText(topic)) return false;
            const auto message = chatBrokerPayloadObject(payload);
            if (!message.is_object() || chatBrokerIsRedPacketType(chatBrokerTypeField(message))) return false;
            return chatBrokerUidField(message, "fromUid") == std::string(username) &&
                   chatBrokerUidField(message, "toUid") == std::string(topic);
        }
    }
    return false;
}

bool ChatBrokerRules::allows(const ChatBrokerConfig& config, ChatBrokerAccess access, std::string_view username,
                             std::string_view topic, std::string_view payload) {
    if (!isServerUser(config, username)) return allows(access, username, topic, payload);
    if (access == ChatBrokerAccess::Unsubscribe) return true;
    if (access != ChatBrokerAccess::Write || !isUidText(topic)) return false;
    const auto message = chatBrokerPayloadObject(payload);
    if (!message.is_object() || !chatBrokerIsRedPacketType(chatBrokerTypeField(message))) return false;
    const auto from = chatBrokerUidField(message, "fromUid");
    return from && isUidText(*from) && chatBrokerUidField(message, "toUid") == std::string(topic);
}

bool ChatBrokerRules::isServerUser(const ChatBrokerConfig& config, std::string_view username) {
    return !config.serverUser.empty() && !config.serverPassword.empty() && username == config.serverUser;
}

bool ChatBrokerRules::isUidText(std::string_view text) {
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text.front() == '0')) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
