/*
 * Maps the schedule reply by inheriting the base table and binding "data" again, this time to
 * typed matches.
 */
#include "community/model/OVMatchModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchModelRsp>& OVMatchModelRsp::mapping() {
    using M = OVMatchModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVPostBaseModel::mapping()).field("data", &M::data);
    return table;
}
