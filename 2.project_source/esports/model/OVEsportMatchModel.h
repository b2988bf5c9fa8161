#pragma once
// A match (professional, or a round of an amateur match).
// The fields of its own family are added by that family; the properties
// holding other entity types are declared here so families build in any order.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportGameModel;
class OVEsportScheduModel;
class OVEsportTeamModel;

class OVEsportMatchModel : public NSObject {
public:
    std::string matchId;
    Ref<OVEsportTeamModel> leftTeam;
    Ref<OVEsportTeamModel> rightTeam;
    Ref<OVEsportTeamModel> winnerTeam;
    Ref<OVEsportGameModel> game;
    Ref<OVEsportScheduModel> schedule;
    std::vector<Ref<OVEsportBetModel>> bet;

    // A page of matches to guess on, with their bets; an empty league id asks
    // across every league.
    static std::string getGuessJsonParamWForGame(const std::string& gameId, std::int64_t offset, std::int64_t limit);
    // One match to guess on, with its bets.
    static std::string getGuessDetailJsonParamWForMatch(const std::string& matchId);

    static const ModelMapping<OVEsportMatchModel>& mapping();
};
