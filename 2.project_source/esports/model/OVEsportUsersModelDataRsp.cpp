/*
 * Maps the reply's "users" array onto the list of user models, using one table built on first use.
 */
#include "esports/model/OVEsportUsersModelDataRsp.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUsersModelDataRsp>& OVEsportUsersModelDataRsp::mapping() {
    using M = OVEsportUsersModelDataRsp;
    static const auto table = ModelMapping<M>().field("users", &M::users);
    return table;
}
