#pragma once
// A collected item of the user ("7-4"); only items of kind "tid" (threads)
// open the thread screen. The body arrives as a content item array written
// as one JSON text.
#include <cstdint>
#include <string>

#include "community/model/OVPostMessageModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class NSAttributedString;

class OVPostCollectModel : public NSObject {
public:
    // Cancelling the collection sends this id, not `torpid`.
    std::int64_t favid = 0;
    std::int64_t torpid = 0;
    std::string idtype;
    double dateline = 0;
    std::string subject;
    std::int64_t recommend_add = 0;
    std::int64_t replies = 0;
    std::int64_t createTime = 0;
    std::int64_t fid = 0;
    std::string username;
    std::string photourl;
    Value medal;
    std::int64_t heatThread = 0;
    std::int64_t digest = 0;
    std::string location;
    std::string address;
    Ref<OVPostVoteModel> pollInfo;

    // Client properties, set by the app.
    Ref<OVPostMessageModel> message;
    Ref<NSAttributedString> showString;
    double cellHeight = 0;

    const std::string& content() const { return content_; }
    // Stores the text and, when it parses as a JSON array, sets `message` to
    // the parse of that array; any other text leaves `message` as it was.
    void setContent(std::string content);

    static const ModelMapping<OVPostCollectModel>& mapping();

private:
    std::string content_;
};
