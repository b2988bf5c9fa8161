#pragma once
// A floor of a thread ("5-1", "5-5"), with the first replies under it.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVFollowReplyModel.h"
#include "community/model/OVPostMessageModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class NSAttributedString;

class OVFollowListFollowModel : public NSObject {
public:
    std::int64_t authorid = 0;
    std::string author;
    std::int64_t first = 0;
    double createTime = 0;
    std::int64_t pid = 0;
    std::int64_t floorNum = 0;
    std::string photoUrl;
    std::int64_t isfollerpost = 0;
    std::vector<Ref<OVFollowReplyModel>> replyPost;
    Value medal;

    // Client properties, set by the app.
    Ref<OVPostMessageModel> message;
    Ref<NSAttributedString> showString;
    double cellHeight = 0;

    // The content item array ("message"); setting it parses `message`.
    const std::vector<std::string>& messageArray() const { return messageArray_; }
    void setMessageArray(std::vector<std::string> messageArray);

    static const ModelMapping<OVFollowListFollowModel>& mapping();

private:
    std::vector<std::string> messageArray_;
};
