/*
 * Ties the JSON keys of a PLU room to its members, with the game tags and the channel as nested
 * models.
 */
#include "news/OVPlutvDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPlutvDataModel>& OVPlutvDataModel::mapping() {
    using M = OVPlutvDataModel;
    static const auto table = ModelMapping<M>()
        .field("preview", &M::preview)
        .field("game", &M::game)
        .field("channel", &M::channel)
        .field("viewers", &M::viewers);
    return table;
}
