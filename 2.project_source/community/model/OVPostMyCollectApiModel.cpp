/*
 * Binds code, msg and data in a table built on the first call and returned by reference
 * afterwards; only code takes the AsZero null rule.
 */
#include "community/model/OVPostMyCollectApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostMyCollectApiModel>& OVPostMyCollectApiModel::mapping() {
    using M = OVPostMyCollectApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
