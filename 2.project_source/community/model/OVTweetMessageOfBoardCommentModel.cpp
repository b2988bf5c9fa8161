/*
 * Binds the keys of a forum comment to the members and derives the parsed message from the content
 * array. Both happen in one pass, because "content" is bound to the setter and not to the private
 * vector.
 */
#include "community/model/OVTweetMessageOfBoardCommentModel.h"

#include "network/mapping/ModelMapping.h"

void OVTweetMessageOfBoardCommentModel::setContent(std::vector<std::string> content) {
    content_ = std::move(content);
    // Parses the stored array, so a second call replaces the message of the earlier content.
    message = OVPostMessageModel::getMessageModelWithArray(content_);
}

const ModelMapping<OVTweetMessageOfBoardCommentModel>& OVTweetMessageOfBoardCommentModel::mapping() {
    using M = OVTweetMessageOfBoardCommentModel;
    constexpr auto zero = NullMapping::AsZero;
    // Here tid is a number with AsZero, while uid and pid stay texts; isread is a bool but takes
    // the same option.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("isread", &M::isread, zero)
                                  .field("uid", &M::uid)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("time", &M::time, zero)
                                  .field("pid", &M::pid)
                                  .field("fid", &M::fid, zero)
                                  .property("content", &M::content, &M::setContent)
                                  .field("subject", &M::subject)
                                  .field("reply_type", &M::reply_type, zero)
                                  .field("tid", &M::tid, zero)
                                  .field("medal", &M::medal);
    return table;
}
