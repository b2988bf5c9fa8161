/*
 * Maps a product's nested "icon" object; the table is a function static, so callers share one
 * instance.
 */
#include "esports/model/OVEsportProducetModel.h"

#include "esports/model/OVEsportProductIconModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProducetModel>& OVEsportProducetModel::mapping() {
    using M = OVEsportProducetModel;
    static const auto table = ModelMapping<M>()
        .field("icon", &M::icon);
    return table;
}
