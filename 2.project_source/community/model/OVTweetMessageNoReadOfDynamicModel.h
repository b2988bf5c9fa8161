/*
 * Keeps the message and the entry it is about apart: the message's own values are direct members,
 * the entry is a referenced model.
 */
#pragma once
// A micro-blog message: a like, comment or mention of an entry ("6-4").
#include <cstdint>
#include <string>

#include "community/model/OVTweetMessageNoReadOfDynamicOrgContentModel.h"
#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageNoReadOfDynamicModel : public NSObject {
public:
    std::int64_t to_uid = 0;
    std::int64_t from_uid = 0;
    std::string from_username;
    std::string from_photourl;
    std::string msg;
    std::int64_t add_time = 0;
    // The entry being liked, commented on or mentioned; check it before use, as a message can be
    // built without setting it.
    Ref<OVTweetMessageNoReadOfDynamicOrgContentModel> orgcontent;
    Value medal;

    static const ModelMapping<OVTweetMessageNoReadOfDynamicModel>& mapping();
};
