#include "community/neighbours/OVMatchApiClient.h"

#include <cstdio>

#include "6_util/OVDES3Util.h"
#include "community/neighbours/OVMatchAppMenuItemRspModel.h"
#include "community/neighbours/OVEsportUserModel.h"
#include "core/Value.h"
#include "foundation/NSDate.h"
#include "foundation/StringFormat.h"
#include "session/OVAppConstant.h"

std::string OVMatchApiClient::tokenPlainText(std::int64_t uid) {
    std::string id = std::to_string(uid);
    if (id.size() > 10) id.resize(10);
    while (id.size() < 10) id += '_';
    return id + std::to_string(static_cast<std::int64_t>(NSDate::now().timeIntervalSince1970()));
}

std::string OVMatchApiClient::getTokenForEsportWithUid(std::int64_t uid) {
    return OVDES3Util::encrypt(tokenPlainText(uid)).value_or("");
}

std::string OVMatchApiClient::graphQLString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string OVMatchApiClient::esportLoginQuery(const std::string& sid, const std::string& username,
                                               const std::string& avatar, const std::string& token, double latitude,
                                               double longitude) {
    return "mutation betOrder { res: userLogin(sid: " + graphQLString(sid) + ", username: " +
           graphQLString(username) + ", avatar: " + graphQLString(avatar) + ", token: " + graphQLString(token) +
           ", latitude: " + Value(latitude).dump() + ", longitude: " + Value(longitude).dump() +
           ") { msg status earning account } }";
}

void OVMatchApiClient::doEsportLoginWithSid(const std::string& sid, const std::string& username,
                                            const std::string& avatar, std::int64_t, const std::string& token,
                                            Success success, Failure failure) {
    // The device location is not known here: the coordinates go out as 0.
    post(kEsportApiUrl(), Value{{"query", esportLoginQuery(sid, username, avatar, token, 0, 0)}}, ModelClass(),
         std::move(success), std::move(failure));
}

void OVMatchApiClient::queryHomeNavigationMenu(Success success, Failure failure) {
    post(kEsportApiUrl(), Value{{"query", kAppMenuItemsQuery}}, ModelClass::of<OVMatchAppMenuItemRspModel>(),
         std::move(success), std::move(failure));
}

void OVMatchApiClient::queryEsportUserInfoWithToken(const std::string& token, std::int64_t uid, Success success,
                                                    Failure failure) {
    const std::string query = "query { user(token: " + graphQLString(token) + ", uid: " + std::to_string(uid) +
                              ") { uid username } }";
    post(kEsportApiUrl(), Value{{"query", query}}, ModelClass::of<OVEsportUserModelRsp>(), std::move(success),
         std::move(failure));
}

std::string OVMatchApiClient::professionalMatchQuery(const std::string& gameId) {
    return "query { game(id: " + graphQLString(gameId) + ") { id name logo status } }";
}

void OVMatchApiClient::queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId, Success success,
                                                                  Failure failure) {
    post(kEsportApiUrl(), Value{{"query", professionalMatchQuery(gameId)}}, ModelClass(), std::move(success),
         std::move(failure));
}

std::string OVMatchApiClient::placeQuery(double longitude, double latitude) {
    return format("{places(X:%f,Y:%f) {name,longitude,latitude}}", longitude, latitude);
}

void OVMatchApiClient::queryPlaceWithLongitude(double longitude, double latitude, Success success, Failure failure) {
    post(kEsportApiUrl(), Value{{"query", placeQuery(longitude, latitude)}}, ModelClass(), std::move(success),
         std::move(failure));
}
