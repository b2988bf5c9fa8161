#include "core/JsonReader.h"

#include "core/Value.h"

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
    // Checked before parsing, so that no deep tree is ever built (the parser
    // itself is iterative, but destroying and copying values is not).
    if (!depthWithin(text)) {
        return refuse("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    try {
        return Value::parse(text);
    } catch (const Value::parse_error& e) {
        return refuse("malformed JSON at byte " + std::to_string(e.byte));
    } catch (const Value::out_of_range&) {
        return refuse("JSON number out of range");
    } catch (const Value::exception& e) {
        return refuse(std::string("unreadable JSON: ") + e.what());
    }
}
