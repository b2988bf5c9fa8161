/*
 * Reuses the base reply table for code and msg, and binds "data" to the list of boards.
 */
#include "community/model/OVPostMainModuleModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostMainModuleModelRsp>& OVPostMainModuleModelRsp::mapping() {
    using M = OVPostMainModuleModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
