/*
 * Describes one board by its id, texts and icon, with two integer flags that start at 0.
 */
#pragma once
// A board of the community tab ("21-1").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostMainModuleModel : public NSObject {
public:
    std::int64_t fid = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::int64_t showdigest = 0;
    std::int64_t isNew = 0;

    static const ModelMapping<OVPostMainModuleModel>& mapping();
};
