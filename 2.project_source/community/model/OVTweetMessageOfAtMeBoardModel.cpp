/*
 * Binds the keys of a forum mention to the members and derives the parsed message from the content
 * array. The table writes "content" through the setter, so filling a model also builds its
 * message.
 */
#include "community/model/OVTweetMessageOfAtMeBoardModel.h"

#include "network/mapping/ModelMapping.h"

void OVTweetMessageOfAtMeBoardModel::setContent(std::vector<std::string> content) {
    // Must come before the parse, which reads content_; the moved-from parameter is not read
    // again.
    content_ = std::move(content);
    message = OVPostMessageModel::getMessageModelWithArray(content_);
}

const ModelMapping<OVTweetMessageOfAtMeBoardModel>& OVTweetMessageOfAtMeBoardModel::mapping() {
    using M = OVTweetMessageOfAtMeBoardModel;
    constexpr auto zero = NullMapping::AsZero;
    // uid, pid and tid are texts and go without the AsZero option, while fid is a number and takes
    // it.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id_, zero)
                                  .field("uid", &M::uid)
                                  .field("isread", &M::isread, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("time", &M::time, zero)
                                  .field("pid", &M::pid)
                                  .field("tid", &M::tid)
                                  .field("fid", &M::fid, zero)
                                  .property("content", &M::content, &M::setContent)
                                  .field("subject", &M::subject)
                                  .field("attype", &M::attype, zero)
                                  .field("medal", &M::medal);
    return table;
}
