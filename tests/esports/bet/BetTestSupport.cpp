/*
 * Puts pages and views on a window, builds bet models without a server, and gives the fixture its
 * sign-in, its pumping of time and its reading of the fake's records. The UI singletons are shared
 * by the whole process, so a reset hook registered at start-up puts them back, while the fixture
 * resets the session itself around each test. After an action a test calls pump() before it looks
 * at the screen or at the records.
 */
#include "BetTestSupport.h"

#include "6_util/UIDevice+Category.h"
#include "8_db/dbManager/OVDbManager.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/NetworkClock.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace bettest {

namespace {
// The lambda runs while the program's statics are set up, before main(), so the hook is in place
// without a call from a test. The bool exists only to trigger that.
const bool kBetTestResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        AnalyticsClient::resetForTesting();
        OVDbManager::resetSharedInstance();
        NetworkClock::resetForTesting();
    });
    return true;
}();
}  // namespace

// The caller has to keep the returned Shown, which holds the references to the window and the
// navigation controller. root becomes the bottom of the stack, so the stack's size starts at 1.
Shown showInNavigation(const Ref<UIViewController>& root) {
    Shown shown;
    shown.navigation = New<UINavigationController>(root);
    shown.window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    shown.window->setRootViewController(shown.navigation);
    shown.window->makeKeyAndVisible();
    shown.window->layoutIfNeeded();
    RunLoop::main().runDue();
    return shown;
}

// For a view tested without a page: it goes into the view of an empty controller and keeps the
// frame the caller gave it.
Ref<UIWindow> showView(const Ref<UIView>& view) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->setRootViewController(New<UIViewController>());
    window->makeKeyAndVisible();
    window->rootViewController()->view()->addSubview(view);
    window->layoutIfNeeded();
    return window;
}

Ref<OVEsportBetOptionModel> makeOption(const std::string& id, const std::string& title, float odds,
                                       std::int64_t people) {
    auto option = New<OVEsportBetOptionModel>();
    option->betOptionId = id;
    option->title = title;
    option->odds = odds;
    option->people = people;
    return option;
}

Ref<OVEsportBetModel> makeBet(std::int64_t status, std::int64_t matchState, double start,
                              std::vector<Ref<OVEsportBetOptionModel>> options) {
    auto bet = New<OVEsportBetModel>();
    bet->betId = "bet-t1";
    bet->name = "赤焰 vs 苍狼：全场胜者";
    bet->shortName = "全场胜者";
    bet->status = status;
    bet->minBet = 10;
    bet->maxBet = 1000;
    bet->betOptions = std::move(options);
    auto match = New<OVEsportMatchModel>();
    match->state = matchState;
    // The model holds the start as text in whole seconds, so the fraction is cut off: 90.7 becomes
    // "90".
    match->startTime = std::to_string(static_cast<std::int64_t>(start));
    match->game = New<OVEsportGameModel>();
    match->game->name = "星陨杯";
    match->leftTeam = New<OVEsportTeamModel>();
    match->leftTeam->name = "赤焰";
    match->rightTeam = New<OVEsportTeamModel>();
    match->rightTeam->name = "苍狼";
    bet->match = match;
    return bet;
}

Ref<OVEsportUserModel> makeUser(std::int64_t account, std::int64_t soulGold) {
    auto user = New<OVEsportUserModel>();
    user->account = account;
    user->soulGold = soulGold;
    return user;
}

void BetTest::SetUp() {
    esportstest::EsportsFakeTest::SetUp();
    OVSession::sharedInstance()->resetForTesting();
}

void BetTest::TearDown() {
    // Lets work still under way finish before the session is reset, so that a late reply cannot
    // write into the clean one. The base class goes last, the reverse of SetUp().
    testenv::settle();
    OVSession::sharedInstance()->resetForTesting();
    esportstest::EsportsFakeTest::TearDown();
}

void BetTest::signInApp(std::int64_t uid, const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test runs on, not signed in.
    ASSERT_TRUE(signIn(uid, name));
    // A chosen nickname: the once-only rename prompt stays away.
    OVPostApiData::sharedInstance()->userInfo()->nameTimes = 1;
}

// Two rounds, because a reply handled in one may start a timer or a further request that needs the
// next. Time moves by twice the argument: pump(0.5) advances one second.
void BetTest::pump(double seconds) {
    testenv::settle();
    RunLoop::main().advance(seconds);
    testenv::settle();
    RunLoop::main().advance(seconds);
    testenv::settle();
}

// Returns the details of the matching events in the order recorded, so orders[1] is the second
// order. Without any events the result is empty, not an error.
std::vector<Value> BetTest::events(const std::string& kind) {
    std::vector<Value> found;
    const Value records = fake().records();
    if (!records.contains("events")) return found;
    for (const auto& event : records["events"]) {
        if (event.contains("kind") && event["kind"] == kind) found.push_back(event["detail"]);
    }
    return found;
}

std::pair<std::int64_t, std::int64_t> BetTest::purse() {
    // Names the player but no new balance, so the call changes nothing and only the answer is
    // used.
    const Value answer = fake().controlGuess(Value{{"player", 42}});
    const auto number = [&](const char* key) {
        // -1 stands for a missing or non-numeric balance, so it cannot be taken for an empty purse
        // of 0.
        return answer.contains(key) && answer[key].is_number() ? answer[key].get<std::int64_t>() : -1;
    };
    return {number("account"), number("soulGold")};
}

}  // namespace bettest
