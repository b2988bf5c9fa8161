/*
 * Maps the reply of a thread's floors, binding "data" to a list of OVFollowListFollowModel without
 * a base table.
 */
#include "community/model/OVPostContentApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostContentApiModel>& OVPostContentApiModel::mapping() {
    using M = OVPostContentApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
