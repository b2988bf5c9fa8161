/*
 * Maps the "bets" root field to a list, with the DropBadElements policy instead of the default
 * handling.
 */
#include "esports/model/OVEsportBetModelDataRsp.h"

#include "esports/model/OVEsportBetModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetModelDataRsp>& OVEsportBetModelDataRsp::mapping() {
    using M = OVEsportBetModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("bets", &M::bets, NullMapping::DropBadElements);
    return table;
}
