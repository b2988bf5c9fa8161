// Replies still on their way when an account signs out reach nothing of the
// account signed in next: its roles, its session, its callers.
#include "CommunityTestSupport.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "gamedata/RoleInfoModel.h"
#include "session/OVSession.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

using communitytest::CommunityTest;
using communitytest::Outcome;

namespace {

// Reply body for a community sign-in. The sid given here comes back as a parameter of later
// requests, which lets the fake server tell whose request it is answering.
Value accountGenerationUser(const std::string& sid, std::int64_t uid) {
    return Value{{"code", 0},
                 {"msg", "ok"},
                 {"data", {{"sid", sid}, {"uid", uid}, {"userName", "Nick"}, {"photoUrl", "http://p/1.png"}}}};
}

// Reply body with a single role. The area is the same for everyone, so the role id alone shows
// whose list was taken over.
Value accountGenerationRoles(std::int64_t roleId) {
    return Value{{"code", 0}, {"msg", ""}, {"data", Value::array({{{"role_id", roleId}, {"area_id", 7}}})}};
}

class AccountGenerationTest : public CommunityTest {
protected:
    Ref<OVPostApiData> data() { return OVPostApiData::sharedInstance(); }
    // Signs in and runs the community login to its answer. The roles are fetched apart from that
    // and may still be on their way on return, so tests wait for them separately. The block writes
    // to a local variable, so the wait must not be removed.
    void fullSignIn(const std::string& openId) {
        signInAccount(openId);
        bool done = false;
        data()->postLoginWithBlock([&](bool, const std::optional<std::string>&) { done = true; });
        ASSERT_TRUE(testenv::waitFor([&] { return done; }));
    }
    // Gives an empty list both when nobody is signed in and when no roles have been loaded, so it
    // can be polled at any time.
    std::vector<std::int64_t> roleIds() {
        std::vector<std::int64_t> ids;
        const auto& user = data()->userInfo();
        if (user && user->roleinfo) {
            for (const auto& role : *user->roleinfo) ids.push_back(role->role_id);
        }
        return ids;
    }
};

TEST_F(AccountGenerationTest, RolesOfTheFirstAccountDoNotReachTheSecond) {
    server.on("V1.2", "17-1", [](const testsupport::CommunityRequest& r) {
        return r.params["zkopenid"] == "open-a" ? accountGenerationUser("sid-a", 42) : accountGenerationUser("sid-b", 43);
    });
    // The first account's roles wait at the server; the second's come at once.
    server.onHeld(
        "V1.2", "18-1",
        [](const testsupport::CommunityRequest& r) {
            // Roles 5001 belong to the first account and 6001 to the second. The second function
            // picks the requests to hold, which are those with the first account's sid.
            return accountGenerationRoles(r.params["sid"] == "sid-a" ? 5001 : 6001);
        },
        [](const testsupport::CommunityRequest& r) { return r.params["sid"] == "sid-a"; });
    fullSignIn("open-a");
    // The first account's request must already be waiting at the server when it signs out;
    // otherwise no late reply would exist to test.
    ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; }));

    OVSession::sharedInstance()->logout();
    fullSignIn("open-b");
    // The second account's roles are in place before the late reply is released, so if that reply
    // were taken over, 5001 would visibly replace 6001.
    ASSERT_TRUE(testenv::waitFor([&] { return roleIds() == std::vector<std::int64_t>{6001}; }));
    server.http().release();
    // The late reply should change nothing, so there is no condition to wait for. Settling and
    // running the due work give it time to arrive and be handled before the checks.
    testenv::settle();
    RunLoop::main().runDue();

    EXPECT_EQ(roleIds(), std::vector<std::int64_t>{6001});
    // The session's user id follows the role, 6001, and not the uid 43 from the sign-in reply.
    EXPECT_EQ(OVSession::sharedInstance()->selfUserId(), "6001");
}

TEST_F(AccountGenerationTest, RepliesHeldAcrossSignOutAnswerNoCallerOfTheNextAccount) {
    // The request is kept as a function because each case sends it twice: once for the account
    // that leaves and once for the one that follows.
    struct Case {
        const char* version;
        const char* method;
        std::function<void(Outcome&)> send;
    };
    const Case cases[] = {
        {"V1.2", "18-1", [](Outcome& o) { OVPostApiClient::getRoleInfoWithSuccess(o.success(), o.failure()); }},
        {"V1.2", "12-1", [](Outcome& o) { OVPostApiClient::signInWithBlockSuccess(o.success(), o.failure()); }},
        {"V1.2", "12-2",
         [](Outcome& o) { OVPostApiClient::querySignInDataWithDate("2026-12", o.success(), o.failure()); }},
        {"V1.2", "1-4", [](Outcome& o) { OVPostApiClient::getPersonalInfoWithBlockSuccess(o.success(), o.failure()); }},
        {"V1.2", "1-5", [](Outcome& o) { OVPostApiClient::editPersonalName("A", o.success(), o.failure()); }},
        {"V1.2", "20-2", [](Outcome& o) { OVPostApiClient::modifyDefaultServerWithAreaid(7, o.success(), o.failure()); }},
        {"V2", "0-3",
         [](Outcome& o) {
             OVTweetApiClient::basePostWithParam(OVTweetApiClient::genParams(), "0-3", ModelClass(), o.success(),
                                                 o.failure());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A renewal code would sign the next account in again if it were read.
        server.onHeld(c.version, c.method, Value{{"code", 10034}, {"msg", "renew"}, {"data", Value::array()}});
        signInCommunity(42, "sid-42");
        Outcome held;
        c.send(held);
        ASSERT_TRUE(testenv::waitFor([&] { return server.http().heldCount() == 1; }));
        OVSession::sharedInstance()->logout();
        signInCommunity(43, "sid-43");
        // Both sign-in methods are counted before the release. If the renewal code of the late
        // reply were acted on, the sum compared below would be higher.
        const auto signIns = server.count("V1.2", "17-1") + server.count("V1.2", "17-2");
        server.http().release();
        // The old caller is not left hanging: it still gets an answer, which must be the
        // not-signed-in error and not the server's own code or text.
        ASSERT_TRUE(testenv::waitFor([&] { return held.done; }));
        testenv::settle();
        EXPECT_FALSE(held.succeeded);
        ASSERT_TRUE(held.error);
        EXPECT_EQ(held.error->localizedDescription(), kPostApiNotLoginText);
        EXPECT_EQ(server.count("V1.2", "17-1") + server.count("V1.2", "17-2"), signIns);

        // The same request of the account now signed in is answered as ever.
        server.on(c.version, c.method, Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
        Outcome current;
        // This shows that only the earlier account's request was cut off: the same call succeeds
        // for account 43 while it is signed in.
        c.send(current);
        ASSERT_TRUE(testenv::waitFor([&] { return current.done; }));
        EXPECT_TRUE(current.succeeded);
        // Signing out lets the next case begin without an account, as the first one did.
        OVSession::sharedInstance()->logout();
    }
}

}  // namespace
