/*
 * Plain holder for the entry's values, filled through mapping().
 */
#pragma once
// The micro-blog entry a micro-blog message is about.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageNoReadOfDynamicOrgContentModel : public NSObject {
public:
    // Bound to the key "id", so renaming this member does not change the key.
    std::int64_t content_id = 0;
    std::int64_t add_time = 0;
    std::string content;
    std::string attach_ids;

    static const ModelMapping<OVTweetMessageNoReadOfDynamicOrgContentModel>& mapping();
};
