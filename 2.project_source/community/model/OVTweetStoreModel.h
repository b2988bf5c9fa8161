#pragma once
// An entry of the user's collection ("4-4").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetStoreModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t favid = 0;
    std::string idtype;
    std::string msg;
    std::int64_t dateline = 0;
    std::int64_t createTime = 0;
    std::string attach_ids;
    std::string username;
    std::string photourl;
    std::int64_t recommend_add = 0;
    std::int64_t replies = 0;
    std::string address;
    Value medal;
    std::string src_name;
    std::string src_link;

    // Client property: the row height cached by the collections page.
    float cellHeight = 0;

    static const ModelMapping<OVTweetStoreModel>& mapping();
};
