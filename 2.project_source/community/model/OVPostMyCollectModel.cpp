/*
 * Turns two sources into the same display row: a JSON reply decoded through the mapping table, or
 * a forum comment message handed to the converting constructor. Both paths pass the reply's
 * content items through setMessageArray, so the kept array and the parsed message change together.
 */
#include "community/model/OVPostMyCollectModel.h"

#include "foundation/WholeNumber.h"
#include "network/mapping/ModelMapping.h"

// Fields without a counterpart in the comment keep their defaults: orgpid stays 0 and
// orgpostArray() stays empty, even when orgpost is filled below.
OVPostMyCollectModel::OVPostMyCollectModel(const OVTweetMessageOfBoardCommentModel& comment) {
    // The conversion yields an optional; when no whole number comes back, the id becomes 0, the
    // same value as the field's default.
    authorid = str::wholeNumber<std::int64_t>(comment.uid).value_or(0);
    author = comment.nickname;
    createTime = static_cast<double>(comment.time);
    pid = str::wholeNumber<std::int64_t>(comment.pid).value_or(0);
    photoUrl = comment.avatar;
    // Goes through the setter rather than assigning the array, because the setter also builds
    // `message`.
    setMessageArray(comment.content());
    // With reply_type 1 and subject "Hello", orgpost->text is "Hello" and orgthread stays empty;
    // with reply_type 0 it is the other way round and no orgpost is created here.
    if (comment.reply_type != 0) {
        orgpost = New<OVPostMessageModel>();
        orgpost->text = comment.subject;
    } else {
        orgthread = comment.subject;
    }
    orgtid = comment.tid;
    medal = comment.medal;
}

// Takes the array by value and moves it in, so a caller passing a temporary pays no copy.
void OVPostMyCollectModel::setMessageArray(std::vector<std::string> messageArray) {
    messageArray_ = std::move(messageArray);
    // Parses the member, not the parameter, whose contents were moved away on the line before.
    message = OVPostMessageModel::getMessageModelWithArray(messageArray_);
}

// Replaces `orgpost` as a whole, including one the constructor filled from a subject.
void OVPostMyCollectModel::setOrgpostArray(std::vector<std::string> orgpostArray) {
    orgpostArray_ = std::move(orgpostArray);
    orgpost = OVPostMessageModel::getMessageModelWithArray(orgpostArray_);
}

const ModelMapping<OVPostMyCollectModel>& OVPostMyCollectModel::mapping() {
    using M = OVPostMyCollectModel;
    constexpr auto zero = NullMapping::AsZero;
    // The two content arrays are registered as properties, with getter and setter, so that
    // decoding runs the parsing; binding the private arrays as plain fields would leave `message`
    // and `orgpost` unset.
    static const auto table = ModelMapping<M>()
                                  .field("author", &M::author)
                                  .field("authorid", &M::authorid, zero)
                                  .field("createTime", &M::createTime, zero)
                                  .property("message", &M::messageArray, &M::setMessageArray)
                                  .field("orgthread", &M::orgthread)
                                  .property("orgpost", &M::orgpostArray, &M::setOrgpostArray)
                                  .field("photoUrl", &M::photoUrl)
                                  .field("pid", &M::pid, zero)
                                  .field("orgpid", &M::orgpid, zero)
                                  .field("orgtid", &M::orgtid, zero)
                                  .field("medal", &M::medal);
    return table;
}
