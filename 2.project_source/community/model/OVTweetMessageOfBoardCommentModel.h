#pragma once
// A forum comment on the user's thread or post ("6-7"); the list shows it
// through OVPostMyCollectModel.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfBoardCommentModel : public NSObject {
public:
    std::int64_t id = 0;
    bool isread = false;
    std::string uid;
    std::string nickname;
    std::string avatar;
    std::int64_t time = 0;
    std::string pid;
    std::int64_t fid = 0;
    // The thread title, or the text of the user's own post when `reply_type`
    // is not 0.
    std::string subject;
    std::int64_t reply_type = 0;
    std::int64_t tid = 0;
    Value medal;

    // Client property: the parsed `content`.
    Ref<OVPostMessageModel> message;

    // The content item array of the comment; setting it parses `message`.
    const std::vector<std::string>& content() const { return content_; }
    void setContent(std::vector<std::string> content);

    static const ModelMapping<OVTweetMessageOfBoardCommentModel>& mapping();

private:
    std::vector<std::string> content_;
};
