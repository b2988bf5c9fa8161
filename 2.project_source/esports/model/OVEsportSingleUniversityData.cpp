/*
 * Maps the "university" key to one university model; the table is created on the first call and
 * kept.
 */
#include "esports/model/OVEsportSingleUniversityData.h"

#include "esports/model/OVEsportUniversityModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportSingleUniversityData>& OVEsportSingleUniversityData::mapping() {
    using M = OVEsportSingleUniversityData;
    static const auto table = ModelMapping<M>().field("university", &M::university);
    return table;
}
