/*
 * Maps one game record between its JSON keys and the integer fields of OVHistoryGainsModel,
 * through a table that is built on the first call and shared afterwards.
 */
#include "gamedata/OVHistoryGainsModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVHistoryGainsModel>& OVHistoryGainsModel::mapping() {
    using M = OVHistoryGainsModel;
    // The null rule is set once for the whole table, so a number sent as null reads as 0. A field
    // added to the class stays at its initial 0 until it also gets a line here, under the key
    // exactly as the server spells it.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("Id", &M::id_)
        .field("UserId", &M::userId)
        .field("Result", &M::result)
        .field("HeroType", &M::heroType)
        .field("PlatType", &M::platType)
        .field("PlatGold", &M::platGold)
        .field("GameGold", &M::gameGold)
        .field("Score", &M::score)
        .field("Exp", &M::exp)
        .field("EQ1", &M::eq1)
        .field("EQ2", &M::eq2)
        .field("EQ3", &M::eq3)
        .field("EQ4", &M::eq4)
        .field("EQ5", &M::eq5)
        .field("EQ6", &M::eq6)
        .field("KHA", &M::kha)
        .field("SAA", &M::saa)
        .field("KEA", &M::kea)
        .field("KSA", &M::ksa)
        .field("KBA", &M::kba)
        .field("KNA", &M::kna)
        .field("SK", &M::sk)
        .field("SM", &M::sm)
        .field("OPD", &M::opd)
        .field("SD", &M::sd)
        .field("DA", &M::da)
        .field("Map", &M::map)
        .field("HeroModel", &M::heroModel)
        .field("GameTime", &M::gameTime)
        .field("EvaluateState", &M::evaluateState)
        .field("GameMode", &M::gameMode)
        .field("EndTime", &M::endTime);
    return table;
}
