/*
 * Maps a reply with its own code and text entries instead of taking over a base table; a null code
 * becomes zero.
 */
#include "community/model/OVFollowReplyListApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVFollowReplyListApiModel>& OVFollowReplyListApiModel::mapping() {
    using M = OVFollowReplyListApiModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, zero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
