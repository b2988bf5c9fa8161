/*
 * Maps a city's fields by key; "id" lands in cityId, the other keys equal their property names,
 * and a null "isHot" reads as false.
 */
#include "esports/model/OVEsportCityModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportCityModel>& OVEsportCityModel::mapping() {
    using M = OVEsportCityModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::cityId)
                                  .field("name", &M::name)
                                  .field("isHot", &M::isHot, NullMapping::AsZero)
                                  .field("quanPin", &M::quanPin)
                                  .field("jianPin", &M::jianPin);
    return table;
}
