/*
 * Maps the "match" root field to a typed match object, using one table shared by every caller of
 * mapping().
 */
#include "esports/model/OVEsportBetMatchModelDataRsp.h"

#include "esports/model/OVEsportMatchModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetMatchModelDataRsp>& OVEsportBetMatchModelDataRsp::mapping() {
    using M = OVEsportBetMatchModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("match", &M::match);
    return table;
}
