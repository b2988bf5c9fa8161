/*
 * Maps the reply with "data" left raw; the table doesn't apply getFollowType, which turns values
 * such as 4 or -2 into -1.
 */
#include "community/model/OVTweetUserFollowTypeModel.h"

#include "network/mapping/ModelMapping.h"

std::int64_t OVTweetUserFollowTypeModel::getFollowType(std::int64_t type) { return type >= 0 && type <= 3 ? type : -1; }

const ModelMapping<OVTweetUserFollowTypeModel>& OVTweetUserFollowTypeModel::mapping() {
    using M = OVTweetUserFollowTypeModel;
    static const auto table =
        ModelMapping<M>().field("code", &M::code, NullMapping::AsZero).field("msg", &M::msg).field("data", &M::data);
    return table;
}
