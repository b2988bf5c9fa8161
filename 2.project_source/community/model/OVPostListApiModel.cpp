/*
 * Maps the thread list reply in its own table; "data" is a list even when one thread is asked for.
 */
#include "community/model/OVPostListApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostListApiModel>& OVPostListApiModel::mapping() {
    using M = OVPostListApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
