#pragma once
// The one client of the esports server: class methods only, no state. The
// sign-in, account and configuration operations and the token are here; each
// family of operations is a base struct of its own (one line each below).
// Every operation goes through the frame (OVEsportGraphQL).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVEsportToken.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/api/OVMatchClanApi.h"
#include "esports/api/OVMatchCommentApi.h"
#include "esports/api/OVMatchCorpsApi.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/api/OVMatchJoinedApi.h"
#include "esports/api/OVMatchLeagueApi.h"
#include "esports/api/OVMatchPlaceApi.h"
#include "esports/api/OVMatchUserApi.h"
#include "network/OVBaseApiClient.h"

class OVMatchApiClient : public OVBaseApiClient,
                         public OVMatchUserApi,
                         public OVMatchLeagueApi,
                         public OVMatchAmateurApi,
                         public OVMatchGuessApi,
                         public OVMatchCommentApi,
                         public OVMatchClanApi,
                         public OVMatchCorpsApi,
                         public OVMatchPlaceApi,
                         public OVMatchJoinedApi {
public:
    using Success = OVEsportGraphQL::Success;
    using Failure = OVEsportGraphQL::Failure;
    using PlainFailure = OVEsportGraphQL::PlainFailure;

    // --- the token ---
    // The token the esports server issued to the signed-in player, when `uid`
    // is that player's; "" otherwise (OVEsportToken).
    static std::string getTokenForEsportWithUid(std::int64_t uid);
    static OVEsportTokenInfo getTokenInfoForEsportWithUid(std::int64_t uid);

    // --- the two generic mutation helpers ---
    static void normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                             const std::string& successKey,
                                             OVEsportGraphQL::StatusMessageSuccess success, PlainFailure failure);
    static void normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                             const std::string& successKey, const std::string& infoKey,
                                             OVEsportGraphQL::MessageStatusSuccess success, PlainFailure failure);

    // --- sign-in, account and configuration ---
    // The sign-in mutation with the community session id and the last
    // location fix (0, 0 without one); neither the uid nor a token is sent:
    // the server asks the community server whose session it is. Raw reply;
    // data.res.status 0 with the server's token in data.res.token.
    static void doEsportLoginWithSid(const std::string& sid, const std::string& username, const std::string& avatar,
                                     std::int64_t uid, Success success, Failure failure);
    static void doEsportLoginWithSuccess(Success success, Failure failure);
    // A sign-in reply signs in when data.res.status is the number 0.
    static bool loginAcceptedFromReply(const Value& reply);
    // A sign-in reply refuses when data.res.status is a whole number other
    // than 0; one without a whole numeric status (text, a fraction) neither
    // signs in nor refuses.
    static bool loginRefusedInReply(const Value& reply);
    // The token of an accepted sign-in reply; none without a non-empty text.
    static std::optional<std::string> tokenFromLoginReply(const Value& reply);
    static std::string esportLoginQuery(const std::string& sid, const std::string& username,
                                        const std::string& avatar, double latitude, double longitude);
    // The reply maps onto OVEsportUserModelRsp.
    static void queryEsportAccountInfoWithToken(const std::string& token, Success success, Failure failure);
    static void queryEsportAccountInfoWithSuccess(Success success, Failure failure);
    static std::string accountInfoQuery(const std::string& token);
    // Raw reply: data.attendActivity.status and .msg.
    static void esportFirstVisitActivityWithToken(const std::string& token, std::int64_t activityType,
                                                  Success success, Failure failure);
    static void esportFirstVisitActivityWithSuccess(Success success, Failure failure);
    static std::string firstVisitActivityQuery(const std::string& token, std::int64_t activityType);
    // success(store open): the first "money_store_is_open" entry whose value
    // is "1" opens it; failure() only for HTTP failures.
    static void queryConfiguresForJudgeIfNeedShowStoreWithsuccess(std::function<void(bool open)> success,
                                                                  PlainFailure failure);
    static constexpr const char* kConfiguresQuery = "{ configures{ key, value, description } }";
    static bool storeOpenFromReply(const Value& reply);
    // The reply maps onto OVMatchAppMenuItemRspModel.
    static constexpr const char* kAppMenuItemsQuery = "{appMenuItems{name,image{url,size,width,height},url}}";
    static void queryHomeNavigationMenuSuccess(Success success, Failure failure);
    // Raw reply: data.liveUrl.status (0 = found) and data.liveUrl.url.
    static void queryForLiveUrlOfM3U8WithAbandonedUrl(const std::string& url, Success success, Failure failure);
    static std::string liveUrlQuery(const std::string& url);
    // Raw reply: data.places[] of {name, longitude, latitude}.
    static void queryPlaceWithLongitude(double longitude, double latitude, Success success, Failure failure);
    static std::string placeQuery(double longitude, double latitude);
};
