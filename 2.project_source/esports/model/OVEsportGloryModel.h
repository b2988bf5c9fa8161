#pragma once
// One honour of a team as team lists show it.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGloryModel : public NSObject {
public:
    std::int64_t dateTime = 0;  // Unix seconds
    std::string title;
    std::string rank;

    static const ModelMapping<OVEsportGloryModel>& mapping();
};
