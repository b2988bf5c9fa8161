/*
 * Plain holder for one user and the time of the praise, filled through mapping().
 */
#pragma once
// A user who praised a micro-blog entry ("0-13").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetPraiseModel : public NSObject {
public:
    std::int64_t uid = 0;
    std::string nickname;
    std::string avatar;
    // A double, unlike the integer uid.
    double time = 0;
    Value medal;

    static const ModelMapping<OVTweetPraiseModel>& mapping();
};
