/*
 * Takes code and msg from the base table and binds "data" to the list of recommended threads.
 */
#include "community/model/OVPostMainModuleRecommondModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostMainModuleRecommondModelRsp>& OVPostMainModuleRecommondModelRsp::mapping() {
    using M = OVPostMainModuleRecommondModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
