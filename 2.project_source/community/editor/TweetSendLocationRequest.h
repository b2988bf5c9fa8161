#pragma once
// A place search of the map provider around a BD-09 position. The picker
// changes page, words and position in place; each toParams() signs afresh.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class TweetSendLocationRequest : public NSObject {
public:
    static constexpr const char* kPath = "/place/v2/search";

    TweetSendLocationRequest();

    std::string query = "$美食$休闲娱乐$宾馆$公司企业$旅游景点$道路$生活服务$医疗";
    std::optional<std::string> tag;  // not sent
    std::string output = "json";
    std::string scope = "1";
    std::optional<std::string> filter;  // not sent
    std::optional<std::string> lat;     // six decimals
    std::optional<std::string> lng;
    std::int64_t page_size = 20;
    std::int64_t page_num = 0;
    std::int64_t radius = 2000;
    // The provider key, from the deployment settings ("mapWebApiKey").
    std::string ak;

    // "ak", "location" (lat,lng), "output", "page_num", "page_size", "query",
    // "radius", "scope", then "sn".
    Value toParams() const;
};
