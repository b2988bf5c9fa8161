/*
 * Gives tests a shared in-process backend and moves the app onto it. The backend is built on the
 * first demoServer() call and then reused, so its world and sessions carry over between tests
 * until startOnFreshWorld resets them. A test calls that first, then signInAs, and demoActAs only
 * once a user is signed in. The asynchronous client calls are turned into blocking ones by waiting
 * on a flag that their callbacks set.
 */
#include "DemoServerTestSupport.h"

#include <gtest/gtest.h>

#include "community/OVPostApiData.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/ValueObject.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "support/fakes/CommunitySessions.h"

namespace demotest {

namespace {
constexpr double kDemoTestDay = 1797206400;  // a fixed day, so content is the same on every run
}  // namespace

demo::DemoServer::Config demoTestConfig() {
    demo::DemoServer::Config config;
    config.seed = 11;
    config.now = kDemoTestDay;
    // The app signs envelopes with the run loop's clock: the window is checked
    // against the same clock, and sessions and tickets end by it.
    config.clock = [] { return RunLoop::main().now(); };
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with a
    // result.
    EXPECT_TRUE(demo::DemoServer::readDeployment(std::string(buildpaths::resourcesDir()) + "/settings/deployment.json",
                                                 &config, &error))
        << error;
    return config;
}

demo::DemoServer& demoServer() {
    // Allocated and never deleted, so no destructor runs at process exit.
    static demo::DemoServer* server = new demo::DemoServer(demoTestConfig());
    return *server;
}

std::map<std::string, std::string> portVariables(const demo::DemoServer& server) {
    std::map<std::string, std::string> out;
    // Ports become decimal text, so 8080 is stored as "8080".
    for (const auto& [name, port] : server.ports()) out[name] = std::to_string(port);
    // The esports fake is not part of this backend; nothing listens there.
    out["esports"] = out["esportsblock"] = "9";
    return out;
}

void startOnFreshWorld(const std::string& openId) {
    demoServer().resetWorld();
    demoServer().admitOpenId(openId);
    std::string error;
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(resetAppOntoDemo(&error)) << error;
}

void signInAs(const std::string& openId) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", openId}, {"nickname", "夜行者"}, {"url", demoServer().imageURL("/avatar/1.png")}});
    bool signedIn = false;
    // The flag marks that an answer came, whatever its outcome.
    OVPostApiData::sharedInstance()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { signedIn = true; });
    testenv::waitFor([&] { return signedIn; });
}

void demoActAs(std::int64_t uid) {
    auto user = OVPostApiData::sharedInstance()->userInfo();
    ASSERT_TRUE(user);
    user->uid = uid;
    user->sid = demoServer().sessions().open(uid);
}

bool resetAppOntoDemo(std::string* error) {
    DeploymentSettings::shared().reload();
    OVAppConstant::sharedInstance().reset();
    OVSession::sharedInstance()->resetForTesting();
    OVPostApiData::resetSharedInstanceForTesting();
    // The overlay goes on last, over the freshly reloaded settings.
    return DeploymentSettings::shared().applyOverlay("demo", portVariables(demoServer()), error);
}

Value demoRawCall(const std::function<void(OVBaseApiClient::Success, OVBaseApiClient::Failure)>& send) {
    Value answer;
    bool done = false;
    send([&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
             // A reply of another type leaves the answer null, just as a failure does.
             if (auto raw = std::dynamic_pointer_cast<ValueObject>(reply)) answer = raw->value;
             done = true;
         },
         [&](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { done = true; });
    testenv::waitFor([&] { return done; });
    return answer;
}

}  // namespace demotest
