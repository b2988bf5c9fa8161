#pragma once
// One team's statistics of one game of a professional match, and the text of
// the post-match query. Times are seconds of game time.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportTeamMatchOffDataBanListModel;
class OVEsportTeamMatchOffPersonalDataModel;
class OVEsportTeamModel;

class OVEsportTeamMatchOffDataModel : public NSObject {
public:
    Ref<OVEsportTeamModel> team;
    std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>> banList;
    std::int64_t duration = 0;
    std::int64_t killAmount = 0;
    bool isWin = false;
    std::int64_t killMost = 0;
    std::int64_t kdaMost = 0;
    float fightRateMost = 0;  // fraction 0 to 1
    std::int64_t lhMost = 0;
    std::int64_t gpmMost = 0;
    std::int64_t money = 0;
    std::int64_t output = 0;
    float eyes = 0;
    float killGuLun = 0;
    std::int64_t firstBloodTime = 0;
    std::int64_t firstKillTime = 0;
    std::int64_t firstBarrackTime = 0;
    std::int64_t firstTowerTime = 0;
    std::vector<Ref<OVEsportTeamMatchOffPersonalDataModel>> personalData;

    // The statistics of game `round` (1 up to the match's BORound).
    static std::string getJsonParamWithMatchId(const std::string& matchId, std::int64_t round);

    // The two teams of a post-match reply ("data.teamMatchDatas"), left team
    // first; empty for any other count, for a reply of another shape and when
    // a team does not map: the game then has no data.
    static std::vector<Ref<OVEsportTeamMatchOffDataModel>> teamsOfGameFromReply(const Value& reply);

    static const ModelMapping<OVEsportTeamMatchOffDataModel>& mapping();
};
