/*
 * Holds the featured host, with a biography and a live time besides the fields of an ordinary host
 * row.
 */
#pragma once
// The featured host at the head of the host list ("0-12").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMainHostModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    std::int64_t gender = 0;
    std::string gender_name;
    // A whole number here, whereas the host list row keeps age as a generic Value.
    std::int64_t age = 0;
    std::string interest;
    std::string live_room;
    std::int64_t live_status = 0;
    std::int64_t sub_status = 0;
    std::string bio;
    std::string live_time;

    static const ModelMapping<OVTweetMainHostModel>& mapping();
};
