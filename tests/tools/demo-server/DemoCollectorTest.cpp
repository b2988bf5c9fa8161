// The demo's analytics collector: TLS under the CA it writes, reached by the
// app's uploader through the demo overlay of the deployment settings.
#include <gtest/gtest.h>

#include <atomic>

#include "analytics/PXOQSAActiveEvent.h"
#include "analytics/PXOQSASocket.h"
#include "core/BuildPaths.h"
#include "demo-server/DemoServer.h"
#include "network/settings/DeploymentSettings.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeAnalyticsCollector.h"

TEST(DemoCollectorTest, UploaderReachesTheDemoCollectorOverTls) {
    demo::DemoServer::Config config;
    config.seed = 3;
    std::string error;
    ASSERT_TRUE(demo::DemoServer::readDeployment(std::string(buildpaths::resourcesDir()) + "/settings/deployment.json",
                                                 &config, &error))
        << error;
    config.collectorCaFile = testenv::sandboxRoot() / "collector-ca.pem";
    demo::DemoServer server(config);
    std::map<std::string, std::string> ports;
    for (const auto& [name, port] : server.ports()) ports[name] = std::to_string(port);
    // The esports fake is not part of this backend; nothing listens there.
    ports["esports"] = ports["esportsblock"] = "9";
    auto& settings = DeploymentSettings::shared();
    ASSERT_TRUE(settings.applyOverlay("demo", ports, &error)) << error;
    settings.setString(-1, "analyticsCollectorCaFile", config.collectorCaFile.string());

    std::atomic<int> delivered{0};
    auto event = std::make_shared<PXOQSAActiveEvent>();
    event->duration = 2;
    PXOQSASocket::getInstance().sendEvent(event, [&](bool ok, const PXOQSASendBatch&, bool) { delivered = ok ? 1 : -1; });
    ASSERT_TRUE(testenv::waitFor([&] { return delivered != 0; }));
    EXPECT_EQ(delivered, 1);
    ASSERT_EQ(server.collector().batchCount(), 1u);
    EXPECT_EQ(server.collector().allKinds(), std::vector<std::int64_t>{4});
    PXOQSASocket::getInstance().resetForTesting();
    settings.reload();
}
