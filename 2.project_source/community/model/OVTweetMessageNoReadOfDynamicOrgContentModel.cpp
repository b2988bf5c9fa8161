/*
 * Binds the keys of a micro-blog entry to its members through one table, built on the first call
 * and shared afterwards.
 */
#include "community/model/OVTweetMessageNoReadOfDynamicOrgContentModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageNoReadOfDynamicOrgContentModel>&
OVTweetMessageNoReadOfDynamicOrgContentModel::mapping() {
    using M = OVTweetMessageNoReadOfDynamicOrgContentModel;
    constexpr auto zero = NullMapping::AsZero;
    // The key "id" goes to content_id; the other keys match their members' names.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::content_id, zero)
                                  .field("add_time", &M::add_time, zero)
                                  .field("content", &M::content)
                                  .field("attach_ids", &M::attach_ids);
    return table;
}
