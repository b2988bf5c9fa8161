#pragma once
// One bet of the player's guessing account, with the profit on it.
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;

class OVEsportMyBetModelDataRsp : public NSObject {
public:
    Ref<OVEsportBetModel> bet;
    std::int64_t profit = 0;  // as the server computes it

    static const ModelMapping<OVEsportMyBetModelDataRsp>& mapping();
};
