// The checked JSON parse of replies and stored files: any text gives a value or
// a refusal, and what it gives can be copied, compared and written back out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/JsonReader.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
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
