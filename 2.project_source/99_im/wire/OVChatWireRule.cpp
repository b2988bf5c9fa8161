#include "99_im/wire/OVChatWireRule.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace {

enum class ChatWireParse { Object, NotAnObject, RepeatedKey };

// The top level of a JSON text. Deeper values are dropped while parsing: no
// side reads them, and a deep tree costs only time.
ChatWireParse chatWireTopLevel(std::string_view text, nlohmann::json* object) {
    std::unordered_set<std::string> keys;
    bool repeated = false;
    *object = nlohmann::json::parse(
        text.begin(), text.end(),
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth == 1 &&
                !keys.insert(parsed.get<std::string>()).second) {
                repeated = true;
            }
            return depth <= 1;
        },
        false);
    if (!object->is_object()) return ChatWireParse::NotAnObject;
    return repeated ? ChatWireParse::RepeatedKey : ChatWireParse::Object;
}

// The voice length: the sender writes whole seconds, a fraction is cut.
bool chatWireSeconds(const nlohmann::json& object, std::int64_t* seconds) {
    const auto found = object.find("time");
    if (found == object.end() || found->is_null()) return true;
    if (found->is_number_unsigned()) {
        const std::uint64_t value = found->get<std::uint64_t>();
        if (value >= (std::uint64_t{1} << 31)) return false;
        *seconds = static_cast<std::int64_t>(value);
        return true;
    }
    if (!found->is_number_float()) return false;
    const double value = found->get<double>();
    if (std::signbit(value) || !(value < 2147483648.0)) return false;
    *seconds = static_cast<std::int64_t>(value);
    return true;
}

bool chatWireMoney(const nlohmann::json& object, std::int64_t* money) {
    const auto found = object.find("money");
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_number_unsigned()) return false;
    const std::uint64_t value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    *money = static_cast<std::int64_t>(value);
    return true;
}

}  // namespace

std::optional<OVChatWireRule::Fields> OVChatWireRule::read(std::string_view payload) {
    nlohmann::json object;
    if (chatWireTopLevel(payload, &object) != ChatWireParse::Object) return std::nullopt;
    return readObject(object);
}

bool OVChatWireRule::readContent(std::string_view content, Fields* fields) {
    nlohmann::json object;
    const ChatWireParse parsed = chatWireTopLevel(content, &object);
    if (parsed == ChatWireParse::NotAnObject) return true;
    if (parsed == ChatWireParse::RepeatedKey) return false;
    if (fields->type == kTypeVoice) return chatWireSeconds(object, &fields->duration);
    return chatWireMoney(object, &fields->money);
}

bool OVChatWireRule::isUidText(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}
