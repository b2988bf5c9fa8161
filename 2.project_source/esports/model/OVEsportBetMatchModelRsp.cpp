/*
 * Combines the base envelope's mapping with a typed "data" entry, so one table fills both the
 * error code and the match payload.
 */
#include "esports/model/OVEsportBetMatchModelRsp.h"

#include "esports/model/OVEsportBetMatchModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetMatchModelRsp>& OVEsportBetMatchModelRsp::mapping() {
    using M = OVEsportBetMatchModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
