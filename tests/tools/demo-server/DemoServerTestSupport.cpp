#include "DemoServerTestSupport.h"

#include <gtest/gtest.h>

#include "core/BuildPaths.h"
#include "core/RunLoop.h"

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
    EXPECT_TRUE(demo::DemoServer::readDeployment(std::string(buildpaths::resourcesDir()) + "/settings/deployment.json",
                                                 &config, &error))
        << error;
    return config;
}

demo::DemoServer& demoServer() {
    static demo::DemoServer* server = new demo::DemoServer(demoTestConfig());
    return *server;
}

std::map<std::string, std::string> portVariables(const demo::DemoServer& server) {
    std::map<std::string, std::string> out;
    for (const auto& [name, port] : server.ports()) out[name] = std::to_string(port);
    // The esports fake is not part of this backend; nothing listens there.
    out["esports"] = out["esportsblock"] = "9";
    return out;
}

}  // namespace demotest
