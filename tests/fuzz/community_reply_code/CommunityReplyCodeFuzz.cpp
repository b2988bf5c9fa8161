// The community envelope's reading of a reply's "code" and "msg", and the
// mapping onto the base reply class, on any JSON reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/OVPostApiEnvelope.h"
#include "community/OVPostReplyClasses.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/OVRestResponseSerializer.h"
#include "storage/NSError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;  // not JSON: the HTTP layer refuses it before the envelope sees it
    const Value reply = std::move(*parsed);
    const auto code = OVPostApiEnvelope::integerCode(reply);
    if (OVPostApiEnvelope::hasNonNumericCode(reply)) {
        if (code) __builtin_trap();  // a code cannot be both
        auto error = OVPostApiEnvelope::nonNumericCodeError(reply);
        if (!error || error->localizedDescription().empty()) __builtin_trap();
        if (!OVPostApiEnvelope::serverMessageOf(error)) __builtin_trap();
        return 0;
    }
    Ref<NSError> error;
    OVRestResponseSerializer::mapParsedValue(reply, OVPostReplyClasses::classNamed("OVPostBaseModel"), &error);
    return 0;
}
