#pragma once
// An opened article as the read-news table records it.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVDbNewsModel : public NSObject {
public:
    std::int64_t id = 0;
    OptString newsid;
    OptString newsurl;
    OptString newslead;
    OptString newstitle;
    std::int64_t create_time = 0;
    std::int64_t update_time = 0;
};
