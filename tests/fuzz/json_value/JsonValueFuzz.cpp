// The checked JSON parse of replies and stored files: any text gives a value or
// a refusal, and what it gives can be copied, compared and written back out.
// Texts without NUL bytes read as the general parser reads them, down to the
// kind of each number (the fast reader must not differ from it). A document
// read in place holds what the reader gives whenever it says so, and a text
// parsed in its own padded string reads as a copied one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonDocument.h"
#include "core/JsonReader.h"
#include "core/Value.h"

namespace {

bool jsonFuzzSameKinds(const Value& a, const Value& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !jsonFuzzSameKinds(*x, *y)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonFuzzSameKinds(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>())) return false;
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
    if (text.find('\0') == std::string_view::npos && JsonReader::depthWithin(text)) {
        std::optional<Value> general;
        try {
            general = Value::parse(text);
        } catch (const Value::exception&) {
        }
        if (general.has_value() != parsed.has_value()) __builtin_trap();
        if (general && !jsonFuzzSameKinds(*general, *parsed)) __builtin_trap();
    } else if (text.find('\0') != std::string_view::npos && parsed) {
        __builtin_trap();  // a raw NUL is never JSON
    }
    const JsonDocument document(text);
    if (document.readsAsReader()) {
        if (!parsed || !jsonFuzzSameKinds(document.root().toValue(), *parsed)) __builtin_trap();
    }
    // Read in place, with padding that would continue a number, a text or a
    // word, the text gives what the copied text gives.
    std::string padded(text);
    padded.append(std::string(JsonDocument::kPadding / 2, '1') + std::string(JsonDocument::kPadding / 2, '"'));
    padded.resize(text.size());
    const JsonDocument inPlace(padded);
    if (inPlace.outcome() != document.outcome()) __builtin_trap();
    if (document.outcome() == JsonDocument::Outcome::Read &&
        !jsonFuzzSameKinds(inPlace.root().toValue(), document.root().toValue())) {
        __builtin_trap();
    }
    if (!parsed) {
        if (problem.empty()) __builtin_trap();
        return 0;
    }
    const Value copy = *parsed;
    if (copy != *parsed) __builtin_trap();
    const std::string written = copy.dump(-1, ' ', false, Value::error_handler_t::replace);
    // What was read once reads again the same way.
    auto again = JsonReader::parse(written);
    if (!again || *again != copy) __builtin_trap();
    return 0;
}
