/*
 * Maps the menu reply; the dotted path reaches the array inside "data" directly, so no separate
 * model stands for that level.
 */
#include "esports/model/OVMatchAppMenuItemRspModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchAppMenuItemRspModel>& OVMatchAppMenuItemRspModel::mapping() {
    using M = OVMatchAppMenuItemRspModel;
    static const auto table = ModelMapping<M>()
                                  .field("esport_error", &M::esport_error, NullMapping::AsZero)
                                  .field("data.appMenuItems", &M::appMenuItems);
    return table;
}
