/*
 * Sends the league queries as static calls that keep no state of their own. Each one works out its
 * address from the deployment setting, passes a parameter object that may be empty, names the
 * model class for the answer and moves both callbacks on to the inherited get or post. Ids are not
 * checked here and go out as given.
 */
#include "news/neighbours/OVPersonalGameApiClient.h"

#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVClansRankModelRsp.h"
#include "news/neighbours/OVRplMatchGroupInGameRoundModelRsp.h"
#include "news/neighbours/OVRplMatchGroupInRoundModelRsp.h"
#include "news/neighbours/OVRplMatchListModelRsp.h"

namespace {
// Adds the slash only where the base lacks one: "x/api" and "x/api/" both give
// "x/api/query/queryGameList". An empty base gets no slash, which leaves the bare relative path.
std::string leagueRankURL(const char* path) {
    // The setting is read again for each address rather than kept.
    std::string base = DeploymentSettings::shared().string("kLeagueQueryBaseUrl");
    if (!base.empty() && base.back() != '/') base += '/';
    return base + path;
}
}  // namespace

std::string OVPersonalGameApiClient::quarterRankURL() { return leagueRankURL("query/queryClansQuarterRank"); }
std::string OVPersonalGameApiClient::yearRankURL() { return leagueRankURL("query/queryClansYearRank"); }
std::string OVPersonalGameApiClient::gameListURL() { return leagueRankURL("query/queryGameList"); }
std::string OVPersonalGameApiClient::groupsInRoundURL() { return leagueRankURL("query/queryGroupsInRound"); }
std::string OVPersonalGameApiClient::matchListInGameRoundURL() {
    return leagueRankURL("query/queryMatchListInGameRound");
}

// The league travels under the key "id" here, while the schedule queries below call it "game_id".
void OVPersonalGameApiClient::queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success, Failure failure) {
    Value body = Value::object();
    body["id"] = matchId;
    post(quarterRankURL(), body, ModelClass::of<OVClansRankModelRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryClanYearRankSuccess(Success success, Failure failure) {
    get(yearRankURL(), Value::object(), ModelClass::of<OVClansRankModelRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryGameListSuccess(Success success, Failure failure) {
    // The empty object stands for "no parameters"; the request is still a POST.
    post(gameListURL(), Value::object(), ModelClass::of<OVRplMatchListModelRsp>(), std::move(success),
         std::move(failure));
}

void OVPersonalGameApiClient::queryGroupsInRoundWithGameId(std::int64_t gameId, Success success, Failure failure) {
    Value body = Value::object();
    body["game_id"] = gameId;
    post(groupsInRoundURL(), body, ModelClass::of<OVRplMatchGroupInRoundModelRsp>(), std::move(success),
         std::move(failure));
}

void OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(std::int64_t gameId, std::int64_t roundId,
                                                                  Success success, Failure failure) {
    Value body = Value::object();
    // The round is asked for within its league, so both ids go in one body.
    body["game_id"] = gameId;
    body["round_id"] = roundId;
    post(matchListInGameRoundURL(), body, ModelClass::of<OVRplMatchGroupInGameRoundModelRsp>(), std::move(success),
         std::move(failure));
}
