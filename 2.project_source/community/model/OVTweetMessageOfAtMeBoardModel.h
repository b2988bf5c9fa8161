#pragma once
// A forum mention of the user ("6-17"). The ids of the user and the thread
// arrive as texts; the row opens them by their integer values.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfAtMeBoardModel : public NSObject {
public:
    std::int64_t id_ = 0;
    std::string uid;
    std::int64_t isread = 0;
    std::string nickname;
    std::string avatar;
    double time = 0;
    std::string pid;
    std::string tid;
    std::int64_t fid = 0;
    std::string subject;
    std::int64_t attype = 0;
    Value medal;

    // Client property: the parsed `content`.
    Ref<OVPostMessageModel> message;

    // The content item array of the post holding the mention; setting it
    // parses `message`.
    const std::vector<std::string>& content() const { return content_; }
    void setContent(std::vector<std::string> content);

    static const ModelMapping<OVTweetMessageOfAtMeBoardModel>& mapping();

private:
    std::vector<std::string> content_;
};
