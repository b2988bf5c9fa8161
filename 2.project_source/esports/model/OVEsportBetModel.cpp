#include "esports/model/OVEsportBetModel.h"

#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

namespace {

// What every bet list selects of the match's teams.
constexpr const char* kEsportBetTeamFields = "{id,name,logo,avgKill,winRate}";

}  // namespace

std::string OVEsportBetModel::getJsonParamWithGame(const std::string& gameId) {
    const std::string team = kEsportBetTeamFields;
    return "{ bets(isHot:true,game:" + graphql::str(gameId) +
           "){ id,name,shortName,totalIn,maxBet,minBet,frequency,status,banner{url},startTime,endTime,"
           " match{ id,startTime,state,liveURL, videoURL, leftTeam" + team + ",rightTeam" + team +
           ", game{id,name,logo,description,state,newsChannel,videoChannel,regularStartTime,regularEndTime,"
           "playoffsStartTime,playoffsEndTime,banner,ruleURL,RPLGameID,type,professionalLeague,startTime,endTime},"
           " schedule{id,name}, winnerTeam {name, id, logo}, rightTeamScore,leftTeamScore },"
           " betOptions{id,odds,people,totalBet,isCorrect,title,team " + team + "}, } }";
}

std::string OVEsportBetModel::getJsonParamForAllGuessBetWithOffset(std::int64_t offset, std::int64_t limit) {
    const std::string team = kEsportBetTeamFields;
    return "{ bets(limit:" + graphql::integer(limit) + ",offset:" + graphql::integer(offset) +
           "){ id,name,shortName,totalIn,maxBet,minBet,frequency,status,startTime,endTime,"
           " match{ id, leftTeam" + team + ",rightTeam" + team +
           ", game{id,name,description}, schedule{id,name}, winnerTeam {name, id, logo},"
           " rightTeamScore,leftTeamScore }, betOptions{id,odds,people,totalBet,team " + team + "}, } }";
}

std::string OVEsportBetModel::getJsonParamWithBetId(const std::string& betId) {
    const std::string team = "{id,uid,name,logo,avgKill,winRate,attendCount,KDA,avgMoney}";
    return "{ bet(id:" + graphql::str(betId) +
           "){ id,name,isHot,totalIn,shortName,maxBet,minBet,frequency,status,startTime,endTime,,"
           "earnest{user{id,name,uid,avatar},earn}, match{ id,state,startTime,liveURL,BORound,syncKelData"
           " videoURL,leftTeam" + team + ",rightTeam" + team +
           ", game{id,name,description,AgainstPlanURL}, schedule{id,name}, winnerTeam {name, id,uid,logo},"
           " rightTeamScore,leftTeamScore }, betOptions{id,odds,people,totalBet,title,isCorrect,team " +
           kEsportBetTeamFields + "}, totalComment }, }";
}

std::string OVEsportBetModel::getJsonParamWithMatchId(const std::string& matchId) {
    // Another player's token is never asked for.
    return "{bets(match:" + graphql::str(matchId) + "){id, earnest{ user{ name,avatar}, earn }}}";
}

const ModelMapping<OVEsportBetModel>& OVEsportBetModel::mapping() {
    using M = OVEsportBetModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::betId)
                                  .field("name", &M::name)
                                  .field("shortName", &M::shortName, NullMapping::AsEmpty)
                                  .field("totalIn", &M::totalIn, NullMapping::AsZero)
                                  .field("maxBet", &M::maxBet, NullMapping::AsZero)
                                  .field("minBet", &M::minBet, NullMapping::AsZero)
                                  .field("frequency", &M::frequency, NullMapping::AsZero)
                                  .field("status", &M::status, NullMapping::AsZero)
                                  .field("startTime", &M::startTime)
                                  .field("endTime", &M::endTime)
                                  .field("betOptions", &M::betOptions, NullMapping::DropBadElements)
                                  .field("match", &M::match)
                                  .field("earnest", &M::earnest, NullMapping::DropBadElements)
                                  .field("banner", &M::banner)
                                  .field("totalComment", &M::totalComment, NullMapping::AsZero)
                                  .field("isHot", &M::isHot, NullMapping::AsZero);
    return table;
}
