/*
 * Plain holder for one message; the gift itself has no members here, just the text in content.
 */
#pragma once
// A gift system message ("6-8").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSystemSendGiftModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t uid = 0;
    std::int64_t isread = 0;
    std::int64_t time = 0;
    std::string content;

    static const ModelMapping<OVTweetMessageOfSystemSendGiftModel>& mapping();
};
