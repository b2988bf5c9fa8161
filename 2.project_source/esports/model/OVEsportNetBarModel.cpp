#include "esports/model/OVEsportNetBarModel.h"

#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportNetBarModel>& OVEsportNetBarModel::mapping() {
    using M = OVEsportNetBarModel;
    static const auto table = ModelMapping<M>()
        .field("city", &M::city)
        .field("unprofessionalGame", &M::unprofessionalGame);
    return table;
}
