/*
 * Maps the "places" list, the key that the query of OVEsportNetBarModel asks for.
 */
#include "esports/model/OVEsportNetBarDataRsp.h"

#include "esports/model/OVEsportNetBarModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportNetBarDataRsp>& OVEsportNetBarDataRsp::mapping() {
    using M = OVEsportNetBarDataRsp;
    static const auto table = ModelMapping<M>().field("places", &M::places);
    return table;
}
