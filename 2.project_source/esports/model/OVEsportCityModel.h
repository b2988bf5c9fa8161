#pragma once
// A city of the esports server, where amateur matches take place.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportCityModel : public NSObject {
public:
    std::string cityId;
    std::string name;
    bool isHot = false;   // a popular city
    std::string quanPin;  // the name in full pinyin
    std::string jianPin;  // the pinyin initials

    static const ModelMapping<OVEsportCityModel>& mapping();
};
