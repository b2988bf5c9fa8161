/*
 * Keeps five separate unread counts, which start at 0, beside the table that maps them to JSON. No
 * total is stored.
 */
#pragma once
// The unread counters of the message centre.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMessageNoReadCountModel : public NSObject {
public:
    std::int64_t community = 0;
    std::int64_t communityat = 0;
    std::int64_t twitter = 0;
    std::int64_t gift = 0;
    std::int64_t system = 0;

    static const ModelMapping<OVMessageNoReadCountModel>& mapping();
};
