#pragma once
// One of a role's most-used heroes in a mode. `total` is set by the page that
// shows the share (the mode's games), never by the answer.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDataInGameUsedMostHerosModel : public NSObject {
public:
    std::int64_t heroType = 0;
    std::int64_t amount = 0;
    std::int64_t wins = 0;
    std::int64_t kHA = 0;
    std::int64_t sAA = 0;
    std::int64_t total = 0;  // not mapped

    static const ModelMapping<OVDataInGameUsedMostHerosModel>& mapping();
};
