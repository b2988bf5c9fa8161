/*
 * Maps the "unprofessionalMatch" array of an amateur match to OVEsportMatchModel objects; despite
 * the singular key, it is a list.
 */
#include "esports/model/OVEsportMatchDetailModel.h"

#include "esports/model/OVEsportMatchModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchDetailModel>& OVEsportMatchDetailModel::mapping() {
    using M = OVEsportMatchDetailModel;
    static const auto table = ModelMapping<M>()
        .field("unprofessionalMatch", &M::unprofessionalMatch);
    return table;
}
