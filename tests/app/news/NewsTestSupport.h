#pragma once
// Shared by the news tests: a clean application, screen, device, user
// defaults, read-news database and analytics before every test; a fake
// news-search server on loopback whose channels page their items as the
// real service does; and a navigation stack in a window to show pages in.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"
#include "support/fakes/FakeLivePlatforms.h"
#include "support/servers/HttpTestServer.h"

class UINavigationController;
class UIViewController;
class UIWindow;

namespace newstest {

// One query the fake server received.
struct SearchQuery {
    std::string kdid;
    int pn = 0;
    int pc = 0;
};

// "/search.jsp" on loopback (one per process: the shared HTTP client takes
// its base address once). Each channel has `total` items with ids
// "<kdid>-<n>", newest first; "hits" is the total unless overridden. A page
// may be cut short or answered with a fixed body.
class FakeNewsSearch {
public:
    static FakeNewsSearch& shared();

    void reset();
    void setChannel(const std::string& kdid, int total, std::optional<std::string> hits = std::nullopt);
    // Page `pn` of the channel returns only `count` items.
    void setShortPage(const std::string& kdid, int pn, int count);
    // Every query is answered with this status and body.
    void failWith(int status, const std::string& body);
    // Replies to queries arriving from now on wait at the server until
    // server().release().
    void setHeld(bool held);

    std::vector<SearchQuery> queries() const;
    std::vector<SearchQuery> queriesFor(const std::string& kdid) const;
    void clearQueries();

    testsupport::HttpTestServer& server() { return server_; }

private:
    FakeNewsSearch();
    testsupport::CannedReply answer(const testsupport::RecordedRequest& request);

    struct Channel {
        int total = 0;
        std::optional<std::string> hits;
        std::map<int, int> shortPages;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Channel> channels_;
    std::vector<SearchQuery> queries_;
    std::optional<std::pair<int, std::string>> failure_;
    bool held_ = false;
    testsupport::HttpTestServer server_;
};

// The esports GraphQL endpoint on loopback ("/api/graphql"); answers 404
// unless a test routes it.
testsupport::HttpTestServer& esportsServer();
// App menu entries as the esports server sends them: (picture width,
// height, link) each.
std::string appMenuReply(const std::vector<std::tuple<int, int, std::string>>& entries);

// Both live platforms on loopback, signing with the deployment's suffix;
// reset before every test (no rooms, clock 1500000000).
testsupport::FakeLivePlatforms& livePlatforms();
// n rooms with ids from `firstId`.
std::vector<testsupport::FakeLiveRoom> liveRooms(int n, int firstId = 1000);

// The item id the fake server gives item n of a channel.
std::string itemId(const std::string& kdid, int n);

// A reply dictionary as the cache stores it, with `count` items.
Value cachedReply(const std::string& kdid, int count, const std::string& hits);

// Waits until the app's queries are answered and handed over.
void settleNetwork();

// Points the maker's hosts (official, cookie, esports, member and forum
// settings) at `host` for as long as it lives: the test settings otherwise
// make every loopback page the maker's.
class MakerHostsPointedAt {
public:
    explicit MakerHostsPointedAt(const std::string& host);
    ~MakerHostsPointedAt();
    MakerHostsPointedAt(const MakerHostsPointedAt&) = delete;
    MakerHostsPointedAt& operator=(const MakerHostsPointedAt&) = delete;

private:
    std::vector<std::tuple<int, std::string, std::string>> saved_;
};

// A navigation controller around `root` in a key window.
struct Shown {
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};
Shown showInNavigation(const Ref<UIViewController>& root);

}  // namespace newstest
