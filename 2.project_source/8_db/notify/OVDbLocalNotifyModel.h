#pragma once
// One reminder of a match, bet or amateur match.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"

class OVDbLocalNotifyModel : public NSObject {
public:
    std::int64_t id = 0;
    std::int64_t type = 0;  // 0 match or bet, 1 amateur match
    OptString typeId;       // the match id
    std::int64_t betType = 0;  // 1 for a bet reminder
    OptString betTypeId;    // the bet id, the match id for a match reminder
    std::int64_t notifyTime = 0;
    OptString alertBody;
    std::int64_t userId = 0;
};
