// The league server's schedule replies (the league list, the groups of a
// group stage, the matches of a round): any bytes give a reply or nothing,
// never a crash; every league, team and match of a reply is there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"
#include "gamedata/OVRplMatchListModelRsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    if (auto leagues = ModelMapper::modelOfClass<OVRplMatchListModelRsp>(*parsed)) {
        for (const auto& league : leagues->data) {
            if (!league) __builtin_trap();
        }
    }
    if (auto groups = ModelMapper::modelOfClass<OVRplMatchGroupInRoundModelRsp>(*parsed)) {
        for (const auto& [name, teams] : groups->groups()) {
            for (const auto& team : teams) {
                if (!team) __builtin_trap();
            }
        }
        (void)groups->duration();
    }
    if (auto matches = ModelMapper::modelOfClass<OVRplMatchGroupInGameRoundModelRsp>(*parsed)) {
        for (const auto& match : matches->data) {
            if (!match) __builtin_trap();
            (void)match->state();
            if (match->team1) (void)match->team1->name;
        }
    }
    return 0;
}
