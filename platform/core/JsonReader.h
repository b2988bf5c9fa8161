#pragma once
// The one checked parse of JSON text that comes from outside the process:
// server replies, stored files, settings. Every failure is a value: malformed
// text, a number outside the double range ("1e400") and arrays or objects
// nested deeper than kMaxDepth all give nullopt with the reason, never an
// exception. The depth limit keeps the recursive copy, compare and mapping of
// the parsed value well within the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/ValueFwd.h"

class JsonReader {
public:
    // Nesting levels of arrays and objects accepted, as for property lists.
    static constexpr std::size_t kMaxDepth = 512;

    // The value of the text (any JSON value, also a bare number or text), or
    // nullopt with `problem` set to a short English description.
    static std::optional<Value> parse(std::string_view text, std::string* problem = nullptr);
    // True when arrays and objects in the text nest no deeper than `limit`.
    // Brackets inside strings do not count.
    static bool depthWithin(std::string_view text, std::size_t limit = kMaxDepth);
};
