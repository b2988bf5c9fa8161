/*
 * Plain holder for one gift and its sender, filled through mapping(). The numbers start at 0, so a
 * new object has defined values before it is filled.
 */
#pragma once
// A gift the user received ("6-9").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSendGiftModel : public NSObject {
public:
    // Comes from the key "id".
    std::int64_t gift_id = 0;
    std::int64_t snd_uid = 0;
    std::string snd_nickname;
    std::string snd_avatar;
    std::int64_t stime = 0;
    std::int64_t isread = 0;
    std::string gift_name;
    std::string gift_img;
    std::int64_t gift_charm = 0;
    std::int64_t gift_num = 0;
    Value medal;

    static const ModelMapping<OVTweetMessageOfSendGiftModel>& mapping();
};
