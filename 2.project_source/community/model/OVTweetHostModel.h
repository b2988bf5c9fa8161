#pragma once
// A live-stream host of the host list ("0-11").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetHostModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::int64_t gender = 0;
    std::string gender_name;
    // A number or a text, as received.
    Value age;
    std::string interest;
    std::string live_room;
    std::int64_t live_status = 0;
    std::int64_t sub_status = 0;

    static const ModelMapping<OVTweetHostModel>& mapping();
};
