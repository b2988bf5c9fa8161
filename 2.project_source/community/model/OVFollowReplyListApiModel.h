/*
 * A self-contained reply: it derives from NSObject directly, so status code, text and the list of
 * replies are all declared here.
 */
#pragma once
// Reply of the replies under a floor ("5-4").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVFollowReplyModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVFollowReplyListApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVFollowReplyModel>> data;

    static const ModelMapping<OVFollowReplyListApiModel>& mapping();
};
