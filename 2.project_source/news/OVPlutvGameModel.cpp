/*
 * Ties the JSON keys of a game tag to members; "Id" and "id" differ in case alone, so each
 * spelling has its own member.
 */
#include "news/OVPlutvGameModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPlutvGameModel>& OVPlutvGameModel::mapping() {
    using M = OVPlutvGameModel;
    static const auto table = ModelMapping<M>()
        .field("Id", &M::upId)
        .field("id", &M::lowerId)
        .field("Name", &M::upName)
        .field("name", &M::lowerName)
        .field("tag", &M::tag);
    return table;
}
