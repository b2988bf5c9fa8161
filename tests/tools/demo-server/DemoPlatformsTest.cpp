// The demo's IM open platform and chat platform: HTTPS under the CA the demo
// makes, reached by the IM library's own requests through the demo overlay.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoServerTestSupport.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorRequest.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "demo-server/DemoImTicketRenewer.h"
#include "demo-server/DemoServer.h"
#include "foundation/NSDate.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeChatPlatform.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"

namespace {

struct DemoPlatformReplies : NSObject, VelmorRequestDelegate {
    int failures = 0;
    int loads = 0;
    Value result;
    Bytes raw;
    void requestDidFailWithError(VelmorRequest&, const Ref<NSError>&) override { ++failures; }
    void requestDidLoad(VelmorRequest&, const Value& r, const Bytes&) override {
        ++loads;
        result = r;
    }
    void requestDidLoadRawResponse(VelmorRequest&, const Bytes& body) override { raw = body; }
};

struct DemoPlatformProfile : NSObject, VelmorSessionDelegate {
    int answers = 0;
    Value profile;
    void getUserInfoResponse(const Ref<APIResponse>& r) override {
        ++answers;
        profile = r->jsonResponse;
    }
};

class DemoPlatformsTest : public ::testing::Test {
protected:
    static demo::DemoServer& server() {
        static demo::DemoServer* instance = [] {
            demo::DemoServer::Config config;
            config.seed = 5;
            std::string error;
            if (!demo::DemoServer::readDeployment(
                    std::string(buildpaths::resourcesDir()) + "/settings/deployment.json", &config, &error)) {
                ADD_FAILURE() << error;
            }
            // No folder named: the server keeps its CA in a folder of its own
            // for as long as it runs (test sandboxes go after each test).
            return new demo::DemoServer(config);
        }();
        return *instance;
    }
    void SetUp() override {
        std::map<std::string, std::string> ports;
        for (const auto& [name, port] : server().ports()) ports[name] = std::to_string(port);
        ports["esports"] = ports["esportsblock"] = "9";
        std::string error;
        ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", ports, &error)) << error;
        HTTPOperationQueue::setTrustedCAFile(server().platformCaFile());
    }
    void TearDown() override {
        HTTPOperationQueue::setTrustedCAFile("");
        DeploymentSettings::shared().reload();
    }

    // What the IM app asks when its user allows the sign-in.
    Ref<DemoPlatformReplies> grant(const std::string& uin, const std::string& skey) {
        auto replies = New<DemoPlatformReplies>();
        auto request = VelmorRequest::getRequestWithParams(
            {{"client_id", DeploymentSettings::shared().string("shareImAppId")}, {"uin", uin}, {"skey", skey}}, "POST",
            Weak<VelmorRequestDelegate>(replies), DeploymentSettings::shared().string("imOpenApiRoot") + "oauth2.0/app_grant");
        request->connect();
        EXPECT_TRUE(testenv::waitFor([&] { return replies->loads + replies->failures > 0; }));
        return replies;
    }
    // The ticket a server left for the simulator's IM app.
    static std::string ticketIn(const demo::DemoServer& server) {
        std::ifstream file(server.imAccountTicketFile(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string imAccountTicket() { return ticketIn(server()); }
};

TEST_F(DemoPlatformsTest, TheImPlatformSpeaksTlsAndNamesTheDemoUser) {
    const std::string root = DeploymentSettings::shared().string("imOpenApiRoot");
    EXPECT_EQ(root, server().imPlatform().rootURL());
    ASSERT_EQ(root.rfind("https://127.0.0.1:", 0), 0u) << root;

    const auto granted = grant(testsupport::FakeVelmorOpenPlatform::kAccountUin, imAccountTicket());
    ASSERT_EQ(granted->loads, 1);
    const std::string token = granted->result.value("access_token", "");
    const std::string openId = granted->result.value("openid", "");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(openId, server().imPlatform().openIdOf(testsupport::FakeVelmorOpenPlatform::kAccountUin));
    EXPECT_EQ(granted->result.value("expires_in", 0), 7776000);

    auto heard = New<DemoPlatformProfile>();
    auto session = VelmorOAuth::initWithAppId(DeploymentSettings::shared().string("shareImAppId"),
                                              Weak<VelmorSessionDelegate>(heard));
    session->setAccessToken(token);
    session->setOpenId(openId);
    session->setExpirationDate(NSDate(NSDate::now().timeIntervalSince1970() + 3600));
    ASSERT_TRUE(session->getUserInfo());
    ASSERT_TRUE(testenv::waitFor([&] { return heard->answers > 0; }));
    EXPECT_EQ(session->userNick(), "星河旅人");
    EXPECT_EQ(heard->profile.value("gender", ""), "男");

    // The avatar is a drawn picture on the same host.
    auto picture = New<DemoPlatformReplies>();
    auto fetch = VelmorRequest::getRequestWithParams({}, "GET", Weak<VelmorRequestDelegate>(picture),
                                                     heard->profile.value("figureurl_zk_2", ""));
    fetch->connect();
    ASSERT_TRUE(testenv::waitFor([&] { return picture->loads + picture->failures > 0; }));
    ASSERT_GE(picture->raw.size(), 8u);
    EXPECT_EQ(std::string(picture->raw.begin() + 1, picture->raw.begin() + 4), "PNG");
}

// Only the IM app, holding the ticket the demo wrote for it (its owner alone
// reads it), is granted; another process, guessing, is not.
TEST_F(DemoPlatformsTest, OnlyTheImAppsTicketIsGrantedAndUntrustedClientsAreRefused) {
    const auto permissions = std::filesystem::status(server().imAccountTicketFile()).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string ticket = imAccountTicket();
    ASSERT_FALSE(ticket.empty());
    struct Case {
        const char* who;
        std::string uin;
        std::string skey;
    };
    const std::vector<Case> cases = {
        {"no ticket", testsupport::FakeVelmorOpenPlatform::kAccountUin, ""},
        {"a guessed ticket", testsupport::FakeVelmorOpenPlatform::kAccountUin, "@K1x9Q"},
        {"the ticket for another account", "10001", ticket},
    };
    for (const auto& c : cases) {
        const auto refused = grant(c.uin, c.skey);
        ASSERT_EQ(refused->loads, 1) << c.who;
        EXPECT_EQ(refused->result.value("ret", 0), 100014) << c.who;
        EXPECT_TRUE(refused->result.value("access_token", "").empty()) << c.who;
    }

    // Without the demo's CA the handshake fails: the platform really speaks TLS.
    HTTPOperationQueue::setTrustedCAFile((testenv::sandboxRoot() / "no-such-ca.pem").string());
    const auto untrusted = grant(testsupport::FakeVelmorOpenPlatform::kAccountUin, ticket);
    EXPECT_EQ(untrusted->failures, 1);
}

// The IM app's ticket lasts a day: the demo writes a fresh one once the one
// in the file has lived half of it, and the IM app, reading the file at each
// grant, is still granted a day and more on.
TEST_F(DemoPlatformsTest, TheImAppsTicketIsRenewedBeforeItEnds) {
    using Platform = testsupport::FakeVelmorOpenPlatform;
    // A server of its own, its ticket issued now on the run loop's clock.
    demo::DemoServer own(demotest::demoTestConfig());
    std::string error;
    ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", demotest::portVariables(own), &error)) << error;
    HTTPOperationQueue::setTrustedCAFile(own.platformCaFile());
    auto ticket = [&own] { return ticketIn(own); };
    const std::string first = ticket();
    RunLoop::main().advance(Platform::kTicketSeconds / 2 - 1);
    own.renewEndingImAccountTicket();
    EXPECT_EQ(ticket(), first) << "not half a day old yet";
    RunLoop::main().advance(1);
    own.renewEndingImAccountTicket();
    const std::string renewed = ticket();
    EXPECT_NE(renewed, first);
    EXPECT_EQ(grant(Platform::kAccountUin, first)->result.value("ret", -1), 0) << "the old one lives to its end";
    RunLoop::main().advance(Platform::kTicketSeconds / 2);
    own.renewEndingImAccountTicket();
    EXPECT_EQ(grant(Platform::kAccountUin, first)->result.value("ret", -1), 100014);
    EXPECT_EQ(grant(Platform::kAccountUin, renewed)->result.value("ret", -1), 0);
    EXPECT_EQ(grant(Platform::kAccountUin, ticket())->result.value("ret", -1), 0) << "a day on";
    const auto permissions = std::filesystem::status(own.imAccountTicketFile()).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// On a clock that jumps (a simulator's, by days at once) the renewer has the
// file hold a live ticket moments after the jump, long before a minute.
TEST_F(DemoPlatformsTest, TheImAppsTicketIsRenewedMomentsAfterTheClockJumps) {
    using Platform = testsupport::FakeVelmorOpenPlatform;
    auto now = std::make_shared<std::atomic<double>>(RunLoop::main().now());
    auto config = demotest::demoTestConfig();
    config.clock = [now] { return now->load(); };
    demo::DemoServer own(config);
    std::string error;
    ASSERT_TRUE(DeploymentSettings::shared().applyOverlay("demo", demotest::portVariables(own), &error)) << error;
    HTTPOperationQueue::setTrustedCAFile(own.platformCaFile());
    const auto ticket = [&own] { return ticketIn(own); };
    const demo::DemoImTicketRenewer renewer(own);
    for (const double jump : {Platform::kTicketSeconds / 2, 2 * Platform::kTicketSeconds, 30 * Platform::kTicketSeconds}) {
        SCOPED_TRACE(jump);
        const std::string before = ticket();
        now->store(now->load() + jump);
        // Waits for the renewer's thread, a few of its turns at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ticket() == before && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_NE(ticket(), before) << "not renewed after the jump";
        EXPECT_EQ(grant(Platform::kAccountUin, ticket())->result.value("ret", -1), 0);
    }
}

TEST_F(DemoPlatformsTest, TheChatPlatformShowsItsPagesUnderTheSameCa) {
    EXPECT_EQ(DeploymentSettings::shared().string("chatOpenWebHost"), server().chatPlatform().host());
    EXPECT_EQ(DeploymentSettings::shared().string("chatLongPollHost"), server().chatPlatform().host());
    auto page = New<DemoPlatformReplies>();
    auto request = VelmorRequest::getRequestWithParams(
        {{"appid", std::string("ca7c1e52ab90d34f18")}, {"uid", std::string("7")}}, "GET", Weak<VelmorRequestDelegate>(page),
        "https://" + DeploymentSettings::shared().string("chatOpenWebHost") + "/connect/mobilecheck");
    request->connect();
    ASSERT_TRUE(testenv::waitFor([&] { return page->loads + page->failures > 0; }));
    EXPECT_EQ(page->failures, 0);
    EXPECT_NE(std::string(page->raw.begin(), page->raw.end()).find("ca7c1e52ab90d34f18://wapoauth"), std::string::npos);
}

}  // namespace
