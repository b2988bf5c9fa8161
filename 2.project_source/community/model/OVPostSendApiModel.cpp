/*
 * Binds the reply's keys to members; `data` is a model of its own, decoded through that model's
 * table.
 */
#include "community/model/OVPostSendApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostSendApiModel>& OVPostSendApiModel::mapping() {
    using M = OVPostSendApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
