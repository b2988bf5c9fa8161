/*
 * The web page, team home and league guess routes check their input before they build a
 * controller, so a failed check returns false and leaves the navigation stack untouched. The
 * league guess route first composes its address from the match, then chooses between the signed
 * page and the plain web route, which applies its own scheme check. The latest-bet route passes
 * its address on and returns the in-app router's answer.
 */
#include "esports/schedule/OVMatchScheduleRoutes.h"

#include "community/model/OVBattleModel.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVMakerWebHosts.h"
#include "social/clan/OVClanContainerViewController.h"
#include "uikit/UINavigationController.h"
#include "web/OVHostHtmlVC.h"
#include "web/OVPersonalCenterViewController.h"

namespace {
bool isScheduleWebAddress(const std::string& url) {
    const std::string lower = str::lowercase(url);
    return str::hasPrefix(lower, "http://") || str::hasPrefix(lower, "https://");
}
}  // namespace

bool OVMatchScheduleRoutes::openLatestBet(const Ref<UINavigationController>& nav, const std::string& toLatestBetUrl) {
    return OVAppInnerJumpHelper::jumpUrlString(toLatestBetUrl, nav);
}

bool OVMatchScheduleRoutes::openWebPage(const Ref<UINavigationController>& nav, const std::string& url) {
    // Server addresses are pages, never files or other schemes.
    if (!nav || !isScheduleWebAddress(url)) return false;
    auto page = New<OVHostHtmlVC>();
    page->setUrlStr(url);
    nav->pushViewController(page, true);
    return true;
}

bool OVMatchScheduleRoutes::openTeamHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    // Zero and negative ids are refused, so a uid left at 0 opens nothing.
    if (!nav || uid <= 0) return false;
    auto team = New<OVBattleModel>();
    team->uid = uid;
    auto home = OVClanContainerViewController::initWithTeamModel(team);
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
    return true;
}

// A bet_url ending in "guess" with game 7, round 2, left team 11 and no right team gives
// "guess?game_id=7&round_id=2&team1=11&team2=0". If the link already holds a "?", as in
// "guess?a=1", the parameters continue with "&game_id=7" instead.
std::string OVMatchScheduleRoutes::leagueGuessAddress(const OVRplMatchGroupInGameRoundModel& match,
                                                      std::int64_t roundId) {
    if (match.bet_url.empty()) return "";
    auto number = [](std::int64_t n) { return str::urlQueryEncode(std::to_string(n)); };
    const char* joiner = match.bet_url.find('?') == std::string::npos ? "?" : "&";
    return match.bet_url + joiner + "game_id=" + number(match.game_id) + "&round_id=" + number(roundId) +
           "&team1=" + number(match.team1 ? match.team1->id : 0) + "&team2=" + number(match.team2 ? match.team2->id : 0);
}

bool OVMatchScheduleRoutes::openLeagueGuess(const Ref<UINavigationController>& nav,
                                            const Ref<OVRplMatchGroupInGameRoundModel>& match, std::int64_t roundId) {
    // A null match and a match without a link both end as an empty address, so they share one
    // hint. It is shown before the navigation controller is looked at, hence also when there is
    // none.
    const std::string address = match ? leagueGuessAddress(*match, roundId) : "";
    if (address.empty()) {
        OVHudUtil::showText("暂时无法竞猜");
        return false;
    }
    if (!nav) return false;
    // The signed page carries the player's session: only the maker's hosts get it.
    if (OVMakerWebHosts::isMakerPage(address)) {
        auto page = New<OVPersonalCenterViewController>();
        page->setHtmlStr(address);
        nav->pushViewController(page, true);
        return true;
    }
    return openWebPage(nav, address);
}
