/*
 * Reads the "universities" list of a reply's data into typed university objects; it is the one key
 * mapped here.
 */
#include "esports/model/OVEsportUniversityModelDataRsp.h"

#include "esports/model/OVEsportUniversityModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUniversityModelDataRsp>& OVEsportUniversityModelDataRsp::mapping() {
    using M = OVEsportUniversityModelDataRsp;
    static const auto table = ModelMapping<M>().field("universities", &M::universities);
    return table;
}
