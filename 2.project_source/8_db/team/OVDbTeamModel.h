#pragma once
// A professional team of "teamdb.db".
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVDbTeamModel : public NSObject {
public:
    std::int64_t teamId = 0;
    OptString name;
    OptString en_name;
    OptString icon;
    std::int64_t news_channel = 0;
    std::int64_t video_channel = 0;
    OptString signate;
    OptString desc;

    // The logo on the community web host; none without an icon.
    OptString iconUrlString() const;
};
