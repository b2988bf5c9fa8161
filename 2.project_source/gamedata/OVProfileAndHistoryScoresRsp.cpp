/*
 * Maps three mode scores whose JSON keys are numeric codes; as 1101 cannot be a C++ name, the
 * members carry names of their own.
 */
#include "gamedata/OVProfileAndHistoryScoresRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVProfileAndHistoryScoresRsp>& OVProfileAndHistoryScoresRsp::mapping() {
    using M = OVProfileAndHistoryScoresRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("1101", &M::clsz)
        .field("1102", &M::lfgd)
        .field("1116", &M::rpg);
    return table;
}
