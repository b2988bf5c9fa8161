#pragma once
// A forum thread: an entry of the thread lists and the thread of "4-4".
// Screens keep their counters, flags and render caches on it. Archivable:
// the thread list keeps its pages in a file cache; everything but the
// rendered `showString` (rebuilt by the cells) survives archiving.
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostMessageModel.h"
#include "community/editor/OVPostVoteModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"
#include "storage/NSCoding.h"

class NSAttributedString;

class OVPostListPostModel : public NSObject, public NSCoding {
public:
    std::int64_t tid = 0;
    std::int64_t fid = 0;
    std::string author;
    std::int64_t authorid = 0;
    std::string subject;
    double dateline = 0;
    double lastpost = 0;
    std::string lastposter;
    std::int64_t views = 0;
    std::int64_t displayorder = 0;
    std::int64_t digest = 0;
    std::int64_t closed = 0;
    std::int64_t recommend_add = 0;
    std::int64_t heats = 0;
    std::int64_t status = 0;
    std::int64_t replies = 0;
    std::string photoUrl;
    std::int64_t isRecommend = 0;
    std::int64_t favid = 0;
    std::int64_t heatThread = 0;
    Value medal;
    std::string location;
    std::string address;
    std::int64_t specail = 0;
    // Null for a thread without a poll.
    Ref<OVPostVoteModel> pollInfo;

    // Client properties, set by the app.
    Ref<OVPostMessageModel> message;
    Ref<NSAttributedString> showString;
    double cellHeight = 0;
    double detailCellHeight = 0;

    // The content item array ("message"); setting it parses `message`.
    const std::vector<std::string>& messageArray() const { return messageArray_; }
    void setMessageArray(std::vector<std::string> messageArray);

    static const ModelMapping<OVPostListPostModel>& mapping();

    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;

private:
    std::vector<std::string> messageArray_;
};
