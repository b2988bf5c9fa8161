#pragma once
// One bet of the player's guessing history, with the player's orders on it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportOrderModel;

class OVEsportMyBetHistoryModelDataRsp : public NSObject {
public:
    Ref<OVEsportBetModel> bet;
    std::int64_t totalEarn = 0;  // final once the bet ended, an estimate before
    std::string createTime;
    std::int64_t totalCost = 0;
    std::vector<Ref<OVEsportOrderModel>> order;

    static const ModelMapping<OVEsportMyBetHistoryModelDataRsp>& mapping();
};
