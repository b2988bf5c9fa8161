/*
 * Holds the decoded reply as a code, a text and a list of reply rows, each row decoded through its
 * own model's table.
 */
#pragma once
// Reply of the replies to the user's posts ("5-6").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMyCollectModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

// Plain data holder; a default-built object has code 0 and empty lists.
class OVPostMyCollectApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVPostMyCollectModel>> data;

    static const ModelMapping<OVPostMyCollectApiModel>& mapping();
};
