#pragma once
// The "data" of OVEsportBetMatchModelRsp: one match with its bets.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;

class OVEsportBetMatchModelDataRsp : public NSObject {
public:
    Ref<OVEsportMatchModel> match;

    static const ModelMapping<OVEsportBetMatchModelDataRsp>& mapping();
};
