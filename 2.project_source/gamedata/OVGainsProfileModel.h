/*
 * Carries a role's name, level, money and lifetime figures as plain values. The numbers start at 0
 * and the name empty, so a value that was never filled cannot be told from a real zero.
 */
#pragma once
// A role's profile and lifetime totals (profile and statistics answers).
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVGainsProfileModel : public NSObject {
public:
    // Starts at 0, so guard any rate that divides by it.
    std::int64_t totalGames = 0;
    std::int64_t wonGames = 0;
    std::int64_t abortGames = 0;
    std::int64_t kha = 0;
    std::int64_t saa = 0;
    std::int64_t kea = 0;
    std::int64_t ksa = 0;
    std::int64_t mvp = 0;
    std::int64_t pd = 0;
    std::int64_t pj = 0;
    std::int64_t yl = 0;
    std::int64_t xs = 0;
    std::int64_t py = 0;
    std::int64_t fh = 0;
    std::int64_t score = 0;
    std::int64_t max_score = 0;
    std::string nickName;
    std::int64_t level = 0;
    std::int64_t exp = 0;
    std::int64_t city = 0;
    std::int64_t lookface = 0;
    std::int64_t title = 0;
    std::int64_t rank = 0;
    std::int64_t vipLevel = 0;
    std::int64_t money = 0;
    std::int64_t rmb = 0;

    static const ModelMapping<OVGainsProfileModel>& mapping();
};
