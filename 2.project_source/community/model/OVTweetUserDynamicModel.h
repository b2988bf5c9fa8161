#pragma once
// An entry of a micro-blog timeline ("0-4", "12-2", "12-10"). Its media
// arrive as one tagged attachment list, "ref|i,ref|a,ref|v", which setting
// `url` splits into the three lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserDynamicModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t uid = 0;
    std::string content;
    // Filled from `url`; absent while `url` is empty.
    std::optional<std::vector<std::string>> imageUrls;
    std::optional<std::vector<std::string>> audioUrls;
    std::optional<std::vector<std::string>> videoUrls;
    std::string location;
    std::string address;
    std::int64_t praise_num = 0;
    std::int64_t comment_num = 0;
    std::int64_t pub_time = 0;
    std::string nickname;
    std::string avatar;
    Value medal;
    std::int64_t is_top = 0;
    std::int64_t show_top_btn = 0;
    std::string src_name;
    std::string src_link;

    // Client property: the row height cached by the list screens.
    float cellHeight = 0;

    const std::string& url() const { return url_; }
    // Stores the list and splits it: pieces ending in "|i", "|a" and "|v" go,
    // without the tag, to the image, audio and video lists; other pieces are
    // dropped. An empty list leaves the three absent.
    void setUrl(std::string url);

    static const ModelMapping<OVTweetUserDynamicModel>& mapping();

private:
    std::string url_;
};
