#pragma once
// One page of a news-search reply: the items and the total number of hits.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "news/OVInformationModel.h"

class OVInformationRsp : public NSObject {
public:
    std::string type;
    std::string site;
    std::string info;
    std::int64_t order = 0;
    std::string keyword;
    std::string cost;
    std::string relatedsearch;
    // Numeric text: the total number of items matching the query.
    std::string hits;
    std::string kdid;
    std::string flag;
    std::int64_t pn = 0;
    std::string conditionfield;
    std::string realtimeurl;
    std::string channel;
    // The items in server order; empty when the reply has none.
    std::vector<Ref<OVInformationModel>> indexdata;

    static const ModelMapping<OVInformationRsp>& mapping();
};
