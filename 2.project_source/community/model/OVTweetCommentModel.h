/*
 * Carries one comment as flat values: the ids, times and counters are 64-bit integers that start
 * at 0.
 */
#pragma once
// A comment on a micro-blog entry ("2-3").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetCommentModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t refid = 0;
    std::int64_t pid = 0;
    std::int64_t from_uid = 0;
    std::int64_t to_uid = 0;
    // Kept as one text, as received; this model does not split it into separate ids.
    std::string at_uids;
    std::string username;
    std::string photourl;
    std::string msg;
    std::int64_t add_time = 0;
    std::int64_t praise_num = 0;
    std::int64_t isRecommon = 0;
    std::int64_t status = 0;
    // A generic Value, so this model sets no fixed shape for it.
    Value medal;

    static const ModelMapping<OVTweetCommentModel>& mapping();
};
