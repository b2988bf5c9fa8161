/*
 * Reads JSON scalars into integers, doubles, flags and texts, walks and writes key paths, and
 * words the errors when something does not fit. The readers return true on success; otherwise they
 * leave code and reason in the Context and return false, which callers pass straight up. Readers
 * for parsed documents take the common kinds directly and hand the rest to their Value
 * counterparts, so that one JSON text maps alike from either source.
 */
#include "network/mapping/ModelMapping.h"

#include <charconv>
#include <limits>

#include "core/JsonReader.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"

namespace modelmapping {

namespace {

// Deeper levels are left to the value's own destructor (a parsed value nests
// up to 512 levels; this keeps the recursion's stack small).
constexpr int kModelMappingEmptyingDepth = 32;

// Empties children before their parent, so that clearing a parent finds the containers below it
// already emptied. The depth counts down from 32 at the root; at 0 a container is cleared without
// a descent, which bounds the recursion at 33 levels.
void modelMappingEmptyLevel(Value& value, int depth) {
    if (value.is_array()) {
        auto& items = value.get_ref<Value::array_t&>();
        if (depth > 0) {
            for (Value& item : items) {
                if (holdsElements(item)) modelMappingEmptyLevel(item, depth - 1);
            }
        }
        items.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<Value::object_t&>();
        if (depth > 0) {
            for (auto& member : members) {
                if (holdsElements(member.second)) modelMappingEmptyLevel(member.second, depth - 1);
            }
        }
        members.clear();
    }
}

}  // namespace

void emptyFromTheLeaves(Value& value) { modelMappingEmptyLevel(value, kModelMappingEmptyingDepth); }

// Replaces an earlier failure whole, its path included, so that keys gathered for the old one
// cannot end up in the new message. The constant false lets a reader fail and return in one
// statement.
bool Context::fail(long code, std::string what) {
    code_ = code;
    what_ = std::move(what);
    reversedPath_.clear();
    return false;
}

// Keys are held innermost first and joined backwards: "id", "2", "users" gives "users.2.id".
std::string Context::path() const {
    std::string out;
    for (auto it = reversedPath_.rbegin(); it != reversedPath_.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += *it;
    }
    return out;
}

// The path goes both into the text and into the user info under "keyPath", where ModelClass reads
// it to put a list index in front. An empty path, when the top value itself is wrong, leaves out
// the " at ..." part.
Ref<NSError> Context::makeError(const std::string& className) const {
    Value info = Value::object();
    info["keyPath"] = path();
    info["className"] = className;
    const std::string where = path().empty() ? "" : " at \"" + path() + "\"";
    return NSError::make(ModelMappingErrorDomain, code_, "Cannot map " + className + where + ": " + what_, info);
}

// The names carry their article because they are set straight into "expected ..., found ...".
// Signed, unsigned and float numbers share the default.
const char* kindName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::object: return "a dictionary";
        case Value::value_t::array: return "a list";
        case Value::value_t::string: return "a text";
        case Value::value_t::boolean: return "a flag";
        default: return "a number";
    }
}

// Containers are answered first, so only a scalar is ever turned into a Value here.
const char* kindName(const JsonNode& value) {
    if (value.isObject()) return "a dictionary";
    if (value.isArray()) return "a list";
    return kindName(value.scalarValue());
}

std::vector<std::string> splitKeyPath(std::string_view keyPath) { return str::components(keyPath, "."); }

// Tells three outcomes apart. For the path a.b, {"a":{"b":null}} finds the null, so the field's
// null rule can decide; {"a":null} and {} return true with found null, meaning absent; {"a":5}
// fails, since a number stands where a dictionary must be. The result points into root and lasts
// only as long as that value stays unchanged.
bool lookup(const Value& root, const std::vector<std::string>& path, const Value*& found, Context& ctx) {
    const Value* current = &root;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!current->is_object()) {
            found = nullptr;
            return ctx.fail(ModelMappingErrorWrongKind,
                            std::string("expected a dictionary on the way, found ") + kindName(*current));
        }
        const auto it = current->find(path[i]);
        if (it == current->end() || (i + 1 < path.size() && it->is_null())) {
            found = nullptr;
            return true;
        }
        current = &*it;
    }
    found = current;
    return true;
}

bool notADictionaryOnTheWay(const JsonNode& current, Context& ctx) {
    return ctx.fail(ModelMappingErrorWrongKind,
                    std::string("expected a dictionary on the way, found ") + kindName(current));
}

// Builds missing dictionaries on the way, so a.b and a.c end up side by side in one "a". Something
// else already standing on the way is replaced by a dictionary and lost, so the order of writes
// matters when one path is the start of another. The path needs at least one key.
void store(Value& root, const std::vector<std::string>& path, Value value) {
    Value* current = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Value& next = (*current)[path[i]];
        if (!next.is_object()) next = Value::object();
        current = &next;
    }
    (*current)[path.back()] = std::move(value);
}

bool wrongKind(const Value& value, const char* expected, Context& ctx) {
    return ctx.fail(ModelMappingErrorWrongKind, std::string("expected ") + expected + ", found " + kindName(value));
}

bool wrongKind(const JsonNode& value, const char* expected, Context& ctx) {
    return ctx.fail(ModelMappingErrorWrongKind, std::string("expected ") + expected + ", found " + kindName(value));
}

namespace {
// Null does not count as a scalar: the number and flag readers deal with it beforehand, and
// readText refuses it through this test.
bool scalar(const Value& v) { return v.is_number() || v.is_boolean() || v.is_string(); }

bool unsignedOfText(std::string_view text, std::uint64_t& out, Context& ctx) {
    const std::string trimmed = str::trim(text);
    std::uint64_t parsed = 0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, parsed);
    // The whole trimmed text must be digits: "42px" stops before its end, while "-1", an empty
    // text and a number beyond 64 bits give an error code. The target is written only on success.
    if (result.ec != std::errc() || result.ptr != end) {
        return ctx.fail(ModelMappingErrorWrongKind, "expected an unsigned number, found a text that is not one");
    }
    out = parsed;
    return true;
}

bool jsonOfText(std::string_view text, Value& out) {
    auto parsed = JsonReader::parse(text);
    if (!parsed) return false;
    out = std::move(*parsed);
    return true;
}

// Numbers sent as texts are mostly plain decimal digits: up to 18 of them
// are read here, giving the value the general rules (str::integerValue,
// str::doubleValue) give, which take everything else.
bool modelMappingDigitsValue(std::string_view text, std::int64_t& out) {
    // The largest 18-digit number, 999999999999999999, fits a signed 64-bit integer, so the loop
    // needs no overflow check. Signs, blanks and points are refused here and left to the general
    // rules.
    if (text.empty() || text.size() > 18) return false;
    std::int64_t value = 0;
    for (const char c : text) {
        // Characters below '0' wrap round to huge unsigned values, so the single test against 9
        // refuses both sides of the digit range.
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool nullNumber(NullMapping null, Context& ctx) {
    if (null == NullMapping::AsIs || null == NullMapping::NullTextAsEmpty || null == NullMapping::DropBadElements) {
        return ctx.fail(ModelMappingErrorNullNumber, "a number cannot be null");
    }
    return true;
}
}  // namespace

bool readInteger(const Value& value, std::int64_t& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        // Written before the rule is checked, so a refused null still leaves 0 in the target.
        out = null == NullMapping::AsMinusOne ? -1 : 0;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a number", ctx);
    out = integerValue(&value);
    return true;
}

bool readDouble(const Value& value, double& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        out = null == NullMapping::AsMinusOne ? -1 : 0;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a number", ctx);
    out = doubleValue(&value);
    return true;
}

bool readBool(const Value& value, bool& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        // Minus one read as a flag is true, as non-zero numbers are; the other rules give false.
        out = null == NullMapping::AsMinusOne;
        return nullNumber(null, ctx);
    }
    if (!scalar(value)) return wrongKind(value, "a flag", ctx);
    out = boolValue(&value);
    return true;
}

bool readText(const Value& value, std::string& out, Context& ctx) {
    if (value.is_string()) {
        const SlotHeap::Use fieldStorage;
        out = value.get_ref<const std::string&>();
        return true;
    }
    // Takes no null rule: a null that gets this far fails as "found null". Numbers and flags are
    // accepted and turned into text.
    if (!scalar(value)) return wrongKind(value, "a text", ctx);
    out = stringValue(&value);
    return true;
}

bool readUnsigned(const Value& value, std::uint64_t& out, NullMapping null, Context& ctx) {
    if (value.is_null()) {
        // The largest unsigned value is what -1 becomes in 64 unsigned bits.
        out = null == NullMapping::AsMinusOne ? UINT64_MAX : 0;
        return nullNumber(null, ctx);
    }
    // Taken before the signed branch, so values above the signed maximum, such as
    // 18446744073709551615, never pass through a signed read.
    if (value.is_number_unsigned()) {
        out = value.get<std::uint64_t>();
        return true;
    }
    if (value.is_number_integer()) {
        const auto signedValue = value.get<std::int64_t>();
        if (signedValue < 0) return ctx.fail(ModelMappingErrorWrongKind, "expected an unsigned number, found a negative one");
        out = static_cast<std::uint64_t>(signedValue);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound is 2 to the 64th, the first double that no longer fits; converting it or a
        // negative such as -1.0 would be undefined. Writing the test as a negated range also
        // refuses NaN. A fraction is cut off: 3.9 gives 3.
        if (!(d >= 0 && d < 18446744073709551616.0)) {
            return ctx.fail(ModelMappingErrorWrongKind, "expected an unsigned number, found one out of range");
        }
        out = static_cast<std::uint64_t>(d);
        return true;
    }
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    if (value.is_string()) return unsignedOfText(value.get_ref<const std::string&>(), out, ctx);
    return wrongKind(value, "a number", ctx);
}

// A document's scalars read as Values (no allocation but for texts); texts
// are read from the document directly.
template <class FromText, class FromScalar>
bool readNodeScalar(const JsonNode& value, const char* expected, Context& ctx, FromText fromText, FromScalar fromScalar) {
    if (value.isContainer()) return wrongKind(value, expected, ctx);
    if (value.isString()) return fromText(value.string());
    return fromScalar(value.scalarValue());
}

// Numbers and flags are read from the tape the way the Value the node stands
// for reads (see integerValue and friends); other kinds take that Value.
bool readOtherInteger(const JsonNode& value, std::int64_t& out, NullMapping null, Context& ctx) {
    switch (value.kind()) {
        case 'l': return (out = value.signedNumber(), true);
        case 'u': {
            const std::uint64_t number = value.unsignedNumber();
            constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            // Clamps instead of wrapping: 9223372036854775808 reads as 9223372036854775807, not as
            // a negative number.
            return (out = number > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(number),
                    true);
        }
        default: break;
    }
    return readNodeScalar(
        value, "a number", ctx,
        [&](std::string_view text) {
            // The quick reader leaves the target alone when it declines, and the general rule then
            // fills it. No text is refused here, unlike in the unsigned reader.
            if (!modelMappingDigitsValue(text, out)) out = str::integerValue(text);
            return true;
        },
        [&](const Value& scalar) { return readInteger(scalar, out, null, ctx); });
}

// Integers convert to the nearest double, so beyond 2 to the 53rd neighbours can merge:
// 9007199254740993 becomes 9007199254740992.
bool readOtherDouble(const JsonNode& value, double& out, NullMapping null, Context& ctx) {
    switch (value.kind()) {
        case 'l': return (out = static_cast<double>(value.signedNumber()), true);
        case 'u': return (out = static_cast<double>(value.unsignedNumber()), true);
        case 'd': return (out = value.floatNumber(), true);
        default: break;
    }
    return readNodeScalar(
        value, "a number", ctx,
        [&](std::string_view text) {
            // Up to 15 digits are exact as a double.
            std::int64_t digits = 0;
            out = text.size() <= 15 && modelMappingDigitsValue(text, digits) ? static_cast<double>(digits)
                                                                               : str::doubleValue(text);
            return true;
        },
        [&](const Value& scalar) { return readDouble(scalar, out, null, ctx); });
}

// Floats have no case here; like null, they go through readBool on the node's Value.
bool readOtherBool(const JsonNode& value, bool& out, NullMapping null, Context& ctx) {
    switch (value.kind()) {
        case 't': return (out = true, true);
        case 'f': return (out = false, true);
        case 'l': return (out = value.signedNumber() != 0, true);
        case 'u': return (out = value.unsignedNumber() != 0, true);
        default: break;
    }
    return readNodeScalar(
        value, "a flag", ctx, [&](std::string_view text) { return (out = str::boolValue(text), true); },
        [&](const Value& scalar) { return readBool(scalar, out, null, ctx); });
}

bool readOtherText(const JsonNode& value, std::string& out, Context& ctx) {
    if (value.isContainer()) return wrongKind(value, "a text", ctx);
    return readText(value.scalarValue(), out, ctx);
}

// Has no shortcut by kind: numbers go through the Value overload, so its checks for sign and range
// hold here too.
bool readUnsigned(const JsonNode& value, std::uint64_t& out, NullMapping null, Context& ctx) {
    return readNodeScalar(
        value, "a number", ctx, [&](std::string_view text) { return unsignedOfText(text, out, ctx); },
        [&](const Value& scalar) { return readUnsigned(scalar, out, null, ctx); });
}

// The kind is tested first because the string reference may only be taken from a text. False
// covers both a value that is no text and a text that is not JSON; no reason is recorded, and the
// target stays as it was.
bool parseJsonText(const Value& value, Value& out) {
    return value.is_string() && jsonOfText(value.get_ref<const std::string&>(), out);
}

bool parseJsonText(const JsonNode& value, Value& out) { return value.isString() && jsonOfText(value.string(), out); }

}  // namespace modelmapping
