/*
 * Maps one reply under a floor and parses its content on the way in.
 */
#include "community/model/OVFollowReplyModel.h"

#include "network/mapping/ModelMapping.h"

// The raw items are stored first and then parsed from the member, as the parameter is empty or
// unspecified after the move. Each call replaces both values together.
void OVFollowReplyModel::setReplyMessageArray(std::vector<std::string> replyMessageArray) {
    replyMessageArray_ = std::move(replyMessageArray);
    replyMessage = OVPostMessageModel::getMessageModelWithArray(replyMessageArray_);
}

const ModelMapping<OVFollowReplyModel>& OVFollowReplyModel::mapping() {
    using M = OVFollowReplyModel;
    constexpr auto zero = NullMapping::AsZero;
    // Going through the setter for "replyMessage" is what fills the parsed message; a plain field
    // would leave it null.
    static const auto table = ModelMapping<M>()
                                  .field("authorid", &M::authorid, zero)
                                  .field("author", &M::author)
                                  .field("createTime", &M::createTime, zero)
                                  .field("pid", &M::pid, zero)
                                  .field("parentpid", &M::parentpid, zero)
                                  .field("mainreplypid", &M::mainreplypid, zero)
                                  .field("replyname", &M::replyname)
                                  .property("replyMessage", &M::replyMessageArray, &M::setReplyMessageArray);
    return table;
}
