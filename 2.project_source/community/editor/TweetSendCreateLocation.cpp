/*
 * Builds the signed parameter sets for the table of user-made places: one for a nearby search, one
 * for creating a place. Both start from the key and user id taken at construction, and both add
 * "sn" last, because it is computed from the path and the other parameters.
 */
#include "community/editor/TweetSendCreateLocation.h"

#include "community/OVPostApiData.h"
#include "community/editor/CodingQueryStringPair.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"

TweetSendCreateLocation::TweetSendCreateLocation() : ak(DeploymentSettings::shared().string("mapWebApiKey")) {
    // With nobody signed in, user_id stays 0.
    if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) user_id = user->uid;
}

Value TweetSendCreateLocation::toSearchParams() {
    // User 42 gives "user_id:[42]". It is rebuilt here, so a filter set by a caller is
    // overwritten.
    filter = "user_id:[" + std::to_string(user_id) + "]";
    Value params{{"ak", ak},
                 {"coord_type", coord_type},
                 {"filter", filter},
                 {"geotable_id", geotable_id},
                 {"location", longitude.value_or("") + "," + latitude.value_or("")},
                 {"page_index", page_index},
                 {"page_size", page_size},
                 {"q", query},
                 {"radius", radius}};
    params["sn"] = CodingQueryStringPair::buildLocationSign(kSearchPath, params);
    return params;
}

std::optional<Value> TweetSendCreateLocation::toCreateParams() const {
    // An empty text still counts as set; just an unset optional stops the creation.
    if (!title || !address || !latitude || !longitude) return std::nullopt;
    Value params{{"address", *address},     {"ak", ak},           {"coord_type", coord_type},
                 {"geotable_id", geotable_id}, {"latitude", *latitude}, {"longitude", *longitude},
                 {"radius", radius},       {"title", *title},    {"user_id", user_id}};
    params["sn"] = CodingQueryStringPair::buildLocationSign(kCreatePath, params);
    return params;
}
