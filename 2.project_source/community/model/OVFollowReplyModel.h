#pragma once
// A reply under a floor ("5-4", and the first replies of a floor).
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVFollowReplyModel : public NSObject {
public:
    std::int64_t authorid = 0;
    std::string author;
    double createTime = 0;
    std::int64_t pid = 0;
    std::int64_t parentpid = 0;
    std::int64_t mainreplypid = 0;
    // The name of the user answered; empty for a reply to the floor itself.
    std::string replyname;

    // Client property: the parsed `replyMessageArray`.
    Ref<OVPostMessageModel> replyMessage;

    // The content item array ("replyMessage"); setting it parses `replyMessage`.
    const std::vector<std::string>& replyMessageArray() const { return replyMessageArray_; }
    void setReplyMessageArray(std::vector<std::string> replyMessageArray);

    static const ModelMapping<OVFollowReplyModel>& mapping();

private:
    std::vector<std::string> replyMessageArray_;
};
