#pragma once
// The client of the game's record servers (one base per game area, from
// OVServerInfoConstant) and of the professional-league server (the setting
// "kLeagueQueryBaseUrl"). Record queries POST {"userId": role id as decimal
// text} (the per-mode query adds "gameMode" as a number) to the area's base
// followed by a path ending in "/"; league paths have no trailing slash. The
// servers publish records by design: no session, token or cookie is added.
//
// A query that cannot be sent safely fails at once without sending anything:
// an area not in the table, a role id that is not a positive number (no role
// in the area), or a base that is plain http to a host other than loopback.
// Answers must be 2xx JSON within kMaxAnswerBytes and map into the answer
// class; every outcome reaches exactly one callback, on the main queue.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "network/OVBaseApiClient.h"

class OVPersonalGameApiClient : public OVBaseApiClient {
public:
    static constexpr const char* kErrorDomain = "OVPersonalGameApiClientErrorDomain";
    enum ErrorCode : long {
        kErrorUnknownArea = 1,   // the area is not in the table, or its host has no setting
        kErrorNoRole = 2,        // no positive role id
        kErrorInsecureBase = 3,  // plain http to a host other than loopback
        kErrorTooLarge = 4,      // the answer is larger than kMaxAnswerBytes
    };
    static constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

    // The area's base ("" for an area not in the table).
    static std::string currentServerForArea(std::int64_t areaId);
    // {"userId": decimal text of the role id}.
    static Value personalParamsUserId(std::int64_t roleId);

    // Full record URLs of an area ("" for an area not in the table).
    static std::string QueryProfileUrl(std::int64_t areaId);
    static std::string QueryGroupeUrl(std::int64_t areaId);
    static std::string QuerylegionUrl(std::int64_t areaId);
    static std::string QueryHeroListUrl(std::int64_t areaId);
    static std::string QueryHeroSkinUrl(std::int64_t areaId);
    static std::string QueryHistoryUrl(std::int64_t areaId);
    static std::string QueryUsedMostHeroListUrl(std::int64_t areaId);
    static std::string QueryGameStatData(std::int64_t areaId);
    static std::string QueryProfileAndHistoryUrl(std::int64_t areaId);
    static std::string QueryDataInGameModeUrl(std::int64_t areaId);
    static std::string QueryRPGDataUrl(std::int64_t areaId);

    // Record queries; the reply class is named after each.
    static void queryProfileWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                       Failure failure);  // OVGainsProfileRsp
    static void queryGroupWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                     Failure failure);  // the parsed JSON (ValueObject)
    static void queryLegionWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                      Failure failure);  // the parsed JSON (ValueObject)
    static void queryHeroListWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                        Failure failure);  // OVMyHeroQueryRsp
    static void queryHeroSkinWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                        Failure failure);  // OVHeroSkinQueryRsp
    static void queryHistoryWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                       Failure failure);  // OVHistoryGainsRsp
    static void queryUsedMostHeroListWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                Failure failure);  // OVNormalUseHeroRsp
    static void queryGameStatDataWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                            Failure failure);  // OVGainsProfileRsp
    static void queryProfileAndHistoryWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                                 Failure failure);  // OVProfileAndHistoryRsp
    static void queryDataInGameModeWithOpenId(std::int64_t roleId, std::int64_t areaId, std::int64_t gameMode,
                                              Success success, Failure failure);  // OVDataInGameRsp
    static void queryRPGDataUrlWithOpenId(std::int64_t roleId, std::int64_t areaId, Success success,
                                          Failure failure);  // OVRPGDataRsp

    // League queries.
    static void queryGameListSuccess(Success success, Failure failure);  // POST, no body; OVRplMatchListModelRsp
    // POST {"game_id"}; OVRplMatchGroupInRoundModelRsp.
    static void queryGroupsInRoundWithGameId(std::int64_t gameId, Success success, Failure failure);
    // POST {"game_id", "round_id"}; OVRplMatchGroupInGameRoundModelRsp.
    static void queryMatchListInGameRoundWithGameId(std::int64_t gameId, std::int64_t roundId, Success success,
                                                    Failure failure);
    // POST {"id"}; OVClansRankModelRsp.
    static void queryClanQuarterRankWithMatchId(std::int64_t matchId, Success success, Failure failure);
    // GET, no parameters; OVClansRankModelRsp.
    static void queryClanYearRankSuccess(Success success, Failure failure);

    static std::string quarterRankURL();
    static std::string yearRankURL();
    static std::string gameListURL();
    static std::string groupsInRoundURL();
    static std::string matchListInGameRoundURL();

    // A plain GET of the deployment's "recordAjaxScriptUrl"; the block runs on
    // a global queue with the body as text, or none on a transport error.
    static void setAjaxWithBlock(std::function<void(const std::optional<std::string>& script)> block);
};
