#include "esports/model/OVEsportMatchDetailModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

namespace {

const char* const kAmateurListSelection =
    "{id,advertisingImage,title,startTime,endTime,state,placeBelong{id,address,longitude,latitude},rootGame,"
    "fatherGame,type,moneyAward}";

}  // namespace

std::string OVEsportMatchDetailModel::getListJsonParamWithCityId(const std::string& cityId, std::int64_t state,
                                                                 std::int64_t type, std::int64_t offset,
                                                                 std::int64_t limit, std::int64_t map) {
    const std::string filter =
        "{unprofessionalGames(id:" + graphql::str(cityId) + ",state:" + graphql::integer(state) +
        ",type:" + graphql::integer(type);
    if (map >= 1) return filter + ",map:1)" + kAmateurListSelection + "}";
    return filter + ",offset:" + graphql::integer(offset) + ",limit:" + graphql::integer(limit) +
           "){id,advertisingImage,isTop,banner,title,startTime,endTime,state,placeBelong{id,address,longitude,"
           "latitude},rootGame,fatherGame,type,moneyAward}}";
}

std::string OVEsportMatchDetailModel::getSubMatchListJsonParamWithFatherGameId(const std::string& fatherGameId,
                                                                               const std::string& cityId,
                                                                               std::int64_t offset,
                                                                               std::int64_t limit) {
    return "{subUnprofessionalGames(id:" + graphql::str(fatherGameId) + ",cityId:" + graphql::str(cityId) +
           ",offset:" + graphql::integer(offset) + ",limit:" + graphql::integer(limit) + ")" +
           kAmateurListSelection + "}";
}

std::string OVEsportMatchDetailModel::getDetailJsonParamWithMatchId(const std::string& matchId) {
    return "{unprofessionalGame(id:" + graphql::str(matchId) +
           "){id,advertisingImage,title,signUpStartTime,signUpEndTime,startTime,endTime,state,description,newsId,"
           "hoster,ruleURL,placeBelong{id,address,longitude,latitude},telephone,city{id,name,quanPin,jianPin,isHot},"
           "guest{guestName,style,avatar},reward{rank,good,team{id,logo,name,status}},type,attendPeopleNumber,"
           "teamsNumber,playTimeArray{playTime,todayTeamsNumber},totalComment,unprofessionalMatch{id,"
           "leftTeam{id,name,logo,status},rightTeam{id,name,logo,status},leftTeamScore,rightTeamScore,state,"
           "winnerTeam{id}},againstPlanURL,gameType}}";
}

std::string OVEsportMatchDetailModel::getMineJsonParamWithToken(const std::string& token, std::int64_t uid,
                                                                std::int64_t offset, std::int64_t limit) {
    return "{attendingUnprofessionalGames(token:" + graphql::str(token) + ",offset:" + graphql::integer(offset) +
           ",limit:" + graphql::integer(limit) + ",uid:" + graphql::integer(uid) + "){UnprofessionalGame" +
           kAmateurListSelection + "}}";
}

std::string OVEsportMatchDetailModel::getEnrollJsonParamWithToken(const std::string& token, const std::string& teamId,
                                                                  const std::string& matchId,
                                                                  const std::string& playDate) {
    return "mutation{signUpUnprofessionalGame:signUpUnprofessionalGame(token:" + graphql::str(token) +
           ",teamId:" + graphql::str(teamId) + ",unprofessionalGameId:" + graphql::str(matchId) +
           ",attendDate:" + graphql::str(playDate) + "){status,msg}}";
}

const ModelMapping<OVEsportMatchDetailModel>& OVEsportMatchDetailModel::mapping() {
    using M = OVEsportMatchDetailModel;
    // A null number reads 0 (the state -1), so that one missing value never
    // costs the whole list.
    static const auto table =
        ModelMapping<M>()
            .field("id", &M::id_)
            .field("advertisingImage", &M::advertisingImage)
            .field("isTop", &M::isTop, NullMapping::AsZero)
            .field("banner", &M::banner)
            .field("title", &M::title)
            .field("signUpStartTime", &M::signUpStartTime, NullMapping::AsZero)
            .field("signUpEndTime", &M::signUpEndTime, NullMapping::AsZero)
            .field("startTime", &M::startTime, NullMapping::AsZero)
            .field("endTime", &M::endTime, NullMapping::AsZero)
            .field("state", &M::state, NullMapping::AsMinusOne)
            .field("description", &M::description_)
            .field("newsId", &M::newsId)
            .field("ruleURL", &M::ruleURL)
            .field("hoster", &M::hoster)
            .field("placeBelong", &M::placeBelong)
            .field("telephone", &M::telephone)
            .field("city", &M::city)
            .field("guest", &M::guest)
            .field("reward", &M::reward)
            .field("type", &M::type, NullMapping::AsZero)
            .field("attendPeopleNumber", &M::attendPeopleNumber, NullMapping::AsZero)
            .field("teamsNumber", &M::teamsNumber, NullMapping::AsZero)
            .field("playTimeArray", &M::playTimeArray)
            .field("totalComment", &M::totalComment, NullMapping::AsZero)
            .field("rootGame", &M::rootGame)
            .field("fatherGame", &M::fatherGame)
            .field("moneyAward", &M::moneyAward)
            .field("unprofessionalMatch", &M::unprofessionalMatch, NullMapping::DropBadElements)
            .field("againstPlanURL", &M::againstPlanURL)
            .field("gameType", &M::gameType, NullMapping::AsZero);
    return table;
}
