#pragma once
// The whole reply of the follow types of the signed-in user towards a set of
// users ("1-9"): one {"uid", "followtype"} dictionary per user, as received.
// Follow types: 0 none, 1 the signed-in user follows the other, 2 both follow
// each other, 3 the other follows the signed-in user.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserFollowTypeModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Value> data;

    // The type itself when it is 0 to 3, otherwise -1.
    static std::int64_t getFollowType(std::int64_t type);

    static const ModelMapping<OVTweetUserFollowTypeModel>& mapping();
};
