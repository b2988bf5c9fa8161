#pragma once
// The "data" of OVEsportProducetsModelRsp: the store's products.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProducetModel;

class OVEsportProducetsModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportProducetModel>> products;

    static const ModelMapping<OVEsportProducetsModelDataRsp>& mapping();
};
