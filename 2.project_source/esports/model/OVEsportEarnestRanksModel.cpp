#include "esports/model/OVEsportEarnestRanksModel.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportEarnestRanksModel::getJsonParam() {
    // Another player's token is never asked for.
    return "{earnestRanks{ user { avatar,name,uid},username,earn}}";
}

const ModelMapping<OVEsportEarnestRanksModel>& OVEsportEarnestRanksModel::mapping() {
    using M = OVEsportEarnestRanksModel;
    static const auto table = ModelMapping<M>()
                                  .field("user", &M::user)
                                  .field("username", &M::username)
                                  .field("earn", &M::earn);
    return table;
}
