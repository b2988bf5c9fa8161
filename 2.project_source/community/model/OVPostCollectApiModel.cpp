/*
 * Maps a complete reply without inheriting the OVPostBaseModel table, and keeps "data" as a raw
 * Value.
 */
#include "community/model/OVPostCollectApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostCollectApiModel>& OVPostCollectApiModel::mapping() {
    using M = OVPostCollectApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
