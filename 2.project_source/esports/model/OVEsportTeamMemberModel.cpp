#include "esports/model/OVEsportTeamMemberModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMemberModel>& OVEsportTeamMemberModel::mapping() {
    using M = OVEsportTeamMemberModel;
    static const auto table = ModelMapping<M>();
    return table;
}
