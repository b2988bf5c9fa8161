/*
 * Ties the keys role_id and area_id to the model's two integers in one table, built on the first
 * mapping() call.
 */
#include "gamedata/RoleInfoModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<RoleInfoModel>& RoleInfoModel::mapping() {
    using M = RoleInfoModel;
    static const auto table = ModelMapping<M>()
                                  .field("role_id", &M::role_id, NullMapping::AsZero)
                                  .field("area_id", &M::area_id, NullMapping::AsZero);
    return table;
}
