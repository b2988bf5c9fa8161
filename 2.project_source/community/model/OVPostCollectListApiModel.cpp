/*
 * Maps the collected-thread reply in a table of its own, with "data" bound to a list of
 * OVPostCollectModel.
 */
#include "community/model/OVPostCollectListApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostCollectListApiModel>& OVPostCollectListApiModel::mapping() {
    using M = OVPostCollectListApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
