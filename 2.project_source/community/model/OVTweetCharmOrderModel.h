/*
 * Plain row data filled through the mapping table; the numbers start at 0 and the texts empty.
 */
#pragma once
// A row of a charm ranking.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetCharmOrderModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::int64_t no = 0;
    std::string nickname;
    std::string avatar;
    std::int64_t charm = 0;

    static const ModelMapping<OVTweetCharmOrderModel>& mapping();
};
