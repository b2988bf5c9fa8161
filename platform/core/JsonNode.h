#pragma once
// A read-only view of one value inside a parsed JSON document (JsonDocument),
// read in place from the parser's tape: no copy of texts, no tree of its own.
// Valid as long as its document lives. Depth is bounded by the parse (512).
//
// The tape holds one 64-bit word per value, its kind in the top byte: '{' and
// '[' carry the index just past their closing word in the low 32 bits and the
// number of members or elements in the next 24; '"' the offset of its text in
// the string buffer (a 32-bit length, then the bytes); 'l', 'u' and 'd' take
// the following word for their number; 't', 'f', 'n' stand alone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/ValueFwd.h"

class JsonNode {
public:
    // An empty place for a node, only to be assigned to.
    JsonNode() = default;
    JsonNode(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t index)
        : tape_(tape), strings_(strings), index_(index) {}

    bool isNull() const { return kind() == 'n'; }
    bool isObject() const { return kind() == '{'; }
    bool isArray() const { return kind() == '['; }
    bool isString() const { return kind() == '"'; }
    bool isContainer() const { return isObject() || isArray(); }

    // The text of a string node.
    std::string_view string() const {
        const std::size_t offset = static_cast<std::size_t>(tape_[index_] & kPayloadMask);
        std::uint32_t length = 0;
        std::memcpy(&length, strings_ + offset, sizeof length);
        return {reinterpret_cast<const char*>(strings_ + offset + sizeof length), length};
    }

    // The number of an integer node ('l': signed, 'u': unsigned) or a
    // floating one ('d'), read from the tape as the parser stored it.
    std::int64_t signedNumber() const { return numberAs<std::int64_t>(); }
    std::uint64_t unsignedNumber() const { return numberAs<std::uint64_t>(); }
    double floatNumber() const { return numberAs<double>(); }

    // Members of an object, elements of an array, 0 for anything else.
    std::size_t size() const;

    // A scalar (null, flag, number, text) as a Value, typed as JsonReader
    // types it; containers give null (use toValue).
    Value scalarValue() const;
    // The whole subtree as JsonReader builds it (a later member with the same
    // key replaces the earlier value in its place). `sawIntegerZero`, when
    // given, is set if an integer 0 was read.
    Value toValue(bool* sawIntegerZero = nullptr) const;

    // Calls f(JsonNode) for each element of an array; stops when f gives false.
    template <class F>
    bool forEachElement(F&& f) const {
        if (!isArray()) return true;
        const std::size_t end = endIndex();
        for (std::size_t at = index_ + 1; at < end; at = after(at)) {
            if (!f(JsonNode(tape_, strings_, at))) return false;
        }
        return true;
    }

    // Calls f(key, JsonNode) for each member of an object in text order
    // (duplicates included); stops when f gives false.
    template <class F>
    bool forEachMember(F&& f) const {
        if (!isObject()) return true;
        const std::size_t end = endIndex();
        for (std::size_t at = index_ + 1; at < end; at = after(at + 1)) {
            if (!f(JsonNode(tape_, strings_, at).string(), JsonNode(tape_, strings_, at + 1))) return false;
        }
        return true;
    }

    // Whether a member's key is `key`: inline word compares for the short
    // keys replies use, no library call per member.
    [[gnu::always_inline]] static bool sameKey(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        if (n >= 8 && n <= 16) return word8(a, 0) == word8(b, 0) && word8(a, n - 8) == word8(b, n - 8);
        if (n >= 4 && n < 8) return word4(a, 0) == word4(b, 0) && word4(a, n - 4) == word4(b, n - 4);
        if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
        return std::memcmp(a.data(), b.data(), n) == 0;
    }

    // The value of the last member named `key` (the one a duplicate key
    // leaves); false when there is none or this is not an object.
    bool member(std::string_view key, JsonNode& out) const {
        bool found = false;
        forEachMember([&](std::string_view name, JsonNode value) {
            if (sameKey(name, key)) {
                out = value;
                found = true;
            }
            return true;
        });
        return found;
    }

    // Where the node lies in its document, and the node of the same document
    // at such a place (for keeping nodes as plain numbers).
    std::size_t position() const { return index_; }
    JsonNode at(std::size_t position) const { return JsonNode(tape_, strings_, position); }

    // The tape's kind character of this node.
    char kind() const { return static_cast<char>(tape_[index_] >> 56); }

private:
    static constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFFull;

    static std::uint64_t word8(std::string_view s, std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + at, sizeof word);
        return word;
    }
    static std::uint32_t word4(std::string_view s, std::size_t at) {
        std::uint32_t word = 0;
        std::memcpy(&word, s.data() + at, sizeof word);
        return word;
    }

    template <class N>
    N numberAs() const {
        N number{};
        std::memcpy(&number, &tape_[index_ + 1], sizeof number);
        return number;
    }

    // Index of the closing word of this container.
    std::size_t endIndex() const { return static_cast<std::uint32_t>(tape_[index_]) - 1; }
    // Index of the value that follows the one at `at`.
    std::size_t after(std::size_t at) const {
        switch (static_cast<char>(tape_[at] >> 56)) {
            case '{':
            case '[': return static_cast<std::uint32_t>(tape_[at]);
            case 'l':
            case 'u':
            case 'd': return at + 2;
            default: return at + 1;
        }
    }

    const std::uint64_t* tape_ = nullptr;
    const std::uint8_t* strings_ = nullptr;
    std::size_t index_ = 0;
};
