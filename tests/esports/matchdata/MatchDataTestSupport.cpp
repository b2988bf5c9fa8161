/*
 * Builds what the post-match tests run on: team models made in code, the same kind of data as
 * JSON, an HTTP endpoint that answers per round, and a window to show pages in. A test starts the
 * endpoint, which puts its address into the settings, then sets replies and shows a page. Requests
 * are matched by the round number in their body and recorded, so tests can check what was asked as
 * well as what came back. The endpoint must be running before a page sends its first request.
 * Shared application state is put back by a reset hook, while the window, the endpoint and the
 * database are let go after each test.
 */
#include "MatchDataTestSupport.h"

#include <regex>

#include "6_util/UIDevice+Category.h"
#include "8_db/dbManager/OVDbManager.h"
#include "core/BuildPaths.h"
#include "device/analytics/AnalyticsClient.h"
#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace matchdatatest {

namespace {
// The initializer runs once when the program loads, which registers the hook before the first
// test; the value itself carries no meaning. The hook clears shared objects, so that a screen size
// or network status set in one test does not reach the next.
const bool kMatchDataResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        AnalyticsClient::resetForTesting();
        OVDbManager::resetSharedInstance();
        Reachability::shared()->resetForTesting();
    });
    return true;
}();
}  // namespace

// Players and bans keep the order given, which decides how pages pair them. Team totals such as
// killMost are not worked out from the players; they keep the model's defaults until a test sets
// them.
Ref<OVEsportTeamMatchOffDataModel> makeTeam(const std::string& name, std::vector<PlayerFigures> players,
                                            std::vector<std::int64_t> bans) {
    auto team = New<OVEsportTeamMatchOffDataModel>();
    team->team = New<OVEsportTeamModel>();
    team->team->name = name;
    team->team->logo = "";
    for (const auto& figures : players) {
        auto player = New<OVEsportTeamMatchOffPersonalDataModel>();
        player->player = figures.name;
        player->kill = figures.kill;
        player->death = figures.death;
        player->assists = figures.assists;
        player->money = figures.money;
        player->output = figures.output;
        player->heroCode = figures.heroCode;
        team->personalData.push_back(player);
    }
    for (const auto code : bans) {
        auto ban = New<OVEsportTeamMatchOffDataBanListModel>();
        ban->code = code;
        team->banList.push_back(ban);
    }
    return team;
}

// Figures grow with the player's index, so rows can be told apart. The third player (i = 2) has
// hero 103, money 3000, output 6000, 2 kills and 4 assists. The win flag also changes the team's
// kill figures, while the four event times are 0.
Value teamJson(const std::string& id, const std::string& name, int players, bool won, std::int64_t duration) {
    Value people = Value::array();
    for (int i = 0; i < players; ++i) {
        people.push_back({{"player", name + "选手" + std::to_string(i + 1)},
                          {"hero", {{"code", 101 + i}, {"name", "x"}, {"icon", ""}}},
                          {"money", 1000 * (i + 1)},
                          {"output", 2000 * (i + 1)},
                          {"kill", i},
                          {"death", 1},
                          {"assists", 2 * i},
                          {"kda", 1.5},
                          {"gpm", 400},
                          {"lh", 100},
                          {"eyes", 3},
                          {"killGuLun", 0}});
    }
    return {{"team", {{"id", id}, {"name", name}, {"logo", ""}}},
            {"banList", Value::array({{{"code", 110}, {"name", "x"}, {"icon", ""}}})},
            {"duration", duration},
            {"killAmount", won ? 20 : 9},
            {"isWin", won},
            {"killMost", won ? 8 : 5},
            {"kdaMost", 6},
            {"fightRateMost", 0.5},
            {"lhMost", 200},
            {"gpmMost", 480},
            {"money", 40000},
            {"output", 60000},
            {"eyes", 12.5},
            {"killGuLun", 1},
            {"firstBloodTime", 0},
            {"firstKillTime", 0},
            {"breakBarrackTime", 0},
            {"breakTowerTime", 0},
            {"personalData", people}};
}

// The handler uses the mutex and the maps through this. http_ is declared last in the class, so it
// is built after them and destroyed before them, and the handler cannot outlive what it uses.
OffDataServer::OffDataServer() : http_(std::make_unique<testsupport::HttpTestServer>()) {
    http_->handle("POST", "/api/graphql", [this](const testsupport::RecordedRequest& request) {
        // The round is the unquoted number after "round:".
        std::int64_t round = -1;
        std::smatch match;
        const std::string body = request.body;
        // "round: 2" gives 2, while a quoted number does not match and leaves -1. That value is
        // recorded too, so a badly written query shows up in roundsAsked().
        if (std::regex_search(body, match, std::regex(R"(round:\s*(-?\d+))"))) round = std::stoll(match[1]);
        std::lock_guard lock(mutex_);
        asked_.push_back(round);
        // Looking for the key first keeps operator[] from adding an entry for each round asked.
        // Holding and reply are both fixed at this point: the text is written out now, so a later
        // setReply() does not alter a reply already waiting.
        const bool held = held_.count(round) && held_[round];
        const auto found = replies_.find(round);
        if (found == replies_.end()) return testsupport::CannedReply{500, "application/json", "{}", held, {}};
        return testsupport::CannedReply{200, "application/json", found->second.dump(), held, {}};
    });
}

// Defined here because HttpTestServer is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
OffDataServer::~OffDataServer() = default;

void OffDataServer::setReply(std::int64_t round, Value reply) {
    std::lock_guard lock(mutex_);
    replies_[round] = std::move(reply);
}

// Removes the reply, which returns the round to the HTTP 500 of a round that was not set.
void OffDataServer::setFailure(std::int64_t round) {
    std::lock_guard lock(mutex_);
    replies_.erase(round);
}

void OffDataServer::holdRound(std::int64_t round, bool held) {
    std::lock_guard lock(mutex_);
    held_[round] = held;
}

// The default count is the largest size_t, so a call without an argument lets go of whatever is
// waiting.
void OffDataServer::release(std::size_t count) { http_->release(count); }

std::size_t OffDataServer::heldCount() const { return http_->heldCount(); }

// Hands out a copy made under the lock, so the caller can compare it while further requests are
// recorded.
std::vector<std::int64_t> OffDataServer::roundsAsked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

std::string OffDataServer::url() const { return http_->url("/api/graphql"); }

void MatchDataTest::SetUp() {
    (void)kMatchDataResetRegistered;
    // The drawn pictures beside the shipped bundle.
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
}

// The window goes first, then pending work is finished while the endpoint can still answer; only
// after that are the endpoint and the database dropped.
void MatchDataTest::TearDown() {
    navigation = nullptr;
    window = nullptr;
    testenv::settle();
    server.reset();
    OVDbManager::resetSharedInstance();
}

void MatchDataTest::useOffDataServer() {
    server = std::make_unique<OffDataServer>();
    auto& settings = DeploymentSettings::shared();
    // The address is written under each environment from -1 to 3, so it does not matter which of
    // these is in use.
    for (const int env : {-1, 0, 1, 2, 3}) settings.setString(env, "kEsportApiUrl", server->url());
}

// Replaces the navigation controller and window of an earlier call, so a test can show one page
// after another in a loop.
void MatchDataTest::show(const Ref<UIViewController>& controller) {
    navigation = New<UINavigationController>(controller);
    window = New<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
}

void MatchDataTest::useDevice(const std::string& modelIdentifier, double screenWidth) {
    UIDevice::currentDevice()->setModelIdentifier(modelIdentifier);
    // Reset after the new identifier is set, so that the device class is worked out again from it.
    UIDevice_Category::resetForTesting();
    // Width 414 gives height 736 and 375 gives 667; any other width, 320 for example, gets 568.
    const double height = screenWidth == 414 ? 736 : screenWidth == 375 ? 667 : 568;
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, screenWidth, height});
}

}  // namespace matchdatatest
