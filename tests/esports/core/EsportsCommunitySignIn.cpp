/*
 * Scripts the two sign-in routes of the fake community server and points the app's settings at it.
 * The route handlers read a set of shared switches on each request, so a setter takes effect from
 * the next request without registering the routes again. signIn() drives the app through the
 * community and the esports step and settles the run loop before it reads the result. The
 * destructor lets held replies go before it resets the state they rely on.
 */
#include "EsportsCommunitySignIn.h"

#include <optional>
#include <string>

#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/EsportsFake.h"

namespace esportstest {

namespace {
constexpr std::int64_t kCommunitySignInUid = 42;

// Where nothing answers: port 1 of loopback, which no test binds.
constexpr const char* kUnreachableEndpoint = "http://127.0.0.1:1/agorix.php/api";

Value communitySignInReply(const std::string& sid) {
    return Value{{"code", 0}, {"msg", ""}, {"data", {{"uid", kCommunitySignInUid}, {"sid", sid}, {"userName", "青锋"}}}};
}

Value busyRefusal() { return testsupport::FakeCommunityServer::refusal(10058, "抱歉，系统繁忙,请稍后再试"); }
}  // namespace

EsportsCommunitySignIn::EsportsCommunitySignIn() {
    auto& server = community();
    server.setClock([] { return RunLoop::main().now(); }, 300);
    // The handlers capture this copy of the pointer and not the object, so a request that arrives
    // after the destructor still finds valid switches.
    auto switches = switches_;
    server.on("V1.2", "17-1", [&server, switches](const testsupport::CommunityRequest& request) {
        // Checked before the openid, so while refusing, even an unknown player gets the busy
        // answer.
        if (switches->refuseSignIns) return busyRefusal();
        if (request.params.value("zkopenid", std::string()) != "open-42") {
            return testsupport::FakeCommunityServer::refusal(10042, "登入失败，用户不存在");
        }
        // The reply still has code 0, so the community step succeeds and only the esports step
        // fails.
        if (!switches->confirmNewSessions) return communitySignInReply("unconfirmed-42");
        return communitySignInReply(server.sessions().open(kCommunitySignInUid));
    });
    server.onHeld(
        "V1.2", "17-2",
        [&server, switches](const testsupport::CommunityRequest& request) {
            if (switches->refuseSignIns) return busyRefusal();
            // A request without a sid is looked up as an empty one. A successful renewal answers
            // with the sid that renew() returns, not the one sent.
            const auto renewed = server.sessions().renew(request.params.value("sid", std::string()));
            if (!renewed) return testsupport::FakeCommunityServer::refusal(10029, "登入过期");
            return communitySignInReply(*renewed);
        },
        [switches](const testsupport::CommunityRequest&) { return switches->holdRenewals.load(); });
    auto& settings = DeploymentSettings::shared();
    settings.setString(3, "kPostApiUrl", server.endpointURL());
    settings.setString(3, "kPostSignSalt", testsupport::EsportsFake::kCommunitySalt);
}

EsportsCommunitySignIn::~EsportsCommunitySignIn() {
    // Held replies must go out and settle while the clock and settings still stand; otherwise they
    // could arrive after the session was reset and change it for the next test.
    release();
    testenv::settle();
    community().setClock(nullptr, 0);
    DeploymentSettings::shared().reload();
    OVAppConstant::sharedInstance().reset();
    OVSession::sharedInstance()->resetForTesting();
}

testsupport::FakeCommunityServer& EsportsCommunitySignIn::community() {
    return testsupport::EsportsFake::communityServer();
}

bool EsportsCommunitySignIn::signIn() {
    // The openid has to be the one "17-1" accepts, or the sign-in ends with 10042.
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", "open-42"}, {"nickname", "青锋"}, {"url", ""}});
    bool signedIn = false;
    // The block writes to a local variable, so the run loop is settled before returning. If the
    // block never runs, the result stays false.
    OVPostApiData::sharedInstance()->postLoginWithBlock(
        [&signedIn](bool success, const std::optional<std::string>&) { signedIn = success; });
    testenv::settle();
    return signedIn && OVPostApiData::sharedInstance()->isEsportPossLogin();
}

void EsportsCommunitySignIn::holdRenewals(bool hold) { switches_->holdRenewals = hold; }

void EsportsCommunitySignIn::holdSessionChecks(bool hold) { community().holdSessionChecks(hold); }

void EsportsCommunitySignIn::confirmNewSessions(bool confirm) { switches_->confirmNewSessions = confirm; }

void EsportsCommunitySignIn::setHealth(CommunityHealth health) {
    // Each call sets both the refusal and the address, so Well undoes either failure, and going
    // from Refusing to Unreachable clears the refusal.
    switches_->refuseSignIns = health == CommunityHealth::Refusing;
    DeploymentSettings::shared().setString(
        3, "kPostApiUrl", health == CommunityHealth::Unreachable ? kUnreachableEndpoint : community().endpointURL());
}

std::size_t EsportsCommunitySignIn::held() { return community().http().heldCount(); }

void EsportsCommunitySignIn::release() {
    // Both holds are lifted before the waiting replies are sent, so requests that those replies
    // set off are not held again.
    holdRenewals(false);
    holdSessionChecks(false);
    community().http().release();
}

}  // namespace esportstest
