/*
 * Adds the typed city payload under "data" to the error mapping inherited from the base envelope.
 */
#include "esports/model/OVEsportCityModelRsp.h"

#include "esports/model/OVEsportCityModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportCityModelRsp>& OVEsportCityModelRsp::mapping() {
    using M = OVEsportCityModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
