/*
 * Backs the news tests with loopback servers and a reset that puts the app's singletons and the
 * fakes into a known state. The servers are built on first use, live until the process ends, and
 * write their addresses into DeploymentSettings as they are built. FakeNewsSearch keeps a table of
 * channels that tests fill in; its request handler records the query and cuts a page out of that
 * table, both under one mutex. The other helpers build reply bodies, show a controller in a key
 * window and swap host settings for a scope.
 */
#include "NewsTestSupport.h"

#include "8_db/news/OVNewsManager.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "storage/GeneratedResources.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/imagecache/ImageCache.h"
#include "network/OVApiClent.h"
#include "network/Reachability.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "storage/NSUserDefaults.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "6_util/UIDevice+Category.h"

namespace newstest {

namespace {
// The bool exists so that its initialiser runs before main and registers the hook; no test has to
// call a setup function.
const bool kNewsTestResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        AnalyticsClient::resetForTesting();
        NSUserDefaults::resetStandardUserDefaults();
        Reachability::shared()->resetForTesting();
        OVNewsManager::resetSharedInstance();
        ImageLoader::shared().cancelPrefetching();
        // The first call also constructs the fake and writes its address into the settings, so
        // even a test that never touches it has its searches sent to loopback. The same holds for
        // the two servers below.
        FakeNewsSearch::shared().reset();
        esportsServer().reply("POST", "/api/graphql", {404, "text/plain", "not found"});
        esportsServer().clearRequests();
        auto& live = livePlatforms();
        live.setPluRooms({});
        live.setDouyuRooms({});
        live.setClockBody(std::nullopt);
        live.setClockStatus(200);
        live.setClock(1500000000);
        live.server().clearRequests();
        // The main bundle is the source tree's; the pictures are drawn into the build's.
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    });
    return true;
}();
}  // namespace

testsupport::HttpTestServer& esportsServer() {
    // Allocated with new and not deleted, so no destructor runs at exit while something may still
    // use the server.
    static testsupport::HttpTestServer* server = [] {
        auto* s = new testsupport::HttpTestServer();
        for (int envType = 0; envType <= 3; ++envType) {
            DeploymentSettings::shared().setString(envType, "kEsportApiUrl", s->url("/api/graphql"));
        }
        return s;
    }();
    return *server;
}

testsupport::FakeLivePlatforms& livePlatforms() {
    static testsupport::FakeLivePlatforms* platforms = [] {
        // The sign suffix is read once, when the fakes are built; changing the setting afterwards
        // does not reach them.
        auto* p = new testsupport::FakeLivePlatforms(DeploymentSettings::shared().string("douyuListSignSuffix"));
        for (const char* key : {"pluStreamsBaseUrl", "douyuApiBaseUrl", "douyuRoomInfoBaseUrl", "douyuMobileBaseUrl"}) {
            DeploymentSettings::shared().setString(-1, key, p->baseURL() + "/");
        }
        return p;
    }();
    return *platforms;
}

// liveRooms(3) gives the ids "1000", "1001" and "1002"; n of zero or less gives an empty list.
std::vector<testsupport::FakeLiveRoom> liveRooms(int n, int firstId) {
    std::vector<testsupport::FakeLiveRoom> rooms;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(firstId + i);
        rooms.push_back({id, "房间 " + id, "主播 " + id, "", 1500000000});
    }
    return rooms;
}

std::string appMenuReply(const std::vector<std::tuple<int, int, std::string>>& entries) {
    Value items = Value::array();
    for (const auto& [width, height, url] : entries) {
        items.push_back({{"name", "入口"}, {"image", {{"url", ""}, {"width", width}, {"height", height}}}, {"url", url}});
    }
    return Value{{"esport_error", 0}, {"data", {{"appMenuItems", items}}}}.dump();
}

// Used for served and cached items alike, so item 3 of channel "k" is "k-3" in both and only the
// title tells them apart.
std::string itemId(const std::string& kdid, int n) { return kdid + "-" + std::to_string(n); }

FakeNewsSearch& FakeNewsSearch::shared() {
    static FakeNewsSearch* search = new FakeNewsSearch();
    return *search;
}

FakeNewsSearch::FakeNewsSearch() {
    DeploymentSettings::shared().setString(-1, "newsSearchBaseUrl", server_.baseURL() + "/");
    // The handler captures this, which stays valid because shared() does not delete the object.
    server_.handle("GET", "/search.jsp", [this](const testsupport::RecordedRequest& r) { return answer(r); });
}

// Leaves server_ alone: replies that tests routed on it and requests it recorded stay, and replies
// already held are not released.
void FakeNewsSearch::reset() {
    std::lock_guard lock(mutex_);
    channels_.clear();
    queries_.clear();
    failure_.reset();
    held_ = false;
}

void FakeNewsSearch::setChannel(const std::string& kdid, int total, std::optional<std::string> hits) {
    std::lock_guard lock(mutex_);
    // Replaces the whole channel, including its short pages, so setShortPage has to come after
    // setChannel.
    channels_[kdid] = Channel{total, std::move(hits), {}};
}

void FakeNewsSearch::setShortPage(const std::string& kdid, int pn, int count) {
    std::lock_guard lock(mutex_);
    // An unknown channel is created here with a total of 0, and its pages stay empty because a
    // short count can only lower a page.
    channels_[kdid].shortPages[pn] = count;
}

void FakeNewsSearch::failWith(int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    failure_ = std::make_pair(status, body);
}

void FakeNewsSearch::setHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

std::vector<SearchQuery> FakeNewsSearch::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

std::vector<SearchQuery> FakeNewsSearch::queriesFor(const std::string& kdid) const {
    std::vector<SearchQuery> out;
    // Goes through queries(), which takes the lock and returns a copy. Locking here as well would
    // deadlock, since std::mutex is not recursive.
    for (const auto& q : queries()) {
        if (q.kdid == kdid) out.push_back(q);
    }
    return out;
}

void FakeNewsSearch::clearQueries() {
    std::lock_guard lock(mutex_);
    queries_.clear();
}

testsupport::CannedReply FakeNewsSearch::answer(const testsupport::RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    SearchQuery query{request.queryValue("kdid"), std::atoi(request.queryValue("pn").c_str()),
                      std::atoi(request.queryValue("pc").c_str())};
    // Recorded before the failure check and before any default is applied, so failed queries count
    // too and a non-numeric pn shows as 0.
    queries_.push_back(query);
    if (failure_) return {failure_->first, "application/json", failure_->second, held_, {}};
    // The count test keeps operator[] from adding an entry for a channel that was only asked
    // about.
    const Channel channel = channels_.count(query.kdid) ? channels_[query.kdid] : Channel{};
    Value items = Value::array();
    const int pageSize = query.pc > 0 ? query.pc : 10;
    // With a total of 25 and pc 10, page 3 starts at 20 and holds min(10, 5) = 5 items; page 4
    // starts at 30, and 25 - 30 is clamped to 0.
    const int first = (std::max(query.pn, 1) - 1) * pageSize;
    int count = std::max(0, std::min(pageSize, channel.total - first));
    if (auto it = channel.shortPages.find(query.pn); it != channel.shortPages.end()) count = std::min(count, it->second);
    for (int i = first; i < first + count; ++i) {
        items.push_back({{"newsid", itemId(query.kdid, i)},
                         {"newstitle", "新闻 " + itemId(query.kdid, i)},
                         {"newslead", "摘要"},
                         {"newsurl", server_.url("/article/" + itemId(query.kdid, i))},
                         {"newspic", ""}});
    }
    Value reply{{"kdid", query.kdid}, {"pn", query.pn}, {"indexdata", items}};
    reply["hits"] = channel.hits ? Value(*channel.hits) : Value(std::to_string(channel.total));
    if (channel.hits && *channel.hits == "<none>") reply.erase("hits");
    return {200, "text/html", reply.dump(), held_, {}};
}

Value cachedReply(const std::string& kdid, int count, const std::string& hits) {
    Value items = Value::array();
    for (int i = 0; i < count; ++i) {
        items.push_back({{"newsid", itemId(kdid, i)}, {"newstitle", "缓存 " + itemId(kdid, i)}});
    }
    return Value{{"kdid", kdid}, {"hits", hits}, {"pn", 1}, {"indexdata", items}};
}

void settleNetwork() { testenv::settle(); }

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

MakerHostsPointedAt::MakerHostsPointedAt(const std::string& host) {
    auto& settings = DeploymentSettings::shared();
    for (const char* key : {"kOfficialDomain", "kCookieDomain", "kEsportWebHost", "kMemberWebUrl", "communityWebHost"}) {
        for (int env = -1; env <= 3; ++env) {
            // The old value is read before it is overwritten. Five keys over environments -1 to 3
            // make 25 entries, and -1 goes with the string(key) overload.
            saved_.emplace_back(env, key, env < 0 ? settings.string(key) : settings.string(env, key));
            settings.setString(env, key, host);
        }
    }
    // Comes after the loop, so that whatever is built again afterwards sees all the new hosts.
    OVAppConstant::sharedInstance().reset();
}

// Puts back what the constructor found, so nested instances must end in the reverse order of their
// creation.
MakerHostsPointedAt::~MakerHostsPointedAt() {
    for (const auto& [env, key, value] : saved_) DeploymentSettings::shared().setString(env, key, value);
    OVAppConstant::sharedInstance().reset();
}

}  // namespace newstest
