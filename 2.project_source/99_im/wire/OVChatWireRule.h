#pragma once
// How a chat message's fields are read, by the chat broker's plugin before it
// passes a publish on and by the app before it files one: both ends must
// read one message the same way, or a value one passes as harmless the other
// takes for a red packet.
//
// A number field is a JSON integer without sign, fraction or exponent that
// fits in 64 bits; a uid is that (within the signed range) or decimal text of
// ASCII digits without a leading zero. A field that is missing or null (or an
// empty uid text) is absent. Any other value refuses the whole message, as does a key given
// twice. The content of a voice or red-packet message is a JSON object in a
// text: when it is one, its keys follow the same rule ("money" a number as
// above, "time" a number of seconds from 0 below 2^31, fractions cut). Content
// that is no JSON object reads as empty, as before.
//
// Only nlohmann/json is used here, so that the broker's module links it
// without the app's libraries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class OVChatWireRule {
public:
    static constexpr std::uint64_t kTypeVoice = 4;
    static constexpr std::uint64_t kTypeRedPacket = 5;
    static constexpr std::uint64_t kTypeRedPacketTaken = 6;

    struct Fields {
        std::uint64_t type = 0;
        std::uint64_t sendTime = 0;
        // Decimal text; nullopt when absent.
        std::optional<std::string> fromUid;
        std::optional<std::string> toUid;
        // Red packets: the amount (0 when absent).
        std::int64_t money = 0;
        // Voice: whole seconds (0 when absent).
        std::int64_t duration = 0;
    };

    // The fields of a payload: one JSON object. nullopt when it is not one or
    // breaks the rule. Values below the top level are skipped unread.
    static std::optional<Fields> read(std::string_view payload);

    // The same for an object parsed already (any nlohmann JSON type). A key
    // given twice must be refused by the parse that made it: see `read`.
    template <class Json>
    static std::optional<Fields> readObject(const Json& object) {
        if (!object.is_object()) return std::nullopt;
        Fields fields;
        const auto type = numberField(object, "type");
        const auto sendTime = numberField(object, "sendTime");
        const auto fromUid = uidField(object, "fromUid");
        const auto toUid = uidField(object, "toUid");
        if (!type || !sendTime || !fromUid || !toUid) return std::nullopt;
        fields.type = type->value_or(0);
        fields.sendTime = sendTime->value_or(0);
        fields.fromUid = *fromUid;
        fields.toUid = *toUid;
        if (fields.type == kTypeVoice || fields.type == kTypeRedPacket || fields.type == kTypeRedPacketTaken) {
            const auto content = object.find("content");
            if (content != object.end() && content->is_string() &&
                !readContent(content->template get_ref<const std::string&>(), &fields)) {
                return std::nullopt;
            }
        }
        return fields;
    }

    // The content text of a voice or red-packet message into `fields`; false
    // when it is a JSON object that breaks the rule.
    static bool readContent(std::string_view content, Fields* fields);

    // A uid as decimal text: ASCII digits, no sign, no leading zero, within
    // the signed 64-bit range.
    static bool isUidText(std::string_view text);

private:
    // Outer nullopt: refused; inner nullopt: absent.
    template <class Json>
    static std::optional<std::optional<std::uint64_t>> numberField(const Json& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) return std::optional<std::uint64_t>();
        if (!found->is_number_unsigned()) return std::nullopt;
        return std::optional<std::uint64_t>(found->template get<std::uint64_t>());
    }

    template <class Json>
    static std::optional<std::optional<std::string>> uidField(const Json& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) return std::optional<std::string>();
        std::string text;
        if (found->is_string()) {
            text = found->template get<std::string>();
            // The empty text is what a message without the uid encodes to.
            if (text.empty()) return std::optional<std::string>();
        } else if (found->is_number_unsigned()) {
            text = std::to_string(found->template get<std::uint64_t>());
        } else {
            return std::nullopt;
        }
        if (!isUidText(text)) return std::nullopt;
        return std::optional<std::string>(std::move(text));
    }
};
