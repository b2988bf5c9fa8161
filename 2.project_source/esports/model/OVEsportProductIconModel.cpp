/*
 * Builds the icon model's mapping table on first use and returns that same object from then on.
 */
#include "esports/model/OVEsportProductIconModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProductIconModel>& OVEsportProductIconModel::mapping() {
    using M = OVEsportProductIconModel;
    static const auto table = ModelMapping<M>();
    return table;
}
