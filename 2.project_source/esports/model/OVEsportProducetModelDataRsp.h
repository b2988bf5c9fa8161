/*
 * Holds one product through a Ref, so a forward declaration is enough here and the .cpp includes
 * the full model.
 */
#pragma once
// The "data" of OVEsportProducetModelRsp: one product.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportProducetModel;

class OVEsportProducetModelDataRsp : public NSObject {
public:
    Ref<OVEsportProducetModel> product;

    static const ModelMapping<OVEsportProducetModelDataRsp>& mapping();
};
