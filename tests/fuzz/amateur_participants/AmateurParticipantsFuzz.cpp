// A page of participants as the participants page shows it: any reply maps
// or fails cleanly, and each player carries exactly the one team entry made
// from its own team, whatever that team holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/amateur/OVEsportMatchJoinUserVC.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchJoinUserModelDataRsp.h"
#include "esports/model/OVEsportMatchJoinUserModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserAttendingGameModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = JsonReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    auto rsp = ModelMapper::modelOfClass<OVEsportMatchJoinUserModelRsp>(*reply);
    if (!rsp || !rsp->data) return 0;
    for (const auto& entry : rsp->data->joinUsers) {
        if (!entry) __builtin_trap();
        OVEsportMatchJoinUserVC::attachTeamToUser(*entry);
        // Twice, as a row filled again after a reload.
        OVEsportMatchJoinUserVC::attachTeamToUser(*entry);
        if (!entry->user) continue;
        const auto& attending = entry->user->attendingUnprofessionalGame;
        if (attending.size() != 1 || !attending[0] || !attending[0]->team) __builtin_trap();
        const std::size_t expected = entry->team ? entry->team->members.size() : 0;
        if (attending[0]->team->members.size() > expected) __builtin_trap();
    }
    return 0;
}
