/*
 * Maps a bet's nested objects: its options, the match it belongs to and its "earnest" rows, each
 * under a key equal to the property name.
 */
#include "esports/model/OVEsportBetModel.h"

#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetModel>& OVEsportBetModel::mapping() {
    using M = OVEsportBetModel;
    static const auto table = ModelMapping<M>()
        .field("betOptions", &M::betOptions)
        .field("match", &M::match)
        .field("earnest", &M::earnest);
    return table;
}
