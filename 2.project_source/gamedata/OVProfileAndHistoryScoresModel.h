#pragma once
// A role's totals in one game mode; member names are the server's keys.
// Score is the mode's rating (for the PVE mode the average battle power).
#include <cstdint>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryScoresModel : public NSObject {
public:
    std::int64_t GameMode = 0;
    std::int64_t TotalGames = 0;
    std::int64_t WonGames = 0;
    std::int64_t AbortGames = 0;
    std::int64_t Score = 0;
    std::int64_t MaxScore = 0;
    std::int64_t SAA = 0;
    std::int64_t KEA = 0;
    std::int64_t KSA = 0;
    std::int64_t KHA = 0;
    std::int64_t MVP = 0;
    std::int64_t PD = 0;
    std::int64_t PJ = 0;
    std::int64_t YL = 0;
    std::int64_t XS = 0;
    std::int64_t PY = 0;
    std::int64_t FH = 0;

    static const ModelMapping<OVProfileAndHistoryScoresModel>& mapping();
};
