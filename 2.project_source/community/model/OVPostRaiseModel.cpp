/*
 * Binds the praise reply's keys to members; `data` is a generic Value, so its inner keys are not
 * named here.
 */
#include "community/model/OVPostRaiseModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostRaiseModel>& OVPostRaiseModel::mapping() {
    using M = OVPostRaiseModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
