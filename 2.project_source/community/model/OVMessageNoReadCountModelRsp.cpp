/*
 * Maps the counter reply: code and msg come from the inherited table, while "data" is bound to one
 * counters object.
 */
#include "community/model/OVMessageNoReadCountModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMessageNoReadCountModelRsp>& OVMessageNoReadCountModelRsp::mapping() {
    using M = OVMessageNoReadCountModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::dataModel);
    return table;
}
