#include "core/JsonReader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "core/Value.h"

namespace {

// Texts up to this size parse with a parser kept by the thread, so that its
// buffers are reused from one reply to the next; larger ones get a parser of
// their own that is freed afterwards, so that one big reply does not pin its
// buffers (about 14 bytes for each byte of text) for the thread's lifetime.
constexpr std::size_t kJsonReaderReusedCapacity = 4u << 20;

// Objects up to this many members find an earlier member of the same key by
// a scan (guarded by a 64-bit summary of the keys seen); larger ones by a hash.
constexpr std::size_t kJsonReaderLinearMembers = 32;

struct JsonReaderBuild {
    // An integer 0 was read: "-0" in the text must then come out signed.
    bool sawIntegerZero = false;
};

Value jsonReaderValueOf(simdjson::dom::element element, JsonReaderBuild& build);

// Later members with the same key replace the earlier value in its place, so
// the result is what an ordered dictionary gives when the members are set one
// after the other.
Value jsonReaderObjectOf(simdjson::dom::object object, JsonReaderBuild& build) {
    Value out = Value::object();
    auto& members = out.get_ref<Value::object_t&>();
    const std::size_t count = object.size();
    members.reserve(count);
    if (count <= kJsonReaderLinearMembers) {
        std::uint64_t seen = 0;
        for (const auto [key, element] : object) {
            const std::uint64_t bit = std::uint64_t{1}
                                      << ((key.size() * 7 + (key.empty() ? 0u : static_cast<unsigned char>(key.back()))) &
                                          63u);
            if (seen & bit) {
                auto same = std::find_if(members.begin(), members.end(),
                                         [key = key](const auto& member) { return member.first == key; });
                if (same != members.end()) {
                    same->second = jsonReaderValueOf(element, build);
                    continue;
                }
            }
            seen |= bit;
            members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(jsonReaderValueOf(element, build)));
        }
        return out;
    }
    std::unordered_map<std::string_view, std::size_t> positions;
    positions.reserve(count);
    for (const auto [key, element] : object) {
        const auto [place, added] = positions.try_emplace(key, members.size());
        if (!added) {
            std::next(members.begin(), static_cast<std::ptrdiff_t>(place->second))->second =
                jsonReaderValueOf(element, build);
            continue;
        }
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(jsonReaderValueOf(element, build)));
    }
    return out;
}

// Integers are typed as the checked parse always typed them: unsigned when
// not negative, signed when negative, a double only with a fraction or an
// exponent (or beyond 64 bits, see JsonReader::parse).
Value jsonReaderValueOf(simdjson::dom::element element, JsonReaderBuild& build) {
    switch (element.type()) {
        case simdjson::dom::element_type::OBJECT: return jsonReaderObjectOf(element.get_object().value_unsafe(), build);
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            Value out = Value::array();
            auto& items = out.get_ref<Value::array_t&>();
            items.reserve(array.size());
            for (const simdjson::dom::element item : array) items.push_back(jsonReaderValueOf(item, build));
            return out;
        }
        case simdjson::dom::element_type::STRING: return Value(element.get_string().value_unsafe());
        case simdjson::dom::element_type::INT64: {
            const std::int64_t number = element.get_int64().value_unsafe();
            if (number < 0) return Value(number);
            if (number == 0) build.sawIntegerZero = true;
            return Value(static_cast<std::uint64_t>(number));
        }
        case simdjson::dom::element_type::UINT64: return Value(element.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE: return Value(element.get_double().value_unsafe());
        case simdjson::dom::element_type::BOOL: return Value(element.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE: break;
    }
    return Value();
}

// True when the text may hold the integer "-0" (also inside a text, which
// only costs a slower parse).
bool jsonReaderMayHoldNegativeZero(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
        if (at + 2 == text.size()) return true;
        const char next = text[at + 2];
        if (!(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

struct JsonReaderExact {
    std::optional<Value> value;
    std::string problem;
};

// The general parser, for what the fast one does not type the same way
// (integers beyond 64 bits, "-0") and for the reason of a refusal. Only for
// texts without NUL bytes: it would take one as the end of the text.
JsonReaderExact jsonReaderParseExactly(std::string_view text) {
    try {
        return {Value::parse(text), {}};
    } catch (const Value::parse_error& e) {
        return {std::nullopt, "malformed JSON at byte " + std::to_string(e.byte)};
    } catch (const Value::out_of_range&) {
        return {std::nullopt, "JSON number out of range"};
    } catch (const Value::exception& e) {
        return {std::nullopt, std::string("unreadable JSON: ") + e.what()};
    }
}

simdjson::dom::parser& jsonReaderParserFor(std::size_t size, std::unique_ptr<simdjson::dom::parser>& oneOff) {
    if (size > kJsonReaderReusedCapacity) {
        oneOff = std::make_unique<simdjson::dom::parser>();
        return *oneOff;
    }
    thread_local simdjson::dom::parser reused;
    return reused;
}

}  // namespace

bool JsonReader::depthWithin(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limit) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

std::optional<Value> JsonReader::parse(std::string_view text, std::string* problem) {
    auto refuse = [problem](std::string reason) -> std::optional<Value> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    // A byte-order mark is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::unique_ptr<simdjson::dom::parser> oneOff;
    simdjson::dom::parser& parser = jsonReaderParserFor(text.size(), oneOff);
    // The parser copies the text into its own padded buffer, so bytes past
    // the end are never read and a NUL inside is an ordinary (refused) byte.
    // (It grows its buffers as needed and keeps the depth limit set here.)
    if (parser.max_depth() != kMaxDepth &&
        parser.allocate(std::max<std::size_t>(text.size(), 4096), kMaxDepth) != simdjson::SUCCESS) {
        return refuse("JSON text too large to read");
    }
    const auto root = parser.parse(text.data(), text.size(), true);
    if (root.error() == simdjson::SUCCESS) {
        JsonReaderBuild build;
        Value value = jsonReaderValueOf(root.value_unsafe(), build);
        if (!build.sawIntegerZero || !jsonReaderMayHoldNegativeZero(text)) return value;
        auto exact = jsonReaderParseExactly(text);
        if (exact.value) return std::move(exact.value);
        return refuse(std::move(exact.problem));
    }

    // Refused. Nesting is named first, as no deep tree may be built below.
    if (root.error() == simdjson::DEPTH_ERROR || !depthWithin(text)) {
        return refuse("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return refuse("malformed JSON at byte " + std::to_string(nul + 1));
    }
    auto exact = jsonReaderParseExactly(text);
    // Integers beyond 64 bits are the one thing the general parser reads
    // (as doubles, as always) that the fast one refuses.
    if (exact.value && root.error() == simdjson::NUMBER_ERROR) return std::move(exact.value);
    if (exact.value) return refuse(std::string("malformed JSON: ") + simdjson::error_message(root.error()));
    return refuse(std::move(exact.problem));
}
