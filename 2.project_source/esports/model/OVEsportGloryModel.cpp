#include "esports/model/OVEsportGloryModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGloryModel>& OVEsportGloryModel::mapping() {
    using M = OVEsportGloryModel;
    static const auto table = ModelMapping<M>();
    return table;
}
