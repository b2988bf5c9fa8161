#pragma once
// Shared by the esports tab's screen tests: the esports fake (through
// EsportsFakeTest), a loopback news host for the news search and the league
// server with replies per channel code and per path, an app account signed
// in, and a navigation stack in a key window.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/NSObject.h"
#include "support/servers/HttpTestServer.h"

class UINavigationController;
class UIViewController;
class UIWindow;

namespace esportstab {

// "/search.jsp" and the league server's "/8001/query/…" on loopback, one per
// process. A news channel answers `count` items, or fails with a status.
class FakeLeagueNewsHost {
public:
    static FakeLeagueNewsHost& shared();
    void reset();
    void setChannel(const std::string& kdid, int count);
    void failChannel(const std::string& kdid, int status);
    // The reply of a league-server query ("queryGameList", …).
    void setLeagueReply(const std::string& query, int status, const std::string& body);
    std::vector<std::string> searchedChannels() const;
    testsupport::HttpTestServer& server() { return server_; }

private:
    FakeLeagueNewsHost();
    testsupport::CannedReply answer(const testsupport::RecordedRequest& request);

    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::map<std::string, int> failures_;
    std::vector<std::string> searched_;
    testsupport::HttpTestServer server_;
};

struct Shown {
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};
Shown showInNavigation(const Ref<UIViewController>& root);

class EsportsTabTest : public esportstest::EsportsFakeTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The app account and the esports server (a real sign-in at the fake).
    void signInApp();
    // Lets requests finish and the run loop catch up (transitions included).
    void pump(double seconds = 0.5);
    // The esports endpoint pointed at a server that answers nothing useful.
    void breakEsportsEndpoint();
    void restoreEsportsEndpoint();

    testsupport::HttpTestServer deadEsports_;
    std::string esportsUrl_;
};

}  // namespace esportstab
