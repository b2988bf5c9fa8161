// Fakes torn down while a client still sends: every request either is served
// into a record that still exists or finds the server gone, never a freed one.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/fakes/FakeMakerWebServer.h"
#include "support/fakes/FakePlaceProvider.h"
#include "support/servers/HttpTestServer.h"

namespace {

// Requests `path` on `port` over and over until told to stop, on its own thread.
class TeardownHammer {
public:
    TeardownHammer(int port, std::string path) {
        thread_ = std::thread([this, port, path = std::move(path)] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            while (!stop_.load()) {
                if (client.Get(path)) answered_.fetch_add(1);
            }
        });
    }
    ~TeardownHammer() {
        stop_.store(true);
        thread_.join();
    }
    int answered() const { return answered_.load(); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

struct TeardownCase {
    const char* name;
    const char* path;
    // Builds the fake, hands back its port and how to destroy it.
    std::function<std::pair<int, std::function<void()>>()> make;
};

class FakeTeardownTest : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(FakeTeardownTest, RequestsDuringTeardownFindTheRecordOrNoServer) {
    const TeardownCase& c = GetParam();
    for (int round = 0; round < 30; ++round) {
        auto [port, destroy] = c.make();
        TeardownHammer hammer(port, c.path);
        // Torn down with requests in flight: only once some were answered.
        while (hammer.answered() < 3) std::this_thread::yield();
        destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fakes, FakeTeardownTest,
    ::testing::Values(TeardownCase{"MakerWeb", "/member",
                                   [] {
                                       auto fake = std::make_shared<testsupport::FakeMakerWebServer>("key", "secret");
                                       return std::make_pair(fake->http().port(),
                                                             std::function<void()>([fake]() mutable { fake.reset(); }));
                                   }},
                      TeardownCase{"PlaceProvider", "/place/v2/search?ak=wrong",
                                   [] {
                                       auto fake = std::make_shared<testsupport::FakePlaceProvider>("key");
                                       return std::make_pair(fake->http().port(),
                                                             std::function<void()>([fake]() mutable { fake.reset(); }));
                                   }}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return std::string(info.param.name); });

}  // namespace
