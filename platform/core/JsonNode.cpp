#include "core/JsonNode.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "core/Value.h"

namespace {

// The tape counts members up to this and saturates there.
constexpr std::size_t kJsonNodeCountSaturated = 0xFFFFFF;

// Objects up to this many members find an earlier member of the same key by
// a scan (guarded by a 64-bit summary of the keys seen); larger ones by a hash.
constexpr std::size_t kJsonNodeLinearMembers = 32;

Value jsonNodeBuild(const JsonNode& node, bool& sawIntegerZero);

// Later members with the same key replace the earlier value in its place, so
// the result is what an ordered dictionary gives when the members are set one
// after the other.
Value jsonNodeBuildObject(const JsonNode& node, bool& sawIntegerZero) {
    // Made by kind rather than from an empty initializer list, which costs more.
    Value out(Value::value_t::object);
    auto& members = out.get_ref<Value::object_t&>();
    const std::size_t count = node.size();
    members.reserve(count);
    if (count <= kJsonNodeLinearMembers) {
        std::uint64_t seen = 0;
        node.forEachMember([&](std::string_view key, const JsonNode& element) {
            const std::uint64_t bit =
                std::uint64_t{1} << ((key.size() * 7 + (key.empty() ? 0u : static_cast<unsigned char>(key.back()))) & 63u);
            if (seen & bit) {
                auto same = std::find_if(members.begin(), members.end(),
                                         [key](const auto& member) { return member.first == key; });
                if (same != members.end()) {
                    same->second = jsonNodeBuild(element, sawIntegerZero);
                    return true;
                }
            }
            seen |= bit;
            members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(jsonNodeBuild(element, sawIntegerZero)));
            return true;
        });
        return out;
    }
    std::unordered_map<std::string_view, std::size_t> positions;
    positions.reserve(count);
    node.forEachMember([&](std::string_view key, const JsonNode& element) {
        const auto [place, added] = positions.try_emplace(key, members.size());
        if (!added) {
            std::next(members.begin(), static_cast<std::ptrdiff_t>(place->second))->second =
                jsonNodeBuild(element, sawIntegerZero);
            return true;
        }
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(jsonNodeBuild(element, sawIntegerZero)));
        return true;
    });
    return out;
}

Value jsonNodeBuild(const JsonNode& node, bool& sawIntegerZero) {
    if (node.isObject()) return jsonNodeBuildObject(node, sawIntegerZero);
    if (node.isArray()) {
        Value out(Value::value_t::array);
        auto& items = out.get_ref<Value::array_t&>();
        items.reserve(node.size());
        node.forEachElement([&](const JsonNode& item) {
            items.emplace_back(jsonNodeBuild(item, sawIntegerZero));
            return true;
        });
        return out;
    }
    // An integer 0 is 'l' or 'u' with a zero word after it.
    const char kind = node.kind();
    if ((kind == 'l' || kind == 'u') && node.unsignedNumber() == 0) sawIntegerZero = true;
    return node.scalarValue();
}

}  // namespace

std::size_t JsonNode::size() const {
    if (!isContainer()) return 0;
    const std::size_t counted = static_cast<std::size_t>((tape_[index_] >> 32) & kJsonNodeCountSaturated);
    if (counted < kJsonNodeCountSaturated) return counted;
    std::size_t walked = 0;
    const auto count = [&walked](auto&&...) {
        ++walked;
        return true;
    };
    if (isObject()) {
        forEachMember(count);
    } else {
        forEachElement(count);
    }
    return walked;
}

// Integers are typed as the checked parse always typed them: unsigned when
// not negative, signed when negative, a double only with a fraction or an
// exponent.
Value JsonNode::scalarValue() const {
    // Numbers keep their bits in the word after the node.
    const auto word = [this] { return tape_[index_ + 1]; };
    switch (kind()) {
        case '"': return Value(string());
        case 'l': {
            std::int64_t number = 0;
            const std::uint64_t bits = word();
            std::memcpy(&number, &bits, sizeof number);
            if (number < 0) return Value(number);
            return Value(static_cast<std::uint64_t>(number));
        }
        case 'u': return Value(word());
        case 'd': {
            double number = 0;
            const std::uint64_t bits = word();
            std::memcpy(&number, &bits, sizeof number);
            return Value(number);
        }
        case 't': return Value(true);
        case 'f': return Value(false);
        default: return Value();
    }
}

Value JsonNode::toValue(bool* sawIntegerZero) const {
    bool saw = false;
    Value out = jsonNodeBuild(*this, saw);
    if (sawIntegerZero) *sawIntegerZero = saw;
    return out;
}
