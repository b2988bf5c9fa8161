/*
 * Gives the game-data tests a known starting state and a news search that answers on loopback. A
 * hook registered at program start resets the application, screen, device and database singletons,
 * and set-up then points settings and bundle at the test's own sources. The search server lives as
 * long as the process, so tests change its content through reset instead of making a new one. SQL
 * helpers open their own connection to the installed database for each call.
 */
#include "GameDataTestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIDevice+Category.h"
#include "8_db/dbManager/OVDbManager.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/analytics/AnalyticsClient.h"
#include "storage/NSBundle.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "core/Value.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace gamedatatest {

namespace {
// The initializer of this constant registers the hook, once and before any test starts. The value
// itself carries nothing.
const bool kGameDataResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        AnalyticsClient::resetForTesting();
        OVDbManager::resetSharedInstance();
    });
    return true;
}();

std::string installedGameDatabase() {
    // The result is dropped: the call is there so that the manager exists before its database file
    // is opened directly.
    OVDbManager::shareDbManager();
    return (Sandbox::documents() / "game-info.db").string();
}
}  // namespace

// Defined here so that the header needs only the name and does not pull in the HTTP server.
struct FreeHeroNewsSearch::Server {
    testsupport::HttpTestServer http;
};

FreeHeroNewsSearch& FreeHeroNewsSearch::shared() {
    // Never deleted, so the server is not torn down at exit and its handler can keep using this
    // object.
    static FreeHeroNewsSearch* search = new FreeHeroNewsSearch();
    return *search;
}

FreeHeroNewsSearch::FreeHeroNewsSearch() : server_(std::make_shared<Server>()) {
    // Page pn covers the items from (pn - 1) * pc on. With 30 items and pc 12, page 3 starts at 24
    // and has 6, while page 4 starts at 36 and the count of -6 is raised to 0. The lock keeps
    // requests apart from a test calling reset or pagesAsked.
    server_->http.handle("GET", "/search.jsp", [this](const testsupport::RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        const std::string kdid = request.queryValue("kdid");
        // atoi gives 0 for a missing or non-numeric value, which is raised to 1.
        const int pn = std::max(1, std::atoi(request.queryValue("pn").c_str()));
        const int pc = std::max(1, std::atoi(request.queryValue("pc").c_str()));
        pagesAsked_.push_back(pn);
        const int first = (pn - 1) * pc;
        int count = std::max(0, std::min(pc, total_ - first));
        // A short page loses its tail only; later pages still start where they would have, so the
        // items cut off appear on no page.
        if (auto it = shortPages_.find(pn); it != shortPages_.end()) count = std::min(count, it->second);
        Value items = Value::array();
        for (int i = first; i < first + count; ++i) {
            // The id is made from the item's index, so an item sent twice has the same id both
            // times.
            const std::string id = kdid + "-" + std::to_string(i);
            items.push_back({{"newsid", id}, {"newstitle", "周免 " + id}, {"newslead", "摘要"}});
        }
        // The hits stay at the full total even when a page was cut short.
        const Value reply{{"kdid", kdid}, {"pn", pn}, {"hits", std::to_string(total_)}, {"indexdata", items}};
        return testsupport::CannedReply{200, "text/html", reply.dump(), 0, {}};
    });
}

// Also forgets the recorded pages, so each test counts from zero.
void FreeHeroNewsSearch::reset(int total, std::map<int, int> shortPages) {
    std::lock_guard lock(mutex_);
    total_ = total;
    shortPages_ = std::move(shortPages);
    pagesAsked_.clear();
}

std::vector<int> FreeHeroNewsSearch::pagesAsked() const {
    std::lock_guard lock(mutex_);
    return pagesAsked_;
}

std::string FreeHeroNewsSearch::baseURL() const { return server_->http.baseURL(); }

void GameDataTest::SetUp() {
    (void)kGameDataResetRegistered;
    // Before any page asks the news search, so its client takes this address.
    DeploymentSettings::shared().setString(-1, "newsSearchBaseUrl", FreeHeroNewsSearch::shared().baseURL() + "/");
    // No news items unless a test asks for some.
    FreeHeroNewsSearch::shared().reset(0);
    NSBundle::setMainBundlePath(buildpaths::generatedResourcesDir());
    NSBundle_Orvyn::setGeneratedResourcesRoot("");
}

void GameDataTest::TearDown() {
    // The screens are let go before the database manager is reset, so pages do not outlive it
    // through these references.
    navigation = nullptr;
    window = nullptr;
    OVDbManager::resetSharedInstance();
}

void GameDataTest::show(const Ref<UIViewController>& controller) {
    navigation = New<UINavigationController>(controller);
    window = New<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    // Lays out at once, so views have their frames when the caller goes on.
    window->layoutIfNeeded();
}

bool GameDataTest::waitFor(const std::function<bool()>& condition) {
    // Gives up after 5 seconds; the result says whether the condition was met, so callers assert
    // it.
    return RunLoop::main().runUntil(condition, 5.0);
}

void GameDataTest::useDevice(const std::string& modelIdentifier, double screenWidth) {
    UIDevice::currentDevice()->setModelIdentifier(modelIdentifier);
    UIDevice_Category::resetForTesting();
    // Width 414 goes with height 736, 375 with 667, and any other width gets 568.
    const double height = screenWidth == 414 ? 736 : screenWidth == 375 ? 667 : 568;
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, screenWidth, height});
}

// A failed open or a bad query gives an empty vector, not a test failure. SQL NULL is read as 0.
std::vector<long long> GameDataTest::integers(const std::string& sql) {
    std::vector<long long> out;
    sqlite3* db = nullptr;
    if (sqlite3_open(installedGameDatabase().c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) out.push_back(sqlite3_column_int64(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

void GameDataTest::execute(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(installedGameDatabase().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the buffer is freed, since the assertion below still prints it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last because a failed ASSERT leaves the function, which would skip the clean-up
    // above.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

}  // namespace gamedatatest
