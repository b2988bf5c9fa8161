// Team replies ("12-1", "12-3", "12-4", "12-8"), the nearby players' `users`
// reply and the city file: any bytes give models or nothing, never a crash;
// the city groups hold every city once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/model/OVBattleHonorModelRsp.h"
#include "community/model/OVBattleInfoModelRsp.h"
#include "community/model/OVBattleMemberModelRsp.h"
#include "community/model/OVBattleModelRsp.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportUsersModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "social/city/OVCitySelectedVC.h"

// The bytes are used twice. As raw text they go to the city parser on every input; only when they
// also parse as JSON does the same value go through the team and user reply classes, one after
// another. A mapping that gives nothing is accepted, and a trap marks a broken rule.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto cities = OVCitySelectedVC::parseCityFile(text);
    std::size_t grouped = 0;
    for (const auto& group : OVCitySelectedVC::getCityDataBy(cities)) grouped += group.size();
    // Grouping may neither drop nor repeat a city: 5 parsed cities in groups of 3 and 2 pass,
    // groups of 3 and 1 trap.
    if (grouped != cities.size()) __builtin_trap();
    (void)OVCitySelectedVC::getHotCityBy(cities);

    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    (void)ModelMapper::modelOfClass<OVBattleModelRsp>(*parsed);
    if (auto info = ModelMapper::modelOfClass<OVBattleInfoModelRsp>(*parsed)) {
        // A freshly mapped team must come out as not followed, whatever the reply says.
        if (info->dataModel && info->dataModel->is_follow) __builtin_trap();
    }
    (void)ModelMapper::modelOfClass<OVBattleMemberModelRsp>(*parsed);
    (void)ModelMapper::modelOfClass<OVBattleHonorModelRsp>(*parsed);
    (void)ModelMapper::modelOfClass<OVEsportUsersModelRsp>(*parsed);
    return 0;
}
