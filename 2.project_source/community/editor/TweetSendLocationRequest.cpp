/*
 * Builds the signed parameters of a provider place search from the request's current fields, with
 * the key read from the settings at construction.
 */
#include "community/editor/TweetSendLocationRequest.h"

#include "community/editor/CodingQueryStringPair.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"

TweetSendLocationRequest::TweetSendLocationRequest() : ak(DeploymentSettings::shared().string("mapWebApiKey")) {}

Value TweetSendLocationRequest::toParams() const {
    // Here "location" is latitude first, as in "39.900000,116.400000", the reverse of the order in
    // TweetSendCreateLocation's search.
    Value params{{"ak", ak},
                 {"location", lat.value_or("") + "," + lng.value_or("")},
                 {"output", output},
                 {"page_num", page_num},
                 {"page_size", page_size},
                 {"query", query},
                 {"radius", radius},
                 {"scope", scope}};
    // Signed last, since the signature covers the parameters above.
    params["sn"] = CodingQueryStringPair::buildLocationSign(kPath, params);
    return params;
}
