/*
 * Maps a bet with its profit; a profit sent as null reads as 0, the same as a bet that broke even.
 */
#include "esports/model/OVEsportMyBetModelDataRsp.h"

#include "esports/model/OVEsportBetModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetModelDataRsp>& OVEsportMyBetModelDataRsp::mapping() {
    using M = OVEsportMyBetModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("bet", &M::bet)
                                  .field("profit", &M::profit, NullMapping::AsZero);
    return table;
}
