#include "esports/model/OVEsportGameModel.h"

#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

const char* const OVEsportGameModel::kLeagueSelection =
    "{id, nowSchedule{id,name,type,startTime,endTime,game{id}},name,logo,description,state,newsChannel,videoChannel,"
    "regularStartTime,regularEndTime,playoffsStartTime,playoffsEndTime,banner,ruleURL,RPLGameID,type,"
    "professionalLeague,startTime,endTime,AgainstPlanURL,totalComment, attendedTeams {id,name}}";

std::string OVEsportGameModel::getJsonParam() { return std::string("{games ") + kLeagueSelection + "}"; }

std::string OVEsportGameModel::getProfessionalDetailJsonParamWithGameId(const std::string& gameId) {
    const std::string id = gameId.empty() ? "" : "id:" + graphql::str(gameId) + ",";
    return "{game(" + id + ")" + kLeagueSelection + "}";
}

const ModelMapping<OVEsportGameModel>& OVEsportGameModel::mapping() {
    using M = OVEsportGameModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::game_id)
                                  .field("name", &M::name)
                                  .field("description", &M::desc)
                                  .field("logo", &M::logo)
                                  .field("banner", &M::banner)
                                  .field("regularStartTime", &M::regularStartTime)
                                  .field("regularEndTime", &M::regularEndTime)
                                  .field("playoffsStartTime", &M::playoffsStartTime)
                                  .field("playoffsEndTime", &M::playoffsEndTime)
                                  .field("startTime", &M::startTime)
                                  .field("endTime", &M::endTime)
                                  .field("state", &M::state, NullMapping::AsMinusOne)
                                  .field("newsChannel", &M::newsChannel, NullMapping::AsZero)
                                  .field("videoChannel", &M::videoChannel, NullMapping::AsZero)
                                  .field("ruleURL", &M::ruleURL)
                                  .field("RPLGameID", &M::rplGameId, NullMapping::AsZero)
                                  .field("professionalLeague", &M::professionalLeague, NullMapping::AsZero)
                                  .field("type", &M::type, NullMapping::AsZero)
                                  .field("AgainstPlanURL", &M::againstPlanUrl)
                                  .field("nowSchedule", &M::nowSchedule)
                                  .field("attendedTeams", &M::attendedTeams)
                                  .field("totalComment", &M::totalComment, NullMapping::AsZero);
    return table;
}
