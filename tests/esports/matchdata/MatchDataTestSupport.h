#pragma once
// Shared set-up of the post-match tests: a clean application, screen, device
// class and game database before every test, team statistics made in code, and a stand-in esports endpoint on
// loopback whose replies per round are set by the test and can be held.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class OVEsportTeamMatchOffDataModel;
class UINavigationController;
class UIViewController;
class UIWindow;

namespace testsupport {
class HttpTestServer;
}

namespace matchdatatest {

// One team of a round: its name, logo, kills, the player figures (kill,
// death, assists, money, output, hero code) and the banned hero codes.
struct PlayerFigures {
    std::int64_t kill = 0, death = 0, assists = 0, money = 0, output = 0, heroCode = 0;
    std::string name = "寒川";
};
Ref<OVEsportTeamMatchOffDataModel> makeTeam(const std::string& name, std::vector<PlayerFigures> players = {},
                                            std::vector<std::int64_t> bans = {});
// The JSON of one team entry as the server sends it.
Value teamJson(const std::string& id, const std::string& name, int players, bool won, std::int64_t duration = 1800);

// A loopback stand-in for the esports endpoint: answers "teamMatchDatas" of
// a round with the reply set for it (HTTP 500 without one); rounds marked
// held wait at the server until released.
class OffDataServer {
public:
    OffDataServer();
    ~OffDataServer();
    void setReply(std::int64_t round, Value reply);
    void setFailure(std::int64_t round);
    void holdRound(std::int64_t round, bool held = true);
    void release(std::size_t count = static_cast<std::size_t>(-1));
    std::size_t heldCount() const;
    // The rounds asked for, in order.
    std::vector<std::int64_t> roundsAsked() const;
    std::string url() const;

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, Value> replies_;
    std::map<std::int64_t, bool> held_;
    std::vector<std::int64_t> asked_;
    std::unique_ptr<testsupport::HttpTestServer> http_;
};

class MatchDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the controller as the root of a navigation controller.
    void show(const Ref<UIViewController>& controller);
    // Points the esports client at the stand-in endpoint.
    void useOffDataServer();
    static void useDevice(const std::string& modelIdentifier, double screenWidth);

    std::unique_ptr<OffDataServer> server;
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

}  // namespace matchdatatest
