/*
 * Gives the esports tab's screen tests a repeatable world: stubbed replies, a clean session and a
 * window to show pages in. SetUp clears what an earlier test left and points the deployment
 * settings at the process-wide host. A test then programs channels and league replies, shows a
 * controller and calls pump, and its news searches come back through answer, which reads the
 * programmed counts and failures under the mutex. TearDown puts the shared esports address and
 * session back, so replies must be programmed after SetUp and before the page sends its requests.
 */
#include "EsportsTabTestSupport.h"

#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "esports/tab/OVESportContainerVC.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace esportstab {

FakeLeagueNewsHost& FakeLeagueNewsHost::shared() {
    // Allocated once and never deleted, so the handler that captures this in the constructor stays
    // valid until the process ends.
    static FakeLeagueNewsHost* host = new FakeLeagueNewsHost();
    return *host;
}

FakeLeagueNewsHost::FakeLeagueNewsHost() {
    server_.waitUntilServing();
    server_.handle("GET", "/search.jsp", [this](const testsupport::RecordedRequest& r) { return answer(r); });
}

void FakeLeagueNewsHost::reset() {
    {
        std::lock_guard lock(mutex_);
        counts_.clear();
        failures_.clear();
        searched_.clear();
    }
    auto& settings = DeploymentSettings::shared();
    // The address is written for each environment index from -1 to 3, so the tests do not depend
    // on which one is active.
    for (int env = -1; env <= 3; ++env) {
        settings.setString(env, "newsSearchBaseUrl", server_.url("/"));
        settings.setString(env, "kLeagueQueryBaseUrl", server_.url("/8001/"));
    }
    // League queries answer 404 until a test programs them, which also replaces replies left by an
    // earlier test.
    for (const char* query : {"queryGameList", "queryGroupsInRound", "queryMatchListInGameRound"}) {
        setLeagueReply(query, 404, "{}");
    }
}

void FakeLeagueNewsHost::setChannel(const std::string& kdid, int count) {
    std::lock_guard lock(mutex_);
    counts_[kdid] = count;
}

void FakeLeagueNewsHost::failChannel(const std::string& kdid, int status) {
    std::lock_guard lock(mutex_);
    failures_[kdid] = status;
}

void FakeLeagueNewsHost::setLeagueReply(const std::string& query, int status, const std::string& body) {
    server_.reply("POST", "/8001/query/" + query, testsupport::CannedReply{status, "application/json", body, false, {}});
}

std::vector<std::string> FakeLeagueNewsHost::searchedChannels() const {
    std::lock_guard lock(mutex_);
    return searched_;
}

testsupport::CannedReply FakeLeagueNewsHost::answer(const testsupport::RecordedRequest& request) {
    const std::string kdid = request.queryValue("kdid");
    int count = 0;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the failure lookup, so searchedChannels lists failed searches too, in
        // order of arrival.
        searched_.push_back(kdid);
        if (auto failed = failures_.find(kdid); failed != failures_.end()) {
            return testsupport::CannedReply{failed->second, "text/plain", "failed", false, {}};
        }
        // A channel that was never programmed keeps count 0 and answers 200 with an empty list,
        // not an error.
        if (auto found = counts_.find(kdid); found != counts_.end()) count = found->second;
    }
    Value items = Value::array();
    for (int i = 0; i < count; ++i) {
        // Ids count from 1 within the channel: channel 11 with a count of 4 yields 11-1 to 11-4.
        const std::string id = kdid + "-" + std::to_string(i + 1);
        items.push_back(Value{{"newsid", id},
                              {"newstitle", "赛事新闻" + std::to_string(i + 1)},
                              {"newslead", "导语"},
                              {"newsurl", server_.url("/article.html?id=" + id)},
                              {"newspic", ""},
                              {"newsdate", "2026-12-01"}});
    }
    const Value body{{"hits", std::to_string(count)}, {"kdid", kdid}, {"indexdata", items}};
    return testsupport::CannedReply{200, "application/json", body.dump(), false, {}};
}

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

void EsportsTabTest::SetUp() {
    esportstest::EsportsFakeTest::SetUp();
    OVSession::sharedInstance()->resetForTesting();
    OVESportContainerVC::resetCityPromptForTesting();
    FakeLeagueNewsHost::shared().reset();
    deadEsports_.waitUntilServing();
    // Read before a test can break the endpoint; restoreEsportsEndpoint writes this value back.
    esportsUrl_ = DeploymentSettings::shared().string("kEsportApiUrl");
}

void EsportsTabTest::TearDown() {
    // The settings outlive the test, so the address is restored here whether or not the test broke
    // it.
    restoreEsportsEndpoint();
    testenv::settle();
    OVSession::sharedInstance()->resetForTesting();
    esportstest::EsportsFakeTest::TearDown();
}

void EsportsTabTest::signInApp() {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-42"}, {"nickname", "青锋"}, {"url", ""}});
    ASSERT_TRUE(signIn(42, "青锋"));
}

void EsportsTabTest::pump(double seconds) {
    testenv::settle();
    RunLoop::main().advance(seconds);
    testenv::settle();
    RunLoop::main().advance(seconds);
    testenv::settle();
}

void EsportsTabTest::breakEsportsEndpoint() {
    auto& settings = DeploymentSettings::shared();
    for (int env = -1; env <= 3; ++env) settings.setString(env, "kEsportApiUrl", deadEsports_.url("/api/graphql"));
    OVAppConstant::sharedInstance().reset();
}

void EsportsTabTest::restoreEsportsEndpoint() {
    // Nothing was saved if SetUp did not get as far as reading the address; writing the empty
    // string would wipe the setting.
    if (esportsUrl_.empty()) return;
    auto& settings = DeploymentSettings::shared();
    for (int env = -1; env <= 3; ++env) settings.setString(env, "kEsportApiUrl", esportsUrl_);
    OVAppConstant::sharedInstance().reset();
}

}  // namespace esportstab
