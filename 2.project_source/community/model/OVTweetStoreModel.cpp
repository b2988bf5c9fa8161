/*
 * Binds the keys of a collected entry to the members through one table, built on the first call
 * and returned by reference afterwards. The cached row height has no entry, so it stays 0 until
 * client code sets it.
 */
#include "community/model/OVTweetStoreModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetStoreModel>& OVTweetStoreModel::mapping() {
    using M = OVTweetStoreModel;
    constexpr auto zero = NullMapping::AsZero;
    // id and favid are separate keys with separate members, as are dateline and createTime. The
    // key "createTime" is in camel case, unlike its neighbours, and has to keep that spelling to
    // match.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("favid", &M::favid, zero)
                                  .field("idtype", &M::idtype)
                                  .field("msg", &M::msg)
                                  .field("dateline", &M::dateline, zero)
                                  .field("createTime", &M::createTime, zero)
                                  .field("attach_ids", &M::attach_ids)
                                  .field("username", &M::username)
                                  .field("photourl", &M::photourl)
                                  .field("recommend_add", &M::recommend_add, zero)
                                  .field("replies", &M::replies, zero)
                                  .field("address", &M::address)
                                  .field("medal", &M::medal)
                                  .field("src_name", &M::src_name)
                                  .field("src_link", &M::src_link);
    return table;
}
