#include "esports/model/OVEsportCityModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportCityModel>& OVEsportCityModel::mapping() {
    using M = OVEsportCityModel;
    static const auto table = ModelMapping<M>();
    return table;
}
