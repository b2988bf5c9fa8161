#include "99_im/wire/OVChatWireRule.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace {

enum class ChatWireParse { Object, NotAnObject, RepeatedKey };

// The top level of a JSON text, read by the parser's events: its scalars as
// they are, objects and arrays below it as empty ones (no side reads them,
// and a deep tree would cost only time), and whether a key came twice. The
// text is accepted or refused exactly as a full parse would.
class ChatWireTopLevel {
public:
    using Json = nlohmann::json;
    explicit ChatWireTopLevel(Json* object) : object_(object) {}

    bool null() { return put(Json()); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(Json(value)); }
    bool string(Json::string_t& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return put(Json()); }  // never in JSON text
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& key) {
        if (depth_ == 1 && topIsObject_) {
            // Every earlier key of the top level holds a value by now.
            if (object_->contains(key)) repeated_ = true;
            key_ = std::move(key);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool topIsObject() const { return topIsObject_; }
    bool repeated() const { return repeated_; }

private:
    // A value: kept when it belongs to a key of the top-level object (a
    // repeated key keeps its last, as a full parse does).
    bool put(Json value) {
        if (depth_ == 1 && topIsObject_) (*object_)[key_] = std::move(value);
        return true;
    }
    bool open(Json empty) {
        if (depth_ == 0) {
            topIsObject_ = empty.is_object();
        } else {
            put(std::move(empty));
        }
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    Json* object_;
    std::string key_;
    std::size_t depth_ = 0;
    bool topIsObject_ = false;
    bool repeated_ = false;
};

ChatWireParse chatWireTopLevel(std::string_view text, nlohmann::json* object) {
    *object = nlohmann::json::object();
    ChatWireTopLevel reader(object);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.topIsObject()) {
        return ChatWireParse::NotAnObject;
    }
    return reader.repeated() ? ChatWireParse::RepeatedKey : ChatWireParse::Object;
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
