// The record and league client against loopback fakes: where each query goes
// (host, area folder, path), what it sends and nothing more, what it refuses
// to send, TLS, and hostile replies.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/JsonReader.h"
#include "core/ValueObject.h"
#include "gamedata/OVClansRankModelRsp.h"
#include "gamedata/OVDataInGameRsp.h"
#include "gamedata/OVGainsProfileRsp.h"
#include "gamedata/OVHeroSkinQueryRsp.h"
#include "gamedata/OVHistoryGainsRsp.h"
#include "gamedata/OVMyHeroQueryRsp.h"
#include "gamedata/OVNormalUseHeroRsp.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVRPGDataRsp.h"
#include "gamedata/OVRplMatchListModelRsp.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeRecordServer.h"

namespace {

using Client = OVPersonalGameApiClient;
using Query = std::function<void(std::int64_t role, std::int64_t area, Client::Success, Client::Failure)>;

// Sends the client's record and league queries to loopback servers and compares what arrives with
// what should have been sent. Most record tests run over one table of queries, each paired with a
// check of its reply's type, so a rule is tried on the whole set. A test hands the callbacks of an
// Outcome to a query, waits until the network has settled, and only then reads the counts. Queries
// that must be refused are checked from both sides: the failure reaches the caller, and the
// servers have seen no request.
struct QueryCase {
    const char* name;  // the path's last segment
    Query send;
    std::function<bool(const Ref<NSObject>&)> isAnswer;
};

template <class M>
std::function<bool(const Ref<NSObject>&)> answerOf() {
    // A null reply also fails the cast, so a success without an object does not pass as an answer.
    return [](const Ref<NSObject>& reply) { return std::dynamic_pointer_cast<M>(reply) != nullptr; };
}

const std::vector<QueryCase>& recordQueries() {
    // The names double as path segments and as keys for the fake's records, so they have to match
    // the client's paths exactly. Two of the queries, queryProfile and queryGameStatData, share a
    // reply type.
    static const std::vector<QueryCase> cases = {
        {"queryProfile", Client::queryProfileWithOpenId, answerOf<OVGainsProfileRsp>()},
        {"queryGroup", Client::queryGroupWithOpenId, answerOf<ValueObject>()},
        {"queryLegion", Client::queryLegionWithOpenId, answerOf<ValueObject>()},
        {"queryHeroList", Client::queryHeroListWithOpenId, answerOf<OVMyHeroQueryRsp>()},
        {"queryHeroSkin", Client::queryHeroSkinWithOpenId, answerOf<OVHeroSkinQueryRsp>()},
        {"queryHistory", Client::queryHistoryWithOpenId, answerOf<OVHistoryGainsRsp>()},
        {"queryUsedMostHeroList", Client::queryUsedMostHeroListWithOpenId, answerOf<OVNormalUseHeroRsp>()},
        {"queryGameStatData", Client::queryGameStatDataWithOpenId, answerOf<OVGainsProfileRsp>()},
        {"queryProfileAndHistory", Client::queryProfileAndHistoryWithOpenId, answerOf<OVProfileAndHistoryRsp>()},
        {"queryDataInGameMode",
         [](std::int64_t role, std::int64_t area, Client::Success s, Client::Failure f) {
             // This query takes a game mode as well; fixing it at 1102 gives it the same shape as
             // the others in the table.
             Client::queryDataInGameModeWithOpenId(role, area, 1102, std::move(s), std::move(f));
         },
         answerOf<OVDataInGameRsp>()},
        {"queryRPGData", Client::queryRPGDataUrlWithOpenId, answerOf<OVRPGDataRsp>()},
    };
    return cases;
}

// Counts calls instead of setting flags, so that a callback run twice, or a success followed by a
// failure, is noticed. The callbacks keep a pointer to this object, so it must stay in place until
// the request is finished; the tests settle before it leaves scope.
struct Outcome {
    int successes = 0;
    int failures = 0;
    Ref<NSObject> reply;
    Ref<NSError> error;
    Client::Success onSuccess() {
        return [this](const auto&, const Ref<NSObject>& r) { ++successes, reply = r; };
    }
    Client::Failure onFailure() {
        return [this](const auto&, const Ref<NSError>& e) { ++failures, error = e; };
    }
};

class RecordClient : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the install, because reloading afterwards would discard the fake hosts from
        // the settings.
        DeploymentSettings::shared().reload();
        records.install();
    }
    void TearDown() override {
        // The trusted authority is set for the whole queue and not for one test, so it is cleared
        // here to keep the TLS test from affecting the others.
        HTTPOperationQueue::setTrustedCAFile("");
        DeploymentSettings::shared().reload();
    }
    testsupport::FakeRecordServer records;
};

TEST_F(RecordClient, EveryQueryGoesToItsAreaFolderWithTheRoleAsText) {
    struct Place {
        std::int64_t area;
        bool hostB;
        const char* folder;
    };
    // Covers both hosts and three folders: areas 9 and 11 lie on the second host, area 13 on the
    // first.
    for (const Place& place : std::vector<Place>{{9, true, "/8002/"}, {13, false, "/8003/"}, {11, true, "/8004/"}}) {
        for (const auto& query : recordQueries()) {
            records.setRecord(place.area, query.name, 42, Value{{"code", 0}});
            // Clears the record for each query, so that the single request expected below can only
            // come from this one.
            records.clearRequests();
            Outcome outcome;
            query.send(42, place.area, outcome.onSuccess(), outcome.onFailure());
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(outcome.successes, 1) << query.name << " in " << place.area;
            EXPECT_EQ(outcome.failures, 0) << query.name;
            EXPECT_TRUE(query.isAnswer(outcome.reply)) << query.name;
            const auto sent = records.requests();
            ASSERT_EQ(sent.size(), 1u) << query.name;
            const auto& request = sent[0].request;
            auto& host = place.hostB ? records.hostB() : records.hostA();
            // One request in total and one at the expected host together mean that the other host
            // got none.
            EXPECT_EQ(host.requestCount(), 1u) << query.name;
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, std::string(place.folder) + "query/" + query.name + "/");
            EXPECT_EQ(request.query, "");
            const bool perMode = std::string(query.name) == "queryDataInGameMode";
            // The body is compared as exact text, which fixes more than the values: the role
            // travels as a string, the mode as a number, and no further field is present.
            EXPECT_EQ(request.body, perMode ? R"({"userId":"42","gameMode":1102})" : R"({"userId":"42"})");
            // Only the beginning is compared, so a charset after the type is allowed.
            EXPECT_EQ(request.header("Content-Type").rfind("application/json", 0), 0u);
            // The role in the body is the only thing that identifies the player; neither a cookie
            // nor a session token may go along.
            for (const char* header : {"Cookie", "Authorization", "X-Session", "token", "sid"}) {
                EXPECT_FALSE(request.hasHeader(header)) << header << " sent with " << query.name;
            }
        }
    }
}

TEST_F(RecordClient, NothingIsSentForAnUnknownAreaOrWithoutARole) {
    struct Case {
        std::int64_t role, area;
        long code;
    };
    // The largest 64-bit number serves as a role that is not set.
    const std::int64_t none = std::numeric_limits<std::int64_t>::max();
    // The fourth case has both an unknown area and no role, and expects the area's error, so the
    // area is checked first. With a known area, zero and negative roles are refused like the unset
    // one.
    for (const Case& c : std::vector<Case>{{42, 2, Client::kErrorUnknownArea},
                                           {42, 0, Client::kErrorUnknownArea},
                                           {42, -1, Client::kErrorUnknownArea},
                                           {none, 2, Client::kErrorUnknownArea},
                                           {none, 1, Client::kErrorNoRole},
                                           {0, 1, Client::kErrorNoRole},
                                           {-7, 9, Client::kErrorNoRole}}) {
        for (const auto& query : recordQueries()) {
            Outcome outcome;
            query.send(c.role, c.area, outcome.onSuccess(), outcome.onFailure());
            ASSERT_TRUE(testenv::settle());
            EXPECT_EQ(outcome.successes, 0) << query.name;
            // An assertion and not an expectation, because the error object is used on the next
            // lines.
            ASSERT_EQ(outcome.failures, 1) << query.name << " role " << c.role << " area " << c.area;
            EXPECT_EQ(outcome.error->domain(), Client::kErrorDomain);
            EXPECT_EQ(outcome.error->code(), c.code) << query.name;
        }
    }
    EXPECT_EQ(records.requests().size(), 0u);
}

TEST_F(RecordClient, PlainHttpIsRefusedUnlessLoopback) {
    // Only the second host is changed, so area 9 is refused while area 1 keeps working.
    DeploymentSettings::shared().setString(-1, "recordHostB", "http://records-b.example/");
    Outcome outcome;
    Client::queryProfileAndHistoryWithOpenId(42, 9, outcome.onSuccess(), outcome.onFailure());
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error->code(), Client::kErrorInsecureBase);
    EXPECT_EQ(records.requests().size(), 0u);
    // Host A is still the loopback fake over plain http, which is allowed.
    records.setRecord(1, "queryProfileAndHistory", 42, Value{{"code", 0}});
    Outcome allowed;
    Client::queryProfileAndHistoryWithOpenId(42, 1, allowed.onSuccess(), allowed.onFailure());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(allowed.successes, 1);
}

TEST_F(RecordClient, AnswersOverTlsWithATestAuthority) {
    testsupport::FakeRecordServer::Options options;
    options.tls = true;
    options.certificateFolder = (testenv::sandboxRoot() / "tmp" / "record-tls").string();
    testsupport::FakeRecordServer secure(options);
    // From here on the host settings point at the TLS servers and no longer at the fixture's plain
    // ones.
    secure.install();
    EXPECT_EQ(secure.baseA().rfind("https://127.0.0.1:", 0), 0u);
    secure.setRecord(7, "queryProfileAndHistory", 8,
                     Value{{"code", 0}, {"data", {{"profile", {{"NickName", "暗影"}}}}}});

    // The same query is sent twice, with only the trusted authority changed in between. The first
    // failure shows that the certificate is really checked, so the later success is not just a
    // connection that accepts everything.
    Outcome untrusted;
    Client::queryProfileAndHistoryWithOpenId(8, 7, untrusted.onSuccess(), untrusted.onFailure());
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(untrusted.failures, 1);  // the authority is not trusted yet

    HTTPOperationQueue::setTrustedCAFile(secure.caFile());
    Outcome trusted;
    Client::queryProfileAndHistoryWithOpenId(8, 7, trusted.onSuccess(), trusted.onFailure());
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(trusted.successes, 1);
    auto rsp = std::dynamic_pointer_cast<OVProfileAndHistoryRsp>(trusted.reply);
    // The reply, its data and the profile can each be absent, so the chain is checked before the
    // name is read.
    ASSERT_TRUE(rsp && rsp->data && rsp->data->profile);
    EXPECT_EQ(rsp->data->profile->NickName, "暗影");
}

TEST_F(RecordClient, HostileRepliesFailTheRequestOnly) {
    // The first three bodies would be accepted with status 200 and a JSON type, so the status or
    // the type alone has to fail them. After that come text that is not JSON, wrong types at the
    // top and deep inside the data, a well-formed reply of over five megabytes, and twenty
    // thousand open brackets. A wrong type inside fails the whole reply; the bad part is not
    // simply left out.
    const std::vector<testsupport::CannedReply> hostile = {
        {500, "application/json", R"({"code":0})"},
        {302, "application/json", R"({"code":0})"},
        {200, "text/html", R"({"code":0})"},
        {200, "application/json", "<html>nope</html>"},
        {200, "application/json", R"({"code":0,"data":"text"})"},
        {200, "application/json", R"({"code":0,"data":{"history":[{"Id":{"x":1}}]}})"},
        {200, "application/json", R"({"code":0,"data":{"legions":[1,{"a":[]}]}})"},
        {200, "application/json", std::string(R"({"code":0,"data":{"profile":{"NickName":")") +
                                      std::string(5 * 1024 * 1024, 'x') + "\"}}}"},
        {200, "application/json", std::string(20000, '[')},
    };
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        records.script(9, "queryProfileAndHistory", hostile[i]);
        Outcome outcome;
        Client::queryProfileAndHistoryWithOpenId(42, 9, outcome.onSuccess(), outcome.onFailure());
        ASSERT_TRUE(testenv::settle());
        // Exactly one failure is wanted: a bad reply must neither pass as a success nor leave the
        // caller without an answer.
        EXPECT_EQ(outcome.successes, 0) << i;
        EXPECT_EQ(outcome.failures, 1) << i;
    }
}

TEST_F(RecordClient, AHeldReplyArrivesWhenReleased) {
    records.setRecord(3, "queryHeroList", 5, Value{{"code", "0"}, {"heroList", {10001, "10002"}}});
    // The last value, true, makes the server hold the reply back until it is released.
    records.script(3, "queryHeroList",
                   {200, "application/json", R"({"code":"0","heroList":[10001,"10002"]})", true});
    Outcome outcome;
    Client::queryHeroListWithOpenId(5, 3, outcome.onSuccess(), outcome.onFailure());
    // Settling succeeds although the reply is still held, so it must not be taken to mean that
    // each request has been answered. The counts below confirm that neither callback has run yet.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(records.heldCount(), 1u);
    EXPECT_EQ(outcome.successes + outcome.failures, 0);
    records.release();
    ASSERT_TRUE(testenv::settle());
    ASSERT_EQ(outcome.successes, 1);
    auto heroes = std::dynamic_pointer_cast<OVMyHeroQueryRsp>(outcome.reply);
    ASSERT_TRUE(heroes);
    // Hero ids may come as numbers or as text, and the code as the text "0"; both entries of the
    // mixed list are kept.
    EXPECT_EQ(heroes->heroList.size(), 2u);
}

TEST_F(RecordClient, EmptyCallbacksAreAllowed) {
    // Role 42 in area 1 is actually sent, while area 2 is refused beforehand, so missing callbacks
    // are tried on both ways a query can end.
    Client::queryProfileAndHistoryWithOpenId(42, 1, nullptr, nullptr);
    Client::queryProfileAndHistoryWithOpenId(42, 2, nullptr, nullptr);
    EXPECT_TRUE(testenv::settle());
}

class LeagueClient : public ::testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings::shared().reload();
        // The league has a setting of its own that already contains the folder, so these queries
        // need neither an area nor a role.
        DeploymentSettings::shared().setString(-1, "kLeagueQueryBaseUrl", news.url("/8001/"));
        for (const char* path : {"queryGameList", "queryGroupsInRound", "queryMatchListInGameRound",
                                 "queryClansQuarterRank", "queryClansYearRank"}) {
            // The reply is set for any method, so a query with the wrong method still gets an
            // answer and is caught by the comparison of methods.
            news.reply("*", std::string("/8001/query/") + path, {200, "application/json", R"({"code":0,"data":[]})"});
        }
    }
    void TearDown() override { DeploymentSettings::shared().reload(); }
    testsupport::HttpTestServer news;
};

TEST_F(LeagueClient, PathsMethodsAndBodies) {
    struct Case {
        std::function<void(Client::Success, Client::Failure)> send;
        const char* method;
        const char* path;
        const char* body;
    };
    // The paths end without the slash that the record queries have. A query without parameters
    // still posts an empty object, while the year rank is a GET with no body at all.
    const std::vector<Case> cases = {
        {[](auto s, auto f) { Client::queryGameListSuccess(s, f); }, "POST", "/8001/query/queryGameList", "{}"},
        {[](auto s, auto f) { Client::queryGroupsInRoundWithGameId(3, s, f); }, "POST",
         "/8001/query/queryGroupsInRound", R"({"game_id":3})"},
        {[](auto s, auto f) { Client::queryMatchListInGameRoundWithGameId(3, 1, s, f); }, "POST",
         "/8001/query/queryMatchListInGameRound", R"({"game_id":3,"round_id":1})"},
        {[](auto s, auto f) { Client::queryClanQuarterRankWithMatchId(9, s, f); }, "POST",
         "/8001/query/queryClansQuarterRank", R"({"id":9})"},
        {[](auto s, auto f) { Client::queryClanYearRankSuccess(s, f); }, "GET", "/8001/query/queryClansYearRank", ""},
    };
    for (const auto& c : cases) {
        // Without this, a query that sent nothing would be compared with the request of the case
        // before it.
        news.clearRequests();
        Outcome outcome;
        c.send(outcome.onSuccess(), outcome.onFailure());
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(outcome.successes, 1) << c.path;
        const auto request = news.lastRequest();
        ASSERT_TRUE(request) << c.path;
        EXPECT_EQ(request->method, c.method);
        EXPECT_EQ(request->path, c.path);
        EXPECT_EQ(request->query, "");
        EXPECT_EQ(request->body, c.body);
        EXPECT_FALSE(request->hasHeader("Cookie"));
    }
    // The cases above count successes only; this one also checks the type that the match list is
    // turned into.
    Outcome list;
    Client::queryGameListSuccess(list.onSuccess(), list.onFailure());
    ASSERT_TRUE(testenv::settle());
    EXPECT_TRUE(std::dynamic_pointer_cast<OVRplMatchListModelRsp>(list.reply));
}

TEST_F(LeagueClient, PlainHttpOrNoBaseIsRefused) {
    // Three different reasons to refuse: plain http to a host that is not loopback, no base at
    // all, and a relative address without a scheme or host.
    for (const char* base : {"http://league.example/8001/", "", "8001/"}) {
        DeploymentSettings::shared().setString(-1, "kLeagueQueryBaseUrl", base);
        Outcome outcome;
        Client::queryClanYearRankSuccess(outcome.onSuccess(), outcome.onFailure());
        ASSERT_TRUE(testenv::settle());
        EXPECT_EQ(outcome.failures, 1) << base;
    }
    // The fixture's server had been the base until the loop replaced it, so a count of zero shows
    // that the client did not fall back to the earlier address.
    EXPECT_EQ(news.requestCount(), 0u);
}

}  // namespace
