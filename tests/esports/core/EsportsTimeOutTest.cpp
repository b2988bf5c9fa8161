// The esports client's request time-out: every request to either endpoint
// carries the 10-second limit, and a reply the peer holds back reaches its
// caller once, whatever the app's clock did meanwhile.
#include <gtest/gtest.h>

#include "EsportsFakeTest.h"
#include "core/RunLoop.h"
#include "esports/api/OVEsportGraphQL.h"
#include "network/OVApiClent.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"

namespace {

using esportstest::EsportsFakeTest;

class EsportsTimeOutTest : public EsportsFakeTest {
protected:
    testsupport::HttpTestServer peer;

    void SetUp() override {
        EsportsFakeTest::SetUp();
        auto& settings = DeploymentSettings::shared();
        for (const int env : {-1, 0, 1, 2, 3}) {
            settings.setString(env, "kEsportApiUrl", peer.url("/api/graphql"));
            settings.setString(env, "kEsportPlainApiUrl", peer.url("/block/graphql"));
        }
    }
    void TearDown() override {
        peer.release();
        testenv::settle();
        EsportsFakeTest::TearDown();
    }
};

TEST_F(EsportsTimeOutTest, EveryRequestCarriesTheTenSecondLimitAndAHeldReplyArrivesOnce) {
    EXPECT_EQ(OVApiClent::kTimeoutInterval, 10.0);
    struct Case {
        const char* name;
        const char* path;
        void (*post)(const std::string&, OVEsportGraphQL::Success, OVEsportGraphQL::Failure);
    };
    for (const auto& c : {Case{"main", "/api/graphql", &OVEsportGraphQL::post},
                          Case{"block list", "/block/graphql", &OVEsportGraphQL::postBlockList}}) {
        SCOPED_TRACE(c.name);
        peer.reply("POST", c.path, {200, "application/json", R"({"data":{"user":null}})", true});
        int successes = 0;
        int failures = 0;
        double limit = 0;
        c.post(
            "query q {user {uid}}",
            [&](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>&) {
                ++successes;
                if (operation) limit = operation->request().timeoutInterval();
            },
            [&](const Ref<HTTPRequestOperation>& operation, const Ref<NSError>&) {
                ++failures;
                if (operation) limit = operation->request().timeoutInterval();
            });
        testenv::settle();
        ASSERT_EQ(peer.heldCount(), 1u);
        // The limit is the transport's, on the device's own clock: the app's
        // clock moving past it ends nothing.
        RunLoop::main().advance(OVApiClent::kTimeoutInterval + 1);
        EXPECT_EQ(successes + failures, 0);
        peer.release();
        testenv::settle();
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(limit, OVApiClent::kTimeoutInterval);
    }
}

}  // namespace
