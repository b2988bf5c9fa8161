#include "core/JsonReader.h"

#include "core/JsonDocument.h"
#include "core/Value.h"

namespace {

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
    const JsonDocument document(text);
    text = document.text();
    if (document.outcome() == JsonDocument::Outcome::TooLarge) return refuse(document.problem());
    if (document.outcome() == JsonDocument::Outcome::Read) {
        bool sawIntegerZero = false;
        Value value = document.root().toValue(&sawIntegerZero);
        if (!sawIntegerZero || !document.mayHoldNegativeZero()) return value;
        auto exact = jsonReaderParseExactly(text);
        if (exact.value) return std::move(exact.value);
        return refuse(std::move(exact.problem));
    }

    // Refused. Nesting is named first, as no deep tree may be built below.
    if (document.outcome() == JsonDocument::Outcome::TooDeep || !depthWithin(text)) {
        return refuse("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return refuse("malformed JSON at byte " + std::to_string(nul + 1));
    }
    auto exact = jsonReaderParseExactly(text);
    // Integers beyond 64 bits are the one thing the general parser reads
    // (as doubles, as always) that the fast one refuses.
    if (exact.value && document.outcome() == JsonDocument::Outcome::NumberError) return std::move(exact.value);
    if (exact.value) return refuse(std::string("malformed JSON: ") + document.problem());
    return refuse(std::move(exact.problem));
}
