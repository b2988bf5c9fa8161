#pragma once
// A reply to one of the user's posts ("5-6"), and the display form of a
// forum comment message.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostMyCollectModel : public NSObject {
public:
    OVPostMyCollectModel() = default;
    // initWithMessageComment: the display form of a forum comment message.
    // A comment on the user's thread gets its subject as `orgthread`; a reply
    // to the user's post gets it as the text of `orgpost`.
    explicit OVPostMyCollectModel(const OVTweetMessageOfBoardCommentModel& comment);

    std::string author;
    std::int64_t authorid = 0;
    double createTime = 0;
    // The title of the user's thread that the reply answers.
    std::string orgthread;
    std::string photoUrl;
    std::int64_t pid = 0;
    std::int64_t orgpid = 0;
    std::int64_t orgtid = 0;
    Value medal;

    // Client properties: the parsed `messageArray` and `orgpostArray`.
    Ref<OVPostMessageModel> message;
    Ref<OVPostMessageModel> orgpost;

    // The content item array of the reply ("message"); setting it parses `message`.
    const std::vector<std::string>& messageArray() const { return messageArray_; }
    void setMessageArray(std::vector<std::string> messageArray);
    // The content item array of the answered post ("orgpost"); setting it parses `orgpost`.
    const std::vector<std::string>& orgpostArray() const { return orgpostArray_; }
    void setOrgpostArray(std::vector<std::string> orgpostArray);

    static const ModelMapping<OVPostMyCollectModel>& mapping();

private:
    std::vector<std::string> messageArray_;
    std::vector<std::string> orgpostArray_;
};
