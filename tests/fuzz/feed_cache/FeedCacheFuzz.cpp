// The feed cache entry as it comes back from the user defaults: any archived
// bytes give a reply dictionary or nothing, and the dictionary maps to a
// reply or nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInformationRsp.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    Value entry = Value::object();
    entry[OVInfoCacheUtil::kInfoDataKey] = PropertyList::dataValue(bytes);
    double when = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i) when = when * 256 + data[i];
    entry[OVInfoCacheUtil::kInfoDateKey] = PropertyList::dateValue(when);
    NSUserDefaults::standardUserDefaults()->setDictionary(OVInfoCacheUtil::infoDataKeyForCode("fuzz"), entry);
    auto cache = OVInfoCacheUtil::sharedInstance();
    (void)cache->shouldUpdateForInfoCode("fuzz");
    const Value reply = cache->getInfoDataWithCode("fuzz");
    if (!reply.is_null() && !reply.is_object()) __builtin_trap();
    if (auto rsp = ModelMapper::modelOfClass<OVInformationRsp>(reply)) {
        for (const auto& item : rsp->indexdata) {
            if (!item) __builtin_trap();
        }
    }
    return 0;
}
