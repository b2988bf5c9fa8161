// The share library's Base64 reading (lenient about bytes outside the
// alphabet) and the online-state reply, for any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZKApi/Store/ZKOpenApiUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto decoded = ZKOpenApiUtility::dataWithBase64EncodedString(text)) {
        if (decoded->size() > text.size()) __builtin_trap();
    }
    ZKOpenApiUtility::UTF8StringWithBase64String(text);
    ZKOpenApiUtility::dictionaryWithReturnString(text, {"10001", "10002"});
    return 0;
}
