// The post-match reply of one game: any bytes give both teams or none, never a
// crash and never one team alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = JsonReader::parse(text);
    if (!parsed) return 0;
    const auto teams = OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(*parsed);
    if (teams.size() != 0 && teams.size() != 2) __builtin_trap();
    for (const auto& team : teams) {
        if (!team) __builtin_trap();
        for (const auto& player : team->personalData) {
            if (!player) __builtin_trap();
        }
    }
    return 0;
}
