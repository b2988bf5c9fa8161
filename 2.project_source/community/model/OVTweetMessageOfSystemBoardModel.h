/*
 * Plain holder for one message; besides the text, its members are integers that start at 0 until
 * filled.
 */
#pragma once
// A forum system message ("6-5").
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSystemBoardModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t fid = 0;
    std::string msg;
    std::int64_t time = 0;
    std::int64_t tid = 0;

    static const ModelMapping<OVTweetMessageOfSystemBoardModel>& mapping();
};
