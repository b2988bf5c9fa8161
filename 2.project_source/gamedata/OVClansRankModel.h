#pragma once
// One ranked team of a league ranking, with its scores of the year and of
// the season.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVClansRankModel : public NSObject {
public:
    std::int64_t id = 0;
    std::string name;
    std::int64_t logo_id = 0;
    // The score of the year (reply key "score").
    std::int64_t quarter_score = 0;
    // The score of the season (reply key "quarter_score").
    std::int64_t quarter_score_season = 0;

    // The team's logo on the image host ("clanLogoBaseUrl", then the logo id
    // and ".png").
    std::string logoIdUrl() const;

    static const ModelMapping<OVClansRankModel>& mapping();
};
