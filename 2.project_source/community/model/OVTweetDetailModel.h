#pragma once
// One micro-blog entry as the detail method returns it ("0-14"); the entry
// detail screen converts between it and a timeline entry.
#include <cstdint>
#include <string>

#include "community/model/OVTweetUserDynamicModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetDetailModel : public NSObject {
public:
    OVTweetDetailModel() = default;
    // initWithDynamicModel: the detail of a timeline entry, before the detail
    // reply arrives. Address, source, stick state and the signed-in user's
    // praise and collection are not copied.
    explicit OVTweetDetailModel(const OVTweetUserDynamicModel& dynamic);

    std::int64_t iden = 0;
    std::int64_t uid = 0;
    std::string content;
    // The tagged attachment list, kept as text.
    std::string url;
    std::string location;
    std::string address;
    std::int64_t praise_num = 0;
    std::int64_t comment_num = 0;
    std::int64_t is_praise = 0;
    std::int64_t is_collect = 0;
    std::string praise_cids;
    double pub_time = 0;
    std::string avatar;
    std::string nickname;
    Value medal;
    std::int64_t is_top = 0;
    std::int64_t show_top_btn = 0;
    std::string src_name;
    std::string src_link;

    // A new timeline entry from this detail; the time is cut to whole
    // seconds and `url` is split into the media lists.
    Ref<OVTweetUserDynamicModel> transToDynamicModel() const;

    static const ModelMapping<OVTweetDetailModel>& mapping();
};
