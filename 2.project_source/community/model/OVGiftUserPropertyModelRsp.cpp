/*
 * Builds on the base reply's table and adds "data" as one balance object, not a list.
 */
#include "community/model/OVGiftUserPropertyModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGiftUserPropertyModelRsp>& OVGiftUserPropertyModelRsp::mapping() {
    using M = OVGiftUserPropertyModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
