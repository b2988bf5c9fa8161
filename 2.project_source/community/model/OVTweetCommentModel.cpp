/*
 * Decodes one comment by pairing JSON keys with members in a table that is built once and then
 * returned by reference.
 */
#include "community/model/OVTweetCommentModel.h"

#include "network/mapping/ModelMapping.h"

// The reference stays valid after the call because the table has static storage duration; C++ also
// makes its first construction thread-safe.
const ModelMapping<OVTweetCommentModel>& OVTweetCommentModel::mapping() {
    using M = OVTweetCommentModel;
    constexpr auto zero = NullMapping::AsZero;
    // Keys are matched by their text, so "photourl" and "isRecommon" must keep this spelling even
    // if a member is renamed.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("refid", &M::refid, zero)
                                  .field("pid", &M::pid, zero)
                                  .field("from_uid", &M::from_uid, zero)
                                  .field("to_uid", &M::to_uid, zero)
                                  .field("at_uids", &M::at_uids)
                                  .field("username", &M::username)
                                  .field("photourl", &M::photourl)
                                  .field("msg", &M::msg)
                                  .field("add_time", &M::add_time, zero)
                                  .field("praise_num", &M::praise_num, zero)
                                  .field("isRecommon", &M::isRecommon, zero)
                                  .field("status", &M::status, zero)
                                  .field("medal", &M::medal);
    return table;
}
