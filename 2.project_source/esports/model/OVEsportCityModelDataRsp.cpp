/*
 * Maps the "cities" root field to a list of city objects, with the default null handling.
 */
#include "esports/model/OVEsportCityModelDataRsp.h"

#include "esports/model/OVEsportCityModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportCityModelDataRsp>& OVEsportCityModelDataRsp::mapping() {
    using M = OVEsportCityModelDataRsp;
    static const auto table = ModelMapping<M>().field("cities", &M::cities);
    return table;
}
