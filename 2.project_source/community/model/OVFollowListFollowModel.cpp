/*
 * Maps a floor of a thread and parses its content while doing so.
 */
#include "community/model/OVFollowListFollowModel.h"

#include "network/mapping/ModelMapping.h"

// Keeps the raw items and the parsed message in step, so change the items only through here. The
// parser is given the member, because the parameter has been moved from by then.
void OVFollowListFollowModel::setMessageArray(std::vector<std::string> messageArray) {
    messageArray_ = std::move(messageArray);
    message = OVPostMessageModel::getMessageModelWithArray(messageArray_);
}

const ModelMapping<OVFollowListFollowModel>& OVFollowListFollowModel::mapping() {
    using M = OVFollowListFollowModel;
    constexpr auto zero = NullMapping::AsZero;
    // "message" is mapped as a property, not a field, so the value passes through setMessageArray
    // and the parsed message is ready once mapping is done.
    static const auto table = ModelMapping<M>()
                                  .field("authorid", &M::authorid, zero)
                                  .field("author", &M::author)
                                  .field("first", &M::first, zero)
                                  .field("createTime", &M::createTime, zero)
                                  .field("pid", &M::pid, zero)
                                  .property("message", &M::messageArray, &M::setMessageArray)
                                  .field("floorNum", &M::floorNum, zero)
                                  .field("photoUrl", &M::photoUrl)
                                  .field("isfollerpost", &M::isfollerpost, zero)
                                  .field("replyPost", &M::replyPost)
                                  .field("medal", &M::medal);
    return table;
}
