/*
 * Maps the reply's "data" key to the typed field, on top of the keys taken over from the base
 * mapping.
 */
#include "esports/model/OVEsportNetBarRsp.h"

#include "esports/model/OVEsportNetBarDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportNetBarRsp>& OVEsportNetBarRsp::mapping() {
    using M = OVEsportNetBarRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
