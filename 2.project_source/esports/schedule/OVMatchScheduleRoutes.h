#pragma once
// Where the schedule pages send a tap: a match's latest bet through the
// in-app router, a live, video or rules address as a plain web page (http
// and https only), a team's home page, and a league-server match's guessing
// page (the signed page only on the maker's hosts). Each answers whether it
// pushed a screen.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVRplMatchGroupInGameRoundModel;
class UINavigationController;

class OVMatchScheduleRoutes {
public:
    static bool openLatestBet(const Ref<UINavigationController>& nav, const std::string& toLatestBetUrl);
    static bool openWebPage(const Ref<UINavigationController>& nav, const std::string& url);
    static bool openTeamHome(const Ref<UINavigationController>& nav, std::int64_t uid);

    // `bet_url` with "?game_id=…&round_id=…&team1=…&team2=…" (values
    // percent-encoded); "" when the match has no guessing link.
    static std::string leagueGuessAddress(const OVRplMatchGroupInGameRoundModel& match, std::int64_t roundId);
    // Shows "暂时无法竞猜" when the match has no guessing link.
    static bool openLeagueGuess(const Ref<UINavigationController>& nav, const Ref<OVRplMatchGroupInGameRoundModel>& match,
                                std::int64_t roundId);
};
