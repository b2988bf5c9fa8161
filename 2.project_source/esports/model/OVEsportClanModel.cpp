#include "esports/model/OVEsportClanModel.h"

#include "esports/model/OVEsportGloryModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportClanModel>& OVEsportClanModel::mapping() {
    using M = OVEsportClanModel;
    static const auto table = ModelMapping<M>()
        .field("id", &M::clanId)
        .field("members", &M::members)
        .field("leader", &M::leader)
        .field("glory", &M::glory);
    return table;
}
