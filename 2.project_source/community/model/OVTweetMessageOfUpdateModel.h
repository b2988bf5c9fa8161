/*
 * Plain holder for one update message; unlike the other message models here, it has no id of its
 * own.
 */
#pragma once
// An update message ("6-11", "6-15").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfUpdateModel : public NSObject {
public:
    std::int64_t isread = 0;
    std::string from_uid;
    std::string msg;
    std::int64_t time = 0;
    std::int64_t refid = 0;

    static const ModelMapping<OVTweetMessageOfUpdateModel>& mapping();
};
