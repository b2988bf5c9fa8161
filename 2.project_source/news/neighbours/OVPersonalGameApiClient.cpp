#include "news/neighbours/OVPersonalGameApiClient.h"

#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVClansRankModelRsp.h"

namespace {
std::string leagueRankURL(const char* path) {
    std::string base = DeploymentSettings::shared().string("kLeagueQueryBaseUrl");
    if (!base.empty() && base.back() != '/') base += '/';
    return base + path;
}
}  // namespace

std::string OVPersonalGameApiClient::quarterRankURL() { return leagueRankURL("query/queryClansQuarterRank"); }
std::string OVPersonalGameApiClient::yearRankURL() { return leagueRankURL("query/queryClansYearRank"); }

void OVPersonalGameApiClient::queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success, Failure failure) {
    Value body = Value::object();
    body["id"] = matchId;
    post(quarterRankURL(), body, ModelClass::of<OVClansRankModelRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryClanYearRankSuccess(Success success, Failure failure) {
    get(yearRankURL(), Value::object(), ModelClass::of<OVClansRankModelRsp>(), std::move(success), std::move(failure));
}
