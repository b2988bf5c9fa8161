/*
 * Plain record data; the receiver is held by name alone, with no user id to look up.
 */
#pragma once
// A record of gifts sent ("7-4", "7-7").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendOrderDetailModel : public NSObject {
public:
    std::string gift_name;
    std::string icon;
    std::int64_t gift_num = 0;
    std::int64_t charm = 0;
    std::string recv_name;
    std::int64_t snd_time = 0;

    static const ModelMapping<OVTweetGiftOtherSendOrderDetailModel>& mapping();
};
