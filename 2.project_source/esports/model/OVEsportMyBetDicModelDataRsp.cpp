/*
 * Maps the "counting" list to the player's bets, leaving out bad entries so that the good ones
 * still arrive.
 */
#include "esports/model/OVEsportMyBetDicModelDataRsp.h"

#include "esports/model/OVEsportMyBetModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetDicModelDataRsp>& OVEsportMyBetDicModelDataRsp::mapping() {
    using M = OVEsportMyBetDicModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("counting", &M::bets, NullMapping::DropBadElements);
    return table;
}
