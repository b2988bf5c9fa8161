#pragma once
// An amateur (city or school) match, and the texts of the amateur-match
// queries. Times are JSON numbers of Unix seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchModel;

class OVEsportMatchDetailModel : public NSObject {
public:
    std::string id_;
    std::string advertisingImage;
    bool isTop = false;  // featured: a large banner row
    std::string banner;
    std::string title;
    double signUpStartTime = 0;
    double signUpEndTime = 0;
    double startTime = 0;
    double endTime = 0;
    // 0 not started, 1 enrolment open, 2 in progress, 3 ended, 4 enrolment
    // closed; a null reads -1 (no state shown).
    std::int64_t state = 0;
    std::string description_;
    std::string newsId;
    std::string ruleURL;
    std::string hoster;
    Value placeBelong;  // {"id", "address", "longitude", "latitude"}; none for a national match
    std::string telephone;
    Value city;    // {"id", "name", "quanPin", "jianPin", "isHot"}
    Value guest;   // [{"guestName", "style", "avatar"}]
    Value reward;  // [{"rank", "good", "team"}]
    std::int64_t type = 0;  // 2 school match, 3 city match
    std::int64_t attendPeopleNumber = 0;
    std::int64_t teamsNumber = 0;
    Value playTimeArray;  // [{"playTime", "todayTeamsNumber"}]
    std::int64_t totalComment = 0;
    std::string rootGame;    // the national match at the top of the tree
    std::string fatherGame;  // the match directly above
    std::string moneyAward;
    std::vector<Ref<OVEsportMatchModel>> unprofessionalMatch;
    std::string againstPlanURL;
    std::int64_t gameType = 0;  // 1: teams must meet an entry condition

    // The matches of a city by state and type (-1 for all): a page when `map`
    // is below 1, otherwise every match as a map point (no page, no banner).
    static std::string getListJsonParamWithCityId(const std::string& cityId, std::int64_t state, std::int64_t type,
                                                  std::int64_t offset, std::int64_t limit, std::int64_t map);
    // A page of the city matches of a national match.
    static std::string getSubMatchListJsonParamWithFatherGameId(const std::string& fatherGameId,
                                                                const std::string& cityId, std::int64_t offset,
                                                                std::int64_t limit);
    static std::string getDetailJsonParamWithMatchId(const std::string& matchId);
    // A page of a player's matches; the uid goes last.
    static std::string getMineJsonParamWithToken(const std::string& token, std::int64_t uid, std::int64_t offset,
                                                 std::int64_t limit);
    // Enrols a team for one play date.
    static std::string getEnrollJsonParamWithToken(const std::string& token, const std::string& teamId,
                                                   const std::string& matchId, const std::string& playDate);

    static const ModelMapping<OVEsportMatchDetailModel>& mapping();
};
