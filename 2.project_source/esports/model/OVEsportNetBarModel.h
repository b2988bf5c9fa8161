#pragma once
// An internet bar (or another venue) that hosts amateur matches, and the text
// of the query for the bars near a position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel;
class OVEsportMatchDetailModel;

class OVEsportNetBarModel : public NSObject {
public:
    std::string netId;
    std::string name;
    Ref<OVEsportCityModel> city;
    std::string address;
    std::string phone;
    Value location;  // as received: element 0 the latitude, element 1 the longitude
    bool isInternetBar = false;
    std::int64_t level = 0;   // grade, see getLevelNameWithLevel
    std::int64_t minFee = 0;  // yuan per hour
    std::int64_t maxFee = 0;
    Value logo;  // the stored image's record as received; screens show "thumb_url"
    std::string service;
    std::vector<Ref<OVEsportMatchDetailModel>> unprofessionalGame;

    // 2 "连锁网咖", 1 "普通网咖", anything else "普通网吧".
    static std::string getLevelNameWithLevel(std::int64_t level);

    // The nearby-bars query: the city, the internet-bar flag, the position and
    // the range with six decimals, then the page.
    static std::string getQueryStringWithCityId(const std::string& cityId, bool isInternetBar, double latitude,
                                                double longitude, double range, std::int64_t offset,
                                                std::int64_t limit);

    static const ModelMapping<OVEsportNetBarModel>& mapping();
};
