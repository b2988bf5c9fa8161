/*
 * Builds the catalogue reply's table once; it inherits no base table, so code and msg are listed
 * here too.
 */
#include "community/model/OVUserMedalModelApi.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVUserMedalModelApi>& OVUserMedalModelApi::mapping() {
    using M = OVUserMedalModelApi;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
