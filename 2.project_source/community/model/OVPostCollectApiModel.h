#pragma once
// Reply of collecting and of the moderation actions ("7-1", "7-2", "6-1", "6-2",
// "6-3", "6-5"); "data" (the new "favid" and experience figures of "7-1") is
// left as received.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostCollectApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    Value data;

    static const ModelMapping<OVPostCollectApiModel>& mapping();
};
