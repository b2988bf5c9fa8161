/*
 * Plain catalogue data; charm and diamond_num are separate whole numbers, and neither is derived
 * from the other.
 */
#pragma once
// A gift of the catalogue ("7-2").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftModel : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::string icon;
    std::int64_t charm = 0;
    std::int64_t diamond_num = 0;
    std::string remark;

    static const ModelMapping<OVTweetGiftModel>& mapping();
};
