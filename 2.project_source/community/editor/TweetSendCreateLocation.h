#pragma once
// The map provider's table of user-made places: a search around a position
// (toSearchParams) and the creation of one place (toCreateParams).
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class TweetSendCreateLocation : public NSObject {
public:
    static constexpr const char* kSearchPath = "/geosearch/v3/nearby";
    static constexpr const char* kCreatePath = "/geodata/v3/poi/create";

    // Takes the signed-in user's id and the provider key of the deployment.
    TweetSendCreateLocation();

    std::optional<std::string> title;
    std::optional<std::string> address;
    std::optional<std::string> latitude;  // BD-09, six decimals
    std::optional<std::string> longitude;
    std::string coord_type = "3";
    std::string geotable_id;
    std::string ak;
    // Rewritten by every search to the signed-in user's places.
    std::string filter;
    std::string query;
    std::int64_t radius = 2000;
    std::int64_t page_size = 20;
    std::int64_t page_index = 0;
    std::int64_t user_id = 0;

    // Sets `filter` to "user_id:[id]"; "location" is longitude first.
    Value toSearchParams();
    // The nine values of a new place and "sn"; nullopt while the title,
    // address or position is not set, so no half-filled place is sent.
    std::optional<Value> toCreateParams() const;
};
