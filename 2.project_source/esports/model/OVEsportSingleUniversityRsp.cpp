/*
 * Joins the base reply's mapping with a "data" key that leads to the holder of one university.
 */
#include "esports/model/OVEsportSingleUniversityRsp.h"

#include "esports/model/OVEsportSingleUniversityData.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportSingleUniversityRsp>& OVEsportSingleUniversityRsp::mapping() {
    using M = OVEsportSingleUniversityRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
