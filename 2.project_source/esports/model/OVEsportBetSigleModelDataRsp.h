#pragma once
// The "data" of OVEsportBetSigleModelRsp: one bet.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;

class OVEsportBetSigleModelDataRsp : public NSObject {
public:
    Ref<OVEsportBetModel> bet;

    static const ModelMapping<OVEsportBetSigleModelDataRsp>& mapping();
};
