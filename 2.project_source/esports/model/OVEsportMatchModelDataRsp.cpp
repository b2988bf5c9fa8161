/*
 * Maps the "matches" list, the key that the list queries of OVEsportMatchModel ask for.
 */
#include "esports/model/OVEsportMatchModelDataRsp.h"

#include "esports/model/OVEsportMatchModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchModelDataRsp>& OVEsportMatchModelDataRsp::mapping() {
    using M = OVEsportMatchModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("matches", &M::matches);
    return table;
}
