/*
 * Maps the PVE answer's envelope: its numeric code and the body as a nested OVRPGDataModel.
 */
#include "gamedata/OVRPGDataRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRPGDataRsp>& OVRPGDataRsp::mapping() {
    using M = OVRPGDataRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .field("data", &M::data);
    return table;
}
