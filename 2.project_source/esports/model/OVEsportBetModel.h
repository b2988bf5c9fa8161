#pragma once
// A bet (guessing question) opened on a match: options with odds, stake
// limits, a state and a time window; and the texts of the bet queries.
// States: -1 open for guessing, 0 not started, 2 settling, 3 ended, 4 cancelled.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetOptionModel;
class OVEsportEarnestRanksModel;
class OVEsportMatchModel;

class OVEsportBetModel : public NSObject {
public:
    std::string betId;
    std::string name;
    std::optional<std::string> shortName;  // absent when the reply has no such key
    std::int64_t totalIn = 0;
    std::int64_t maxBet = 0;
    std::int64_t minBet = 0;
    std::int64_t frequency = 0;
    std::int64_t status = 0;
    std::string startTime;  // Unix seconds as text
    std::string endTime;  // Unix seconds as text
    std::vector<Ref<OVEsportBetOptionModel>> betOptions;
    Ref<OVEsportMatchModel> match;
    std::vector<Ref<OVEsportEarnestRanksModel>> earnest;  // the bet's rich list
    Value banner;  // a hot bet's banner; screens read its "url"
    std::int64_t totalComment = 0;
    bool isHot = false;

    // Not mapped: kept by the screens.
    bool animational = false;  // the match is expanded in the guess list
    bool isShow = false;  // the player's orders are unfolded under it

    static constexpr std::int64_t kStatusOpen = -1;
    static constexpr std::int64_t kStatusNotStarted = 0;
    static constexpr std::int64_t kStatusSettling = 2;
    static constexpr std::int64_t kStatusEnded = 3;
    static constexpr std::int64_t kStatusCancelled = 4;

    // The hot bets of a league; an empty id asks for those of no league.
    static std::string getJsonParamWithGame(const std::string& gameId);
    static std::string getJsonParamForAllGuessBetWithOffset(std::int64_t offset, std::int64_t limit);
    static std::string getJsonParamWithBetId(const std::string& betId);
    // The rich lists of the bets of a match.
    static std::string getJsonParamWithMatchId(const std::string& matchId);

    static const ModelMapping<OVEsportBetModel>& mapping();
};
