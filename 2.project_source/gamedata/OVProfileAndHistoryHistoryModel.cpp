/*
 * Builds the table that ties JSON keys to the members of a one-game record. Each key is spelled
 * like its member, and the member side is a pointer, so the compiler catches a misspelt member but
 * not a misspelt key text. NullMapping::AsZero is set once as the default for the whole table, so
 * no field passes a policy of its own.
 */
#include "gamedata/OVProfileAndHistoryHistoryModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVProfileAndHistoryHistoryModel>& OVProfileAndHistoryHistoryModel::mapping() {
    using M = OVProfileAndHistoryHistoryModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("Id", &M::Id)
        .field("UserId", &M::UserId)
        .field("Result", &M::Result)
        .field("HeroType", &M::HeroType)
        .field("PlatGold", &M::PlatGold)
        .field("GameGold", &M::GameGold)
        .field("Score", &M::Score)
        .field("Exp", &M::Exp)
        .field("EQ1", &M::EQ1)
        .field("EQ2", &M::EQ2)
        .field("EQ3", &M::EQ3)
        .field("EQ4", &M::EQ4)
        .field("EQ5", &M::EQ5)
        .field("EQ6", &M::EQ6)
        .field("KHA", &M::KHA)
        .field("SAA", &M::SAA)
        .field("KEA", &M::KEA)
        .field("KSA", &M::KSA)
        .field("KBA", &M::KBA)
        .field("KNA", &M::KNA)
        .field("SK", &M::SK)
        .field("SM", &M::SM)
        .field("OPD", &M::OPD)
        .field("SD", &M::SD)
        .field("DA", &M::DA)
        .field("Map", &M::Map)
        .field("HeroMode", &M::HeroMode)
        .field("GameTime", &M::GameTime)
        .field("EndTime", &M::EndTime)
        .field("EvaluateState", &M::EvaluateState)
        .field("GameMode", &M::GameMode);
    return table;
}
