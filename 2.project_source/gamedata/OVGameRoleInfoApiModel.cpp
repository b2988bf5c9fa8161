/*
 * Binds the reply's JSON keys to fields through one table built on first use; the key data lands
 * in roleinfo.
 */
#include "gamedata/OVGameRoleInfoApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGameRoleInfoApiModel>& OVGameRoleInfoApiModel::mapping() {
    using M = OVGameRoleInfoApiModel;
    static const auto table = ModelMapping<M>()
                                  .field("code", &M::code, NullMapping::AsZero)
                                  .field("msg", &M::msg)
                                  .field("data", &M::roleinfo);
    return table;
}
