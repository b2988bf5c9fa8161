// The demo backend's login server, reached the way the app reaches it: the
// deployment's "demo" block names its channels and its key, and a password
// login with either demo account gets its tickets; a wrong password gets none.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// Keeps the reply outcomes in the order they arrive, so signIn can wait for the first one. The
// remaining callbacks are fixed: the getters return 0 or empty bytes and the setters discard what
// they are given.
struct DemoLoginRecorder : XloginProtocolDelegate {
    int isEcdhBack() const override { return 0; }
    Bytes ecdhBackSig() const override { return {}; }
    void setEcdhBackSig(const Bytes&) override {}
    int iLoginState() const override { return 0; }
    void protocolSetPwdFlag(std::int8_t) override {}
    void protocolReplyOutcome(const XloginReplyOutcome& outcome) override { outcomes.push_back(outcome); }
    std::vector<XloginReplyOutcome> outcomes;
};

// Each test gets a fresh fixture and server, but DeploymentSettings and XyloginPlatformInfo are
// process-wide, so SetUp has to prepare both before signIn builds an engine.
class DemoLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::DemoServer::readDeployment(
            std::string(buildpaths::resourcesDir()) + "/settings/deployment.json", &config_, &error))
            << error;
        // The cases need two real, different accounts; a fatal assertion here keeps the test body
        // from running against an incomplete deployment.
        ASSERT_NE(config_.loginUin, 0u);
        ASSERT_NE(config_.secondLoginUin, 0u);
        ASSERT_NE(config_.secondLoginUin, config_.loginUin);
        server_ = std::make_unique<demo::DemoServer>(config_);
        std::map<std::string, std::string> ports;
        // The overlay takes text, so a port such as 8080 is passed as "8080".
        for (const auto& [name, port] : server_->ports()) ports[name] = std::to_string(port);
        // The esports fake is not part of this backend; nothing listens there.
        ports["esports"] = ports["esportsblock"] = "9";
        // Reloading first drops values left by an earlier overlay. The overlay must then be in
        // place before the key agreement below, which reads the server's public key from these
        // settings.
        DeploymentSettings::shared().reload();
        ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", ports, &error)) << error;
        XyloginPlatformInfo::resetShared();

        XloginEcdhResult agreed;
        ASSERT_EQ(XloginEcdh::initShareKey(DeploymentSettings::shared().string("xyloginServerPublicKey"), agreed), 0);
        auto& platform = XyloginPlatformInfo::shared();
        platform.ecdhShareKey = agreed.shareKey;
        platform.ecdhCliPubKey = agreed.publicKey;
        // Set after resetShared, like the key fields above, so that the values land on the
        // instance the engine will use.
        platform.netState = RemortServerList::kHostTypeCellular;
    }
    // Takes the demo overlay out again so that later tests in the process do not inherit these
    // ports.
    void TearDown() override { DeploymentSettings::shared().reload(); }

    // The outcome of one password login, and whether it brought a ticket.
    std::pair<XloginReplyOutcome::Call, bool> signIn(std::uint64_t uin, const std::string& password) {
        // Declared before the engine, so it is destroyed after it and the delegate pointer stays
        // valid for the engine's whole life.
        DemoLoginRecorder recorder;
        XloginProtocol engine(8001, 1, 1, &recorder);
        engine.setSrcAppid(16, 1, 16, 1);
        engine.setPkgHeadUin(static_cast<std::uint32_t>(uin));
        // An MD5 digest is 16 bytes; the login is built from this digest, not from the password
        // text.
        Bytes md5(16);
        md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
        MemSig a1;
        // ASSERT macros need a function returning void, so this helper uses EXPECT and carries on
        // after a failure.
        EXPECT_TRUE(engine.genTGTGTbyPasswd(md5, uin, 1, a1, 1, 0, std::nullopt));
        EXPECT_EQ(engine.loginWithPasswd(a1, std::nullopt, 1), 0);
        // A zero from loginWithPasswd is not the answer: the outcome arrives through the recorder
        // while the main loop runs, for at most 15 seconds.
        if (!RunLoop::main().runUntil([&] { return !recorder.outcomes.empty(); }, 15.0)) {
            ADD_FAILURE() << "no answer for " << uin;
            return {XloginReplyOutcome::Call::Error, false};
        }
        // Looked up before resetProtocol, so the check sees the state the reply left behind.
        const bool ticket = engine.sigTlvDictByTag(0x10a) != nullptr;
        engine.resetProtocol();
        return {recorder.outcomes[0].call, ticket};
    }

    demo::DemoServer::Config config_;
    std::unique_ptr<demo::DemoServer> server_;
};

TEST_F(DemoLoginTest, DemoAccountSignsInOverBothChannels) {
    for (bool http : {false, true}) {
        // The first pass uses the initial channel and the second switches the shared server info,
        // so false has to come before true.
        if (http) XyloginPlatformInfo::shared().stServerinfo().switchNetworkType();
        const auto [call, ticket] = signIn(config_.loginUin, config_.loginPassword);
        EXPECT_EQ(call, XloginReplyOutcome::Call::Success) << (http ? "http" : "binary");
        EXPECT_TRUE(ticket) << (http ? "http" : "binary");
    }
}

// Each account signs in with its own password only: another account's
// password, or a wrong one, is refused without tickets.
TEST_F(DemoLoginTest, EachDemoAccountSignsInWithItsOwnPasswordOnly) {
    struct Case {
        const char* what;
        std::uint64_t uin;
        std::string password;
        bool accepted;
    };
    // The last two cases can be refused only if the deployment gives the accounts different
    // passwords.
    const std::vector<Case> cases = {
        {"first account", config_.loginUin, config_.loginPassword, true},
        {"second account", config_.secondLoginUin, config_.secondLoginPassword, true},
        {"first account, wrong password", config_.loginUin, config_.loginPassword + "x", false},
        {"second account, wrong password", config_.secondLoginUin, "wrong-" + config_.secondLoginPassword, false},
        {"first account, the second's password", config_.loginUin, config_.secondLoginPassword, false},
        {"second account, the first's password", config_.secondLoginUin, config_.loginPassword, false},
    };
    for (const auto& c : cases) {
        const auto [call, ticket] = signIn(c.uin, c.password);
        // A refusal must be Failed: signIn returns Error on a timeout, so a silent server cannot
        // pass as one that rejected the password.
        EXPECT_EQ(call, c.accepted ? XloginReplyOutcome::Call::Success : XloginReplyOutcome::Call::Failed) << c.what;
        EXPECT_EQ(ticket, c.accepted) << c.what;
    }
}

}  // namespace
