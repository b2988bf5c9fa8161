/*
 * Builds the sign-in, account, configuration and place requests, and reads the replies whose
 * meaning is decided here. Query builders are separate from the senders, so a text can be produced
 * without sending it. Signing in starts from the user of the installed session source, and the
 * login reply is then judged by one status reader shared by the accepted, refused and token
 * checks. Operations that need a token either take it as an argument or fetch the stored one first
 * and stop when there is none.
 */
#include "esports/api/OVMatchApiClient.h"


#include "6_util/OVLocateTool.h"
#include "device/location/CLLocation.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportSessionSource.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "esports/model/OVMatchAppMenuItemRspModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/IntegerPart.h"
#include "foundation/ValueAccess.h"

// --- the token ---

std::string OVMatchApiClient::getTokenForEsportWithUid(std::int64_t uid) { return OVEsportToken::forUid(uid); }

OVEsportTokenInfo OVMatchApiClient::getTokenInfoForEsportWithUid(std::int64_t uid) {
    return OVEsportToken::infoForUid(uid);
}

// --- helpers ---

void OVMatchApiClient::normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                                    const std::string& successKey,
                                                    OVEsportGraphQL::StatusMessageSuccess success,
                                                    PlainFailure failure) {
    OVEsportGraphQL::normalModifyRequstWithParams(params, urlstr, successKey, std::move(success), std::move(failure));
}

// Chosen over the other overload by the extra infoKey argument. The callback type differs too: its
// name puts the message before the status, so callbacks of the two overloads are not
// interchangeable.
void OVMatchApiClient::normalModifyRequstWithParams(const Value& params, const std::string& urlstr,
                                                    const std::string& successKey, const std::string& infoKey,
                                                    OVEsportGraphQL::MessageStatusSuccess success,
                                                    PlainFailure failure) {
    OVEsportGraphQL::normalModifyRequstWithParams(params, urlstr, successKey, infoKey, std::move(success),
                                                  std::move(failure));
}

// --- sign-in ---

std::string OVMatchApiClient::esportLoginQuery(const std::string& sid, const std::string& username,
                                               const std::string& avatar, double latitude, double longitude) {
    // The alias res decides where the answer sits in the reply, which is why the readers below
    // look under data.res and not data.userLogin. The fixed pieces contain no quotes around the
    // texts, so a new text argument must go through graphql::str as well.
    return "mutation betOrder {res: userLogin (sid:" + graphql::str(sid) + ",username:" + graphql::str(username) +
           ",avatar:" + graphql::str(avatar) + ",latitude:" + graphql::fixed6(latitude) +
           ",longitude:" + graphql::fixed6(longitude) + "){msg,status,earning,account,token }}";
}

// The uid parameter is left unnamed because it is not used. Passing a different uid changes
// nothing in the request.
void OVMatchApiClient::doEsportLoginWithSid(const std::string& sid, const std::string& username,
                                            const std::string& avatar, std::int64_t, Success success,
                                            Failure failure) {
    double latitude = 0;
    double longitude = 0;
    // Both coordinates are taken from the same fix, so the pair stays consistent. Without a fix
    // both keep their 0 and the sign-in still goes ahead.
    if (const auto& location = OVLocateTool::instance()->location()) {
        latitude = location->coordinate().latitude;
        longitude = location->coordinate().longitude;
    }
    OVEsportGraphQL::post(esportLoginQuery(sid, username, avatar, latitude, longitude), std::move(success),
                          std::move(failure));
}

void OVMatchApiClient::doEsportLoginWithSuccess(Success success, Failure failure) {
    const auto source = OVEsportSessionSource::current();
    const auto user = source ? source->esportSignedInUser() : std::nullopt;
    // Covers both a missing source and a source with nobody signed in. Either way there is no
    // session id to send, so failure is reported and no request is made.
    if (!user) {
        OVEsportGraphQL::failWithoutToken(failure);
        return;
    }
    doEsportLoginWithSid(user->sid, user->userName, user->photoUrl, user->uid, std::move(success),
                         std::move(failure));
}

namespace {

// Whether data.res.status is 0, when it is a whole number; none otherwise. A
// fraction is no status: read as a whole number, 0.5 would sign in.
std::optional<bool> esportLoginReplyStatusIsZero(const Value& reply) {
    if (!reply.is_object()) return std::nullopt;
    // The lookup result is tested for null before its type, so a reply lacking any part of the
    // path yields none, just like a status of the wrong type.
    const Value* status = objectAtKeyPath(reply, "data.res.status");
    if (!status || !status->is_number()) return std::nullopt;
    // Integers are compared directly, without a detour through double. A status of 0 gives true
    // and 3 gives false; 0.0 takes the path below and also gives true, while 0.5 gives none.
    if (status->is_number_integer()) return *status == 0;
    const auto whole = num::wholeNumberOf<std::int64_t>(status->get<double>());
    if (!whole) return std::nullopt;
    return *whole == 0;
}

}  // namespace

bool OVMatchApiClient::loginAcceptedFromReply(const Value& reply) {
    // Comparing the optional itself matters: an empty one equals neither true nor false. A reply
    // without a usable status is therefore false here and in loginRefusedInReply, so one being
    // false does not imply the other is true.
    return esportLoginReplyStatusIsZero(reply) == true;
}

bool OVMatchApiClient::loginRefusedInReply(const Value& reply) {
    return esportLoginReplyStatusIsZero(reply) == false;
}

std::optional<std::string> OVMatchApiClient::tokenFromLoginReply(const Value& reply) {
    // The status is checked before the token, so a token that comes with a refusal is ignored. An
    // accepted reply can still yield none when its token is absent, empty or not text; callers
    // must handle that case apart from a refusal.
    if (!loginAcceptedFromReply(reply)) return std::nullopt;
    const Value* token = objectAtKeyPath(reply, "data.res.token");
    if (!token || !token->is_string() || token->get_ref<const std::string&>().empty()) return std::nullopt;
    return token->get<std::string>();
}

// --- account ---

std::string OVMatchApiClient::accountInfoQuery(const std::string& token) {
    return "{user(token:" + graphql::str(token) + ") { name,token,account,earning,uid,rateOfReturn,soulGold,section}}";
}

void OVMatchApiClient::queryEsportAccountInfoWithToken(const std::string& token, Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVEsportUserModelRsp>(accountInfoQuery(token), std::move(success), std::move(failure));
}

void OVMatchApiClient::queryEsportAccountInfoWithSuccess(Success success, Failure failure) {
    std::string token;
    // The failure callback is passed without a move because it is needed again for the request
    // below. Moving it here would leave the later call without its callback.
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    queryEsportAccountInfoWithToken(token, std::move(success), std::move(failure));
}

// --- first visit ---

std::string OVMatchApiClient::firstVisitActivityQuery(const std::string& token, std::int64_t activityType) {
    return "mutation { attendActivity: attendActivity (type: " + graphql::integer(activityType) +
           ", token : " + graphql::str(token) + ") {status,msg,} }";
}

void OVMatchApiClient::esportFirstVisitActivityWithToken(const std::string& token, std::int64_t activityType,
                                                         Success success, Failure failure) {
    OVEsportGraphQL::post(firstVisitActivityQuery(token, activityType), std::move(success), std::move(failure));
}

void OVMatchApiClient::esportFirstVisitActivityWithSuccess(Success success, Failure failure) {
    std::string token;
    if (!OVEsportGraphQL::withStoredToken(token, failure)) return;
    // This shortcut fixes the activity type at 1; other types go through the overload that takes a
    // token.
    esportFirstVisitActivityWithToken(token, 1, std::move(success), std::move(failure));
}

// --- configuration, menu, live URL, places ---

bool OVMatchApiClient::storeOpenFromReply(const Value& reply) {
    // Each level is tested before it is entered, so a malformed reply reads as a closed store and
    // does not throw.
    if (!reply.is_object()) return false;
    const Value* data = objectForKey(reply, "data");
    const Value* configures = data && data->is_object() ? objectForKey(*data, "configures") : nullptr;
    if (!configures || !configures->is_array()) return false;
    for (const auto& entry : *configures) {
        if (!entry.is_object()) continue;
        const Value* key = objectForKey(entry, "key");
        const Value* value = objectForKey(entry, "value");
        // The value must be the text "1"; a number 1 does not match. The scan goes on after a
        // mismatch, so with "0" in one matching entry and "1" in a later one the store is open.
        if (key && key->is_string() && *key == "money_store_is_open" && value && value->is_string() && *value == "1") {
            return true;
        }
    }
    return false;
}

void OVMatchApiClient::queryConfiguresForJudgeIfNeedShowStoreWithsuccess(std::function<void(bool open)> success,
                                                                         PlainFailure failure) {
    OVEsportGraphQL::post(
        kConfiguresQuery,
        [success](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            // A reply that is not a ValueObject arrives as success(false), not as a failure, so
            // callers cannot tell it from a store that is closed.
            if (success) success(raw && storeOpenFromReply(raw->value));
        },
        [failure](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            if (failure) failure();
        });
}

void OVMatchApiClient::queryHomeNavigationMenuSuccess(Success success, Failure failure) {
    OVEsportGraphQL::postMapped<OVMatchAppMenuItemRspModel>(kAppMenuItemsQuery, std::move(success),
                                                            std::move(failure));
}

std::string OVMatchApiClient::liveUrlQuery(const std::string& url) {
    return "mutation{liveUrl:liveUrl(url:" + graphql::str(url) + ") {status,msg,url}}";
}

void OVMatchApiClient::queryForLiveUrlOfM3U8WithAbandonedUrl(const std::string& url, Success success,
                                                             Failure failure) {
    // A raw post: a reply carrying a refusal status still reaches success, so the caller has to
    // read the status before using the URL.
    OVEsportGraphQL::post(liveUrlQuery(url), std::move(success), std::move(failure));
}

std::string OVMatchApiClient::placeQuery(double longitude, double latitude) {
    // X is the longitude and Y the latitude, the opposite order to the parameters of
    // esportLoginQuery. All of them are doubles, so a mix-up would compile.
    return "{places(X:" + graphql::fixed6(longitude) + ",Y:" + graphql::fixed6(latitude) +
           ") {name,longitude,latitude}}";
}

void OVMatchApiClient::queryPlaceWithLongitude(double longitude, double latitude, Success success, Failure failure) {
    OVEsportGraphQL::post(placeQuery(longitude, latitude), std::move(success), std::move(failure));
}
