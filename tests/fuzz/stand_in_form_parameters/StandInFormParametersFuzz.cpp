// Query and form pairs as the stand-ins read them (FormParameters): however
// the input splits, no more pairs or bytes are kept than its bounds, and
// nothing is taken after them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/servers/FormParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using testsupport::FormParameters;
    FormParameters params;
    const bool within = params.addPairs(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t bytes = 0;
    for (const auto& [name, value] : params.values()) bytes += name.size() + value.size();
    if (params.count() > FormParameters::kMaxCount || params.values().size() > params.count() ||
        bytes > FormParameters::kMaxBytes || within != params.withinBounds()) {
        __builtin_trap();
    }
    if (!within && params.add("late", "")) __builtin_trap();
    return 0;
}
