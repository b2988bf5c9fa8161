#include "esports/model/OVEsportTeamModel.h"

#include "esports/model/OVEsportTeamHonorModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamModel>& OVEsportTeamModel::mapping() {
    using M = OVEsportTeamModel;
    static const auto table = ModelMapping<M>()
        .field("members", &M::members)
        .field("glory", &M::glory)
        .field("universityBelong", &M::universityBelong);
    return table;
}
