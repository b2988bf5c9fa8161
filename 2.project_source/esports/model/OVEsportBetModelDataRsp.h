#pragma once
// The "data" of OVEsportBetModelRsp: a list of bets.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;

class OVEsportBetModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportBetModel>> bets;

    static const ModelMapping<OVEsportBetModelDataRsp>& mapping();
};
