/*
 * Maps the counts of one most-used hero from an answer.
 */
#include "gamedata/OVDataInGameUsedMostHerosModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDataInGameUsedMostHerosModel>& OVDataInGameUsedMostHerosModel::mapping() {
    using M = OVDataInGameUsedMostHerosModel;
    // total has no key here, so mapping leaves it at 0 until a page sets it.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("HeroType", &M::heroType)
        .field("Amount", &M::amount)
        .field("Wins", &M::wins)
        .field("KHA", &M::kHA)
        .field("SAA", &M::sAA);
    return table;
}
