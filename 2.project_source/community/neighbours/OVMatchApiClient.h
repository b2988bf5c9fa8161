#pragma once
// The esports server client, as far as the community sign-in uses it: the
// token, the GraphQL sign-in and the user query.
#include <cstdint>
#include <string>

#include "network/OVBaseApiClient.h"

class OVMatchApiClient : public OVBaseApiClient {
public:
    // The uid's decimal text cut or filled with "_" to 10 characters, then the
    // Unix time in whole seconds, encrypted; a new token per call.
    static std::string getTokenForEsportWithUid(std::int64_t uid);
    static std::string tokenPlainText(std::int64_t uid);

    // The "betOrder" mutation calling userLogin; the uid is not sent. Texts
    // are written as escaped GraphQL string literals. The reply is raw JSON.
    static void doEsportLoginWithSid(const std::string& sid, const std::string& username, const std::string& avatar,
                                     std::int64_t uid, const std::string& token, Success success, Failure failure);
    static std::string esportLoginQuery(const std::string& sid, const std::string& username,
                                        const std::string& avatar, const std::string& token, double latitude,
                                        double longitude);
    // The reply maps onto OVEsportUserModelRsp.
    static void queryEsportUserInfoWithToken(const std::string& token, std::int64_t uid, Success success,
                                             Failure failure);

    // The app menu entries of the news feed, without a user token; the reply
    // maps onto OVMatchAppMenuItemRspModel.
    static constexpr const char* kAppMenuItemsQuery = "{appMenuItems{name,image{url,size,width,height},url}}";
    static void queryHomeNavigationMenu(Success success, Failure failure);

    // The GraphQL query of one professional league; the raw reply holds the
    // league under "data.game".
    static void queryEsportProfessionalMatchDetalWithGameId(const std::string& gameId, Success success,
                                                           Failure failure);
    static std::string professionalMatchQuery(const std::string& gameId);

    // The places near a GCJ-02 position; the raw reply holds data.places[]
    // with "name", "latitude" and "longitude".
    static void queryPlaceWithLongitude(double longitude, double latitude, Success success, Failure failure);
    static std::string placeQuery(double longitude, double latitude);

    // A text as a GraphQL string literal, quotes included.
    static std::string graphQLString(const std::string& text);
};
