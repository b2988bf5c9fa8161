#pragma once
// The "data" of OVEsportMyBetModelRsp: the player's bets, under "counting".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMyBetModelDataRsp;

class OVEsportMyBetDicModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMyBetModelDataRsp>> bets;

    static const ModelMapping<OVEsportMyBetDicModelDataRsp>& mapping();
};
