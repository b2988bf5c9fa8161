/*
 * Builds the batch reply's table once, listing status, message and the per-user dictionaries
 * itself, as no base table is inherited.
 */
#include "community/model/OVUserMedalModelBatchApi.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVUserMedalModelBatchApi>& OVUserMedalModelBatchApi::mapping() {
    using M = OVUserMedalModelBatchApi;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
