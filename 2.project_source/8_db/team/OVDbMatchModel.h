/*
 * Carries one match as plain fields; the two teams are given by id, so their names need a separate
 * look-up.
 */
#pragma once
// A match between two teams.
#include <cstdint>

#include "8_db/dbManager/FZDbBase.h"
#include "foundation/NSDate.h"

class OVDbMatchModel : public NSObject {
public:
    std::int64_t matchId = 0;
    NSDate time;
    OptString game;
    std::int64_t stat = 0;
    std::int64_t team1_id = 0;
    std::int64_t team2_id = 0;
    std::int64_t team1_score = 0;
    std::int64_t team2_score = 0;
    OptString live_url;
};
