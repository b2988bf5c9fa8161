// The live platforms' replies: any bytes give a room list, a clock time or
// nothing, never a crash; a clock time is always plain digits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "news/OVDouyuDataModelRsp.h"
#include "news/OVDouyuRoomInfoModelRsp.h"
#include "news/OVPluApiClient.h"
#include "news/OVPlutvDataRsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
    if (!parsed) return 0;
    const std::string time = OVPluApiClient::douyuClockText(*parsed);
    if (time.find_first_not_of("0123456789") != std::string::npos) __builtin_trap();
    if (auto plu = ModelMapper::modelOfClass<OVPlutvDataRsp>(*parsed)) {
        for (const auto& room : plu->items) {
            if (!room) __builtin_trap();
        }
    }
    (void)ModelMapper::modelOfClass<OVDouyuDataModelRsp>(*parsed);
    (void)ModelMapper::modelOfClass<OVDouyuRoomInfoModelRsp>(*parsed);
    return 0;
}
