#pragma once
// One remote configuration record: type 1 the library's own settings, type
// 2 the host app's properties.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class PXOQSADataConfig {
public:
    std::uint32_t type = 0;
    std::string content;  // JSON text of an object
    std::string md5;      // kept, never checked
    std::uint32_t version = 0;

    // From {"c": object, "v": number, "m": text}; false, record unchanged,
    // when one is missing, of another kind, or "v" is not a whole number of
    // 0 to 2^32-1.
    bool decode(const Value& dictionary);
    void encodeWithNoContent(Value& dictionary) const;
};
