/*
 * Maps one most-used hero between JSON and its integer fields through a table built once and then
 * shared; the null rule at the table's head makes a number sent as null read as 0.
 */
#include "gamedata/OVNormalUseHeroModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVNormalUseHeroModel>& OVNormalUseHeroModel::mapping() {
    using M = OVNormalUseHeroModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("Id", &M::id_)
        .field("RoleId", &M::roleId)
        .field("HeroType", &M::heroType)
        .field("Amount", &M::amount)
        .field("Wins", &M::wins)
        .field("KHA", &M::kHA)
        .field("SAA", &M::sAA)
        .field("OutputDamage", &M::outputDamage)
        .field("GameGold", &M::gameGold)
        .field("DestroyBuild", &M::destroyBuild)
        .field("GameMode", &M::gameMode);
    return table;
}
