/*
 * Takes code and msg from the base reply table and binds "data" to the list of today's matches.
 */
#include "community/model/OVMatchTodayModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchTodayModelRsp>& OVMatchTodayModelRsp::mapping() {
    using M = OVMatchTodayModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
