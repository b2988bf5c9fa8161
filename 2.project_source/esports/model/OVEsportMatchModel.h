#pragma once
// A match: a professional one, or one of an amateur match's rounds; and the
// texts of the match queries (stage, guessing list and detail, a team's or a
// player's recent matches). Times are decimal texts of Unix seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportBetModel;
class OVEsportGameModel;
class OVEsportScheduModel;
class OVEsportTeamModel;

class OVEsportMatchModel : public NSObject {
public:
    std::string matchId;
    Ref<OVEsportTeamModel> leftTeam;
    Ref<OVEsportTeamModel> rightTeam;
    Ref<OVEsportTeamModel> winnerTeam;
    Ref<OVEsportGameModel> game;
    Ref<OVEsportScheduModel> schedule;
    std::int64_t group = 0;       // 0 winners' bracket, else losers' bracket
    std::int64_t groupRound = 0;  // in the losers' bracket: 0 first round, else second
    std::int64_t BORound = 0;     // games in the series (best of N)
    std::string startTime;
    std::string endTime;
    std::string desc;
    std::int64_t leftTeamScore = 0;
    std::int64_t rightTeamScore = 0;
    bool winnerPromot = false;
    std::int64_t state = 0;  // 0 not started, 1 in progress, 2 ended
    std::vector<Ref<OVEsportBetModel>> bet;
    std::string videoURL;
    std::string liveURL;
    std::string toLatestBetUrl;
    bool syncKelData = false;  // post-match statistics exist

    // Screen state of the guess list (not mapped): the bet rows are shown.
    bool isHide = false;

    static const char* const kBracketMatchSelection;
    static const char* const kGuessMatchSelection;

    // The matches of a stage.
    static std::string getJsonParam(const std::string& scheduleId);
    // The guessing list, of one league when the id is not empty.
    static std::string getGuessJsonParamWForGame(const std::string& gameId, std::int64_t offset, std::int64_t limit);
    // One match with its bets. An empty id leaves "match()" empty, which is no
    // valid query: operations refuse it.
    static std::string getGuessDetailJsonParamWForMatch(const std::string& matchId);
    // The recent matches of a team (an id that is not empty) and/or a player
    // (a uid other than 0).
    static std::string getMatchJsonParamWithTeamId(const std::string& teamId, std::int64_t uid, std::int64_t offset,
                                                   std::int64_t limit);

    // One of the time texts above as Unix seconds: the whole text, from 0 up to
    // the last second of the year 9999; nothing for any other text. So
    // "1800000000abc" is no date, and a far time cannot overflow the
    // arithmetic done on it.
    static std::optional<std::int64_t> unixSeconds(const std::string& text);

    static const ModelMapping<OVEsportMatchModel>& mapping();
};
