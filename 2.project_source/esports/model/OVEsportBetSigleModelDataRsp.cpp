/*
 * Maps the singular "bet" root field to one bet object, where the list reply reads "bets" instead.
 */
#include "esports/model/OVEsportBetSigleModelDataRsp.h"

#include "esports/model/OVEsportBetModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetSigleModelDataRsp>& OVEsportBetSigleModelDataRsp::mapping() {
    using M = OVEsportBetSigleModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("bet", &M::bet);
    return table;
}
