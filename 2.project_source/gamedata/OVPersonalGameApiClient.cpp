/*
 * Turns a role and area, or league ids, into one HTTP request and hands the mapped reply to the
 * caller's success block. A record query passes through personalGameRecordQuery, which finds the
 * area's URL and checks the role, and then personalGameSend, which checks the address, wraps the
 * success block in a size check and calls OVBaseApiClient. League queries have no role or area,
 * take their base from the settings and enter at personalGameSend directly. setAjaxWithBlock
 * stands apart: it sets up and queues an operation of its own.
 */
#include "gamedata/OVPersonalGameApiClient.h"

#include <limits>
#include <utility>

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "gamedata/OVClansRankModelRsp.h"
#include "gamedata/OVDataInGameRsp.h"
#include "gamedata/OVGainsProfileRsp.h"
#include "gamedata/OVHeroSkinQueryRsp.h"
#include "gamedata/OVHistoryGainsRsp.h"
#include "gamedata/OVMyHeroQueryRsp.h"
#include "gamedata/OVNormalUseHeroRsp.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVRPGDataRsp.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"
#include "gamedata/OVRplMatchListModelRsp.h"
#include "gamedata/OVServerInfoConstant.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "network/http/TransportPolicy.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"

namespace {

using Client = OVPersonalGameApiClient;

// Reports a query that was refused before sending. The operation handed to the failure block is
// null because no request exists, so such a block must test it before use. Without a failure block
// the refusal goes unreported.
void personalGameFailNow(const Client::Failure& failure, long code, std::string message) {
    if (!failure) return;
    auto error = NSError::make(Client::kErrorDomain, code, std::move(message));
    // Queued rather than called directly, so the failure block never runs inside the query call
    // itself. Both values are captured by copy because the block outlives this function.
    DispatchQueue::main()->async([failure, error] { failure(nullptr, error); });
}

// Sends through the shared client once the URL is known to be safe; an answer
// over the size cap becomes a failure.
void personalGameSend(bool isGet, const std::string& url, const Value& body, ModelClass cls,
                      Client::Success success, Client::Failure failure) {
    // Record queries have already ruled out an empty URL. This catches a league URL that came back
    // empty because its setting is missing, and reports it with the same code as an unknown area.
    if (url.empty()) return personalGameFailNow(failure, Client::kErrorUnknownArea, "No server for this area.");
    // Must stay ahead of get and post, so that no body goes out to a refused address.
    if (!TransportPolicy::isTlsOrLoopback(url)) {
        return personalGameFailNow(failure, Client::kErrorInsecureBase, "The server address is not secure.");
    }
    // success is moved into the wrapper, but failure is copied: it is needed here for an oversized
    // answer and again below, where it is passed on for the request's own errors.
    auto checked = [success = std::move(success), failure](const Ref<HTTPRequestOperation>& op,
                                                           const Ref<NSObject>& reply) {
        // The limit is 4 * 1024 * 1024 = 4194304 bytes; an answer of exactly that size passes and
        // one byte more fails. op is tested first because its data cannot be read through a null
        // reference.
        if (op && op->responseData().size() > Client::kMaxAnswerBytes) {
            if (failure) {
                failure(op, NSError::make(Client::kErrorDomain, Client::kErrorTooLarge, "The answer is too large."));
            }
            // Leaves even when there is no failure block, so an oversized answer never reaches
            // success as well.
            return;
        }
        if (success) success(op, reply);
    };
    // Only the year ranking passes true; the other callers of this function post.
    if (isGet) {
        OVBaseApiClient::get(url, body, cls, std::move(checked), std::move(failure));
    } else {
        OVBaseApiClient::post(url, body, cls, std::move(checked), std::move(failure));
    }
}

// An area without a server gives an empty string instead of a bare path, and the callers test for
// that. No slash is inserted, so the base itself has to end in one, unlike in
// personalGameLeagueURL.
std::string personalGameRecordURL(std::int64_t areaId, const char* path) {
    const std::string base = Client::currentServerForArea(areaId);
    return base.empty() ? std::string() : base + path;
}

// A role id from the role lists is positive; the largest value stands for
// "no role in this area".
bool personalGameRoleIsReal(std::int64_t roleId) {
    // So 1 passes, while 0, -5 and 9223372036854775807 are refused.
    return roleId > 0 && roleId != std::numeric_limits<std::int64_t>::max();
}

void personalGameRecordQuery(std::int64_t roleId, std::int64_t areaId, const char* path, Value body, ModelClass cls,
                             Client::Success success, Client::Failure failure) {
    const std::string url = personalGameRecordURL(areaId, path);
    // personalGameSend makes the same test, but doing it here first settles the order: with both a
    // bad area and a bad role, the caller gets kErrorUnknownArea.
    if (url.empty()) return personalGameFailNow(failure, Client::kErrorUnknownArea, "No server for this area.");
    // Without this test the placeholder for a missing role would be posted as if it were a real
    // id.
    if (!personalGameRoleIsReal(roleId)) {
        return personalGameFailNow(failure, Client::kErrorNoRole, "No game role in this area.");
    }
    personalGameSend(false, url, body, cls, std::move(success), std::move(failure));
}

// Accepts the setting with or without its final slash: "league" and "league/" both give
// "league/query/queryGameList".
std::string personalGameLeagueURL(const char* path) {
    std::string base = DeploymentSettings::shared().string("kLeagueQueryBaseUrl");
    // Must come before back(), which is undefined on an empty string. The empty result later makes
    // personalGameSend refuse the query.
    if (base.empty()) return {};
    if (base.back() != '/') base += '/';
    return base + path;
}

// These paths have no leading slash, since the area's base brings it. The URL methods and the
// queries share the constants, so QueryHistoryUrl returns the very address that
// queryHistoryWithOpenId posts to.
constexpr const char* kPathProfile = "query/queryProfile/";
constexpr const char* kPathGroup = "query/queryGroup/";
constexpr const char* kPathLegion = "query/queryLegion/";
constexpr const char* kPathHeroList = "query/queryHeroList/";
constexpr const char* kPathHeroSkin = "query/queryHeroSkin/";
constexpr const char* kPathHistory = "query/queryHistory/";
constexpr const char* kPathUsedMost = "query/queryUsedMostHeroList/";
constexpr const char* kPathGameStat = "query/queryGameStatData/";
constexpr const char* kPathProfileAndHistory = "query/queryProfileAndHistory/";
constexpr const char* kPathDataInGameMode = "query/queryDataInGameMode/";
constexpr const char* kPathRPGData = "query/queryRPGData/";

}  // namespace

// The record URLs all get their base here. The table is asked on each call and nothing is cached
// in this class.
std::string OVPersonalGameApiClient::currentServerForArea(std::int64_t areaId) {
    return OVServerInfoConstant::sharedInstance()->getserverUrlWithAreaId(areaId);
}

// Role 42 becomes {"userId": "42"}, as text and not as a number. The id is not checked here;
// personalGameRecordQuery does that before sending.
Value OVPersonalGameApiClient::personalParamsUserId(std::int64_t roleId) {
    Value body = Value::object();
    body["userId"] = std::to_string(roleId);
    return body;
}

// The URL methods look only at the area. They send nothing, and an address they return has not yet
// passed the transport check in personalGameSend.
std::string OVPersonalGameApiClient::QueryProfileUrl(std::int64_t a) { return personalGameRecordURL(a, kPathProfile); }
std::string OVPersonalGameApiClient::QueryGroupeUrl(std::int64_t a) { return personalGameRecordURL(a, kPathGroup); }
std::string OVPersonalGameApiClient::QuerylegionUrl(std::int64_t a) { return personalGameRecordURL(a, kPathLegion); }
std::string OVPersonalGameApiClient::QueryHeroListUrl(std::int64_t a) {
    return personalGameRecordURL(a, kPathHeroList);
}
std::string OVPersonalGameApiClient::QueryHeroSkinUrl(std::int64_t a) {
    return personalGameRecordURL(a, kPathHeroSkin);
}
std::string OVPersonalGameApiClient::QueryHistoryUrl(std::int64_t a) { return personalGameRecordURL(a, kPathHistory); }
std::string OVPersonalGameApiClient::QueryUsedMostHeroListUrl(std::int64_t a) {
    return personalGameRecordURL(a, kPathUsedMost);
}
// Returns an address like its neighbours, although its name lacks the Url;
// queryGameStatDataWithOpenId does the sending.
std::string OVPersonalGameApiClient::QueryGameStatData(std::int64_t a) {
    return personalGameRecordURL(a, kPathGameStat);
}
std::string OVPersonalGameApiClient::QueryProfileAndHistoryUrl(std::int64_t a) {
    return personalGameRecordURL(a, kPathProfileAndHistory);
}
std::string OVPersonalGameApiClient::QueryDataInGameModeUrl(std::int64_t a) {
    return personalGameRecordURL(a, kPathDataInGameMode);
}
std::string OVPersonalGameApiClient::QueryRPGDataUrl(std::int64_t a) { return personalGameRecordURL(a, kPathRPGData); }

// Shows the pattern of the record queries: a path, a body with the role id and the class the reply
// is mapped into. The area only selects the server and is not part of the body.
void OVPersonalGameApiClient::queryProfileWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                     Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathProfile, personalParamsUserId(roleId),
                            ModelClass::of<OVGainsProfileRsp>(), std::move(success), std::move(failure));
}

// With an empty ModelClass there is no answer class to map into, so the caller picks the values
// out of the JSON itself. The legion query works the same way.
void OVPersonalGameApiClient::queryGroupWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                   Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathGroup, personalParamsUserId(roleId), ModelClass(), std::move(success),
                            std::move(failure));
}

void OVPersonalGameApiClient::queryLegionWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                    Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathLegion, personalParamsUserId(roleId), ModelClass(),
                            std::move(success), std::move(failure));
}

// The codes arrive as one Value whose items may be numbers or texts, so callers must handle both
// forms. This also holds for the skin query.
void OVPersonalGameApiClient::queryHeroListWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                      Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathHeroList, personalParamsUserId(roleId),
                            ModelClass::of<OVMyHeroQueryRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryHeroSkinWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                      Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathHeroSkin, personalParamsUserId(roleId),
                            ModelClass::of<OVHeroSkinQueryRsp>(), std::move(success), std::move(failure));
}

// The list has already been through the cap in OVHistoryGainsRsp, so its length must not be taken
// as the role's total number of games.
void OVPersonalGameApiClient::queryHistoryWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                     Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathHistory, personalParamsUserId(roleId),
                            ModelClass::of<OVHistoryGainsRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryUsedMostHeroListWithOpenId(std::int64_t roleId, std::int64_t areaId,
                                                              Success success, Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathUsedMost, personalParamsUserId(roleId),
                            ModelClass::of<OVNormalUseHeroRsp>(), std::move(success), std::move(failure));
}

// Shares its answer class with queryProfileWithOpenId and differs in the path, so a change to
// OVGainsProfileRsp affects both queries.
void OVPersonalGameApiClient::queryGameStatDataWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                          Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathGameStat, personalParamsUserId(roleId),
                            ModelClass::of<OVGainsProfileRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryProfileAndHistoryWithOpenId(std::int64_t roleId, std::int64_t areaId,
                                                               Success success, Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathProfileAndHistory, personalParamsUserId(roleId),
                            ModelClass::of<OVProfileAndHistoryRsp>(), std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryDataInGameModeWithOpenId(std::int64_t roleId, std::int64_t areaId,
                                                            std::int64_t gameMode, Success success,
                                                            Failure failure) {
    Value body = personalParamsUserId(roleId);
    // Unlike the role id, the mode goes out as a number: role 42 in mode 3 posts {"userId": "42",
    // "gameMode": 3}.
    body["gameMode"] = gameMode;
    personalGameRecordQuery(roleId, areaId, kPathDataInGameMode, std::move(body), ModelClass::of<OVDataInGameRsp>(),
                            std::move(success), std::move(failure));
}

// Sends the query in spite of the Url in its name; QueryRPGDataUrl is the one that just returns
// the address.
void OVPersonalGameApiClient::queryRPGDataUrlWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                        Failure failure) {
    personalGameRecordQuery(roleId, areaId, kPathRPGData, personalParamsUserId(roleId), ModelClass::of<OVRPGDataRsp>(),
                            std::move(success), std::move(failure));
}

// The league URLs are empty while kLeagueQueryBaseUrl is not set, and the matching query then
// fails with kErrorUnknownArea although no area is involved.
std::string OVPersonalGameApiClient::quarterRankURL() { return personalGameLeagueURL("query/queryClansQuarterRank"); }
std::string OVPersonalGameApiClient::yearRankURL() { return personalGameLeagueURL("query/queryClansYearRank"); }
std::string OVPersonalGameApiClient::gameListURL() { return personalGameLeagueURL("query/queryGameList"); }
std::string OVPersonalGameApiClient::groupsInRoundURL() { return personalGameLeagueURL("query/queryGroupsInRound"); }
std::string OVPersonalGameApiClient::matchListInGameRoundURL() {
    return personalGameLeagueURL("query/queryMatchListInGameRound");
}

// There is nothing to select by, so an empty object is passed as the body.
void OVPersonalGameApiClient::queryGameListSuccess(Success success, Failure failure) {
    personalGameSend(false, gameListURL(), Value::object(), ModelClass::of<OVRplMatchListModelRsp>(),
                     std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryGroupsInRoundWithGameId(std::int64_t gameId, Success success, Failure failure) {
    Value body = Value::object();
    // The league ids are sent as JSON numbers, not as text like userId, and are passed on without
    // a range check.
    body["game_id"] = gameId;
    personalGameSend(false, groupsInRoundURL(), body, ModelClass::of<OVRplMatchGroupInRoundModelRsp>(),
                     std::move(success), std::move(failure));
}

// A round is named by both ids together: game 7 and round 2 post {"game_id": 7, "round_id": 2}.
void OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(std::int64_t gameId, std::int64_t roundId,
                                                                  Success success, Failure failure) {
    Value body = Value::object();
    body["game_id"] = gameId;
    body["round_id"] = roundId;
    personalGameSend(false, matchListInGameRoundURL(), body, ModelClass::of<OVRplMatchGroupInGameRoundModelRsp>(),
                     std::move(success), std::move(failure));
}

void OVPersonalGameApiClient::queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success,
                                                              Failure failure) {
    Value body = Value::object();
    // The key is plain "id" here, not "game_id" as in the queries above.
    body["id"] = matchId;
    personalGameSend(false, quarterRankURL(), body, ModelClass::of<OVClansRankModelRsp>(), std::move(success),
                     std::move(failure));
}

// Maps into the same class as the quarter ranking, so one screen can read either reply, but goes
// out as a GET.
void OVPersonalGameApiClient::queryClanYearRankSuccess(Success success, Failure failure) {
    personalGameSend(true, yearRankURL(), Value::object(), ModelClass::of<OVClansRankModelRsp>(), std::move(success),
                     std::move(failure));
}

void OVPersonalGameApiClient::setAjaxWithBlock(std::function<void(const std::optional<std::string>& script)> block) {
    // Without a block nobody could receive the text, so no request is made.
    if (!block) return;
    auto operation = New<HTTPRequestOperation>(NSURLRequest(DeploymentSettings::shared().string("recordAjaxScriptUrl")));
    auto serializer = HTTPResponseSerializer::serializer();
    // With no list of accepted types, the answer is not turned down for the content type its
    // server declares.
    serializer->setAcceptableContentTypes(std::nullopt);
    operation->setResponseSerializer(serializer);
    // The block therefore runs off the main thread, and one that touches the interface has to
    // switch to the main queue itself.
    operation->setCompletionQueue(DispatchQueue::global());
    // Each handler keeps its own copy of the block, which must outlive this call. Passing nullopt
    // on failure lets the caller tell a failed fetch from an empty script.
    operation->setCompletionBlockWithSuccess(
        [block](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) { block(op->responseString()); },
        [block](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { block(std::nullopt); });
    // Comes last, because the serializer, queue and handlers must be in place before the operation
    // can start.
    HTTPOperationQueue::sharedQueue()->addOperation(operation);
}
