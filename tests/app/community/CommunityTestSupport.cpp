/*
 * Connects the client's process-wide singletons to local fake servers and gives tests short ways
 * to create a signed-in state. Constructing the fixture hands the signing salt to the community
 * server; SetUp then waits for the servers and writes their addresses into the deployment
 * settings. Since settings, session and user data are shared by the whole process, a reset hook
 * restores them. An Outcome supplies the two callbacks of a request, and wait runs until one of
 * them has set its flag.
 */
#include "CommunityTestSupport.h"


#include "community/OVPostApiData.h"
#include "community/OVPersonalInfosCache.h"
#include "core/ValueObject.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "support/TestEnvironment.h"

namespace communitytest {

namespace {
// Initialising this constant registers the hook once for the whole program, not once per test.
// Reloading the settings discards the addresses and salts that tests have overwritten.
const bool registered = [] {
    testenv::addResetHook([] {
        DeploymentSettings::shared().reload();
        OVAppConstant::sharedInstance().reset();
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        OVPersonalInfosCache::resetForTesting();
    });
    return true;
}();
}  // namespace

std::string productionSalt() { return DeploymentSettings::shared().string(3, "kPostSignSalt"); }

// The callback writes through this, so the Outcome must stay at its address until the request has
// finished; tests wait before it leaves scope.
OVBaseApiClient::Success Outcome::success() {
    return [this](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& r) {
        done = true;
        succeeded = true;
        reply = r;
        hadOperation = op != nullptr;
    };
}

OVBaseApiClient::Failure Outcome::failure() {
    return [this](const Ref<HTTPRequestOperation>& op, const Ref<NSError>& e) {
        done = true;
        succeeded = false;
        error = e;
        hadOperation = op != nullptr;
    };
}

// A null reply and one of another type both fail the cast and give a null Value, so it can be
// called after a failure too.
Value Outcome::raw() const {
    auto object = std::dynamic_pointer_cast<ValueObject>(reply);
    return object ? object->value : Value();
}

// Read here, before SetUp or a test body changes any setting; a salt replaced in column 3 later
// would not reach the server.
CommunityTest::CommunityTest() : server(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

void CommunityTest::SetUp() {
    (void)registered;
    server.http().waitUntilServing();
    esports.waitUntilServing();
    storage.waitUntilServing();
    auto& settings = DeploymentSettings::shared();
    settings.setString(3, "kPostApiUrl", server.endpointURL());
    settings.setString(3, "kEsportApiUrl", esports.url("/api/graphql"));
    settings.setString(-1, "objectStorageUploadUrl", storage.url("/"));
    // The default makes an esports login fail; a test that needs it to succeed calls this again
    // with 0.
    answerEsportLogin(std::nullopt);
}

void CommunityTest::signInAccount(const std::string& openId) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", openId}, {"nickname", "Nick"}, {"url", "http://img/a.png"}});
}

// Sets the user directly, without a login request, so request counts start at zero.
void CommunityTest::signInCommunity(std::int64_t uid, const std::string& sid) {
    signInAccount();
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    user->sid = sid;
    user->userName = "Nick";
    OVPostApiData::sharedInstance()->setUserInfo(user);
    // What the esports sign-in would have stored: the server's token, which
    // the stand-in esports servers take as it is.
    OVPostApiData::sharedInstance()->setEsportToken("tk-" + std::to_string(uid));
}

void CommunityTest::wait(const Outcome& outcome) { testenv::waitFor([&] { return outcome.done; }); }

void CommunityTest::answerEsportLogin(std::optional<int> status) {
    if (!status) {
        esports.reply("POST", "/api/graphql", {200, "application/json", R"({"data":null})"});
        return;
    }
    // Login requests are recognised by "userLogin" in the body; others get a fixed user. Status 0
    // comes with a token, any other status with a null one.
    esports.handle("POST", "/api/graphql", [status](const testsupport::RecordedRequest& request) {
        const bool isLogin = request.body.find("userLogin") != std::string::npos;
        // An accepted sign-in carries the server's token.
        const Value reply = isLogin ? Value{{"data", {{"res", {{"status", *status}, {"msg", "ok"},
                                                              {"token", *status == 0 ? Value("42.4102444800.server")
                                                                                     : Value()}}}}}}
                                    : Value{{"error", 0}, {"data", {{"user", {{"uid", 42}, {"name", "Nick"}}}}}};
        return testsupport::CannedReply{200, "application/json", reply.dump(), 0, {}};
    });
}

void CommunityTest::acceptUploads() {
    server.on("V1.2", "10-2", [](const testsupport::CommunityRequest& r) {
        const std::string type = r.params["type"];
        return Value{{"code", 0}, {"msg", ""}, {"data", {{"token", "tok-" + type}, {"prefix", type + "/"}}}};
    });
    storage.handle("POST", "/", [this](const testsupport::RecordedRequest& r) {
        const auto* key = r.part("key");
        const std::string k = key ? key->content : "";
        uploadedKeys.push_back(k);
        // The count rises before the comparison, so 2 fails the second upload and the default -1
        // fails none. A failed upload's key has already been recorded.
        if (++uploads == failUploadNumber) return testsupport::CannedReply{500, "application/json", "{}", 0, {}};
        return testsupport::CannedReply{200, "application/json", Value{{"key", k}}.dump(), 0, {}};
    });
}

}  // namespace communitytest
