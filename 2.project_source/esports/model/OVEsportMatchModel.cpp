#include "esports/model/OVEsportMatchModel.h"

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

namespace {

// The fields of a match to guess on, with its teams, league, stage and bets.
constexpr const char* kEsportGuessMatchSelection =
    "{id,startTime,endTime,description,videoURL,liveURL,state,leftTeam {id,name,logo,avgKill,winRate} ,"
    " rightTeam {id,name,logo,avgKill,winRate}, game{id,name,logo,description,state,newsChannel,videoChannel,"
    "regularStartTime,regularEndTime,playoffsStartTime,playoffsEndTime,banner,ruleURL,RPLGameID,type,"
    "professionalLeague,startTime,endTime }, rightTeamScore,leftTeamScore, winnerTeam {name, id, logo},"
    " schedule{id, name}, bet {id,name,shortName,totalIn,maxBet, minBet,frequency,status,startTime,endTime,"
    "betOptions {id,title, people, odds,totalBet,isCorrect,team {id,name,logo,avgKill,winRate}},match{id,startTime,"
    "leftTeam {id,name,logo,avgKill,winRate} , rightTeam {id,name,logo,avgKill,winRate} }}}";

// `name:"value",` for a given id, nothing for an empty one.
std::string esportMatchOptionalId(const char* name, const std::string& value) {
    return value.empty() ? std::string() : std::string(name) + ":" + graphql::str(value) + ",";
}

}  // namespace

std::string OVEsportMatchModel::getGuessJsonParamWForGame(const std::string& gameId, std::int64_t offset,
                                                          std::int64_t limit) {
    return "{matches(" + esportMatchOptionalId("game", gameId) + " limit:" + graphql::integer(limit) +
           ",offset:" + graphql::integer(offset) + ")" + kEsportGuessMatchSelection + "}";
}

std::string OVEsportMatchModel::getGuessDetailJsonParamWForMatch(const std::string& matchId) {
    return "{match(" + esportMatchOptionalId("id", matchId) + ")" + kEsportGuessMatchSelection + "}";
}

const ModelMapping<OVEsportMatchModel>& OVEsportMatchModel::mapping() {
    using M = OVEsportMatchModel;
    static const auto table = ModelMapping<M>()
        .field("id", &M::matchId)
        .field("leftTeam", &M::leftTeam)
        .field("rightTeam", &M::rightTeam)
        .field("winnerTeam", &M::winnerTeam)
        .field("game", &M::game)
        .field("schedule", &M::schedule)
        .field("bet", &M::bet);
    return table;
}
