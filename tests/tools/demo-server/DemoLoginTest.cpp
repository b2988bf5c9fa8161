// The demo backend's login server, reached the way the app reaches it: the
// deployment's "demo" block names its channels and its key, and a password
// login with the demo account gets its tickets.
#include <gtest/gtest.h>

#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "demo-server/DemoServer.h"
#include "network/settings/DeploymentSettings.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "protocol/XloginProtocol.h"
#include "protocol/XloginProtocolDelegate.h"
#include "transport/RemortServerList.h"

namespace {
struct DemoLoginRecorder : XloginProtocolDelegate {
    int isEcdhBack() const override { return 0; }
    Bytes ecdhBackSig() const override { return {}; }
    void setEcdhBackSig(const Bytes&) override {}
    int iLoginState() const override { return 0; }
    void protocolSetPwdFlag(std::int8_t) override {}
    void protocolReplyOutcome(const XloginReplyOutcome& outcome) override { outcomes.push_back(outcome); }
    std::vector<XloginReplyOutcome> outcomes;
};
}  // namespace

TEST(DemoLoginTest, DemoAccountSignsInOverBothChannels) {
    demo::DemoServer::Config config;
    std::string error;
    ASSERT_TRUE(demo::DemoServer::readDeployment(std::string(buildpaths::resourcesDir()) + "/settings/deployment.json",
                                                 &config, &error))
        << error;
    ASSERT_NE(config.loginUin, 0u);
    demo::DemoServer server(config);
    std::map<std::string, std::string> ports;
    for (const auto& [name, port] : server.ports()) ports[name] = std::to_string(port);
    // The esports fake is not part of this backend; nothing listens there.
    ports["esports"] = ports["esportsblock"] = "9";
    DeploymentSettings::shared().reload();
    ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", ports, &error)) << error;
    XyloginPlatformInfo::resetShared();

    XloginEcdhResult agreed;
    ASSERT_EQ(XloginEcdh::initShareKey(DeploymentSettings::shared().string("xyloginServerPublicKey"), agreed), 0);
    auto& platform = XyloginPlatformInfo::shared();
    platform.ecdhShareKey = agreed.shareKey;
    platform.ecdhCliPubKey = agreed.publicKey;
    platform.netState = RemortServerList::kHostTypeCellular;

    for (bool http : {false, true}) {
        DemoLoginRecorder recorder;
        XloginProtocol engine(8001, 1, 1, &recorder);
        engine.setSrcAppid(16, 1, 16, 1);
        engine.setPkgHeadUin(static_cast<std::uint32_t>(config.loginUin));
        if (http) platform.stServerinfo().switchNetworkType();
        Bytes md5(16);
        md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(config.loginPassword.data()),
                  config.loginPassword.size());
        MemSig a1;
        ASSERT_TRUE(engine.genTGTGTbyPasswd(md5, config.loginUin, 1, a1, 1, 0, std::nullopt));
        ASSERT_EQ(engine.loginWithPasswd(a1, std::nullopt, 1), 0);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !recorder.outcomes.empty(); }, 15.0));
        EXPECT_EQ(recorder.outcomes[0].call, XloginReplyOutcome::Call::Success) << (http ? "http" : "binary");
        EXPECT_TRUE(engine.sigTlvDictByTag(0x10a)) << (http ? "http" : "binary");
        engine.resetProtocol();
    }
    DeploymentSettings::shared().reload();
}
