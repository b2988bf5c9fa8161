// The medal cache file decoder: any bytes give a medal list or none, never a
// crash.
#include <cstddef>
#include <cstdint>

#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    if (const auto medals = OVUserMedalCache::decodeCacheData(bytes)) {
        for (const auto& medal : *medals) {
            if (!medal) __builtin_trap();
        }
    }
    return 0;
}
