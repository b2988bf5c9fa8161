/*
 * Gives each test a signed-in player and a GraphQL endpoint whose answers it picks by registering
 * handlers under a piece of query text. SetUp installs one POST handler that searches the shared
 * route map under a mutex, so routes may be added or replaced after SetUp. The JSON builders make
 * rows for those handlers, to be wrapped in the reply envelope. Results are then read from the
 * recorded request bodies or from the texts in the views. The profile lives in the OVPostApiData
 * singleton, which is reset on both sides of a test.
 */
#include "SchoolCircleTestSupport.h"

#include <algorithm>

#include "community/OVPostApiData.h"
#include "esports/model/OVEsportCityModel.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIView.h"

namespace schooltest {

std::string esportsReply(const Value& data) { return Value{{"data", data}, {"error", 0}}.dump(); }

Value playersJson(std::int64_t first, int count, const std::string& namePrefix) {
    Value users = Value::array();
    for (int i = 0; i < count; ++i) {
        // Dividing by 100.0 keeps the fraction: rows sit at 28.20, 28.21, 28.22. With an integer
        // 100 the first hundred players would all share one place.
        users.push_back(Value{{"uid", first + i},
                              {"name", namePrefix + std::to_string(first + i)},
                              {"location", Value::array({28.2 + i / 100.0, 112.9})},
                              {"latestLoginTime", 1765000000},
                              {"section", 1}});
    }
    return users;
}

Value teamsJson(int first, int count, std::int64_t status) {
    Value teams = Value::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = "t" + std::to_string(first + i);
        // The ids derive from the number: first = 3 gives team "t3" with member "mt3", uid 503.
        // Pages with separate number ranges therefore share no team or member.
        teams.push_back(Value{{"id", id},
                              {"name", "战队" + std::to_string(first + i)},
                              {"status", status},
                              {"section", 1},
                              {"members", Value::array({Value{{"id", "m" + id}, {"uid", 500 + first + i}, {"name", "队长"}}})}});
    }
    return teams;
}

void SchoolCircleTest::SetUp() {
    UserListTest::SetUp();
    // Reset before the sign-in, so that a profile left by an earlier test is gone and nothing the
    // sign-in may store is wiped.
    OVPostApiData::resetSharedInstanceForTesting();
    signInCommunity(42);
    server.on("V2", "1-9", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    server.on("V1.2", "25-4", Value{{"code", 0}, {"msg", ""}, {"data", Value::array()}});
    esports.handle("POST", "/api/graphql", [this](const testsupport::RecordedRequest& request) {
        Route handler;
        {
            std::lock_guard<std::mutex> lock(routesLock_);
            for (const auto& [field, candidate] : routes_) {
                // There is no break, so with several matching routes the last key in map order
                // wins: a body holding both "teams(" and "users(" goes to "users(". The handler is
                // copied here and run after the lock is released, so it may call route() itself
                // without deadlocking.
                if (request.body.find(field) != std::string::npos) handler = candidate;
            }
        }
        if (handler) return handler(request.body);
        // A query without a route gets a successful reply with empty data, so tests need to route
        // just the fields they care about.
        return testsupport::CannedReply{200, "application/json", esportsReply(Value::object())};
    });
}

void SchoolCircleTest::TearDown() {
    esports.release();
    window.reset();
    OVPostApiData::resetSharedInstanceForTesting();
    UserListTest::TearDown();
}

Ref<OVEsportUserModel> SchoolCircleTest::setProfile(const std::string& universityId, const std::string& clanId,
                                                    std::int64_t clanStatus, const std::string& cityId) {
    // An empty id leaves that part of the profile unset instead of filling it with an empty id,
    // which is how a test gets a player without school, team or city.
    auto profile = New<OVEsportUserModel>();
    profile->uid = 42;
    profile->name = "青锋";
    if (!universityId.empty()) {
        profile->university = New<OVEsportUniversityModel>();
        profile->university->universityId = universityId;
        profile->university->name = "临江理工大学";
        profile->university->quanPin = "linjiangligongdaxue";
        profile->university->jianPin = "ljlgdx";
    }
    if (!clanId.empty()) {
        profile->clan = New<OVEsportClanModel>();
        profile->clan->clanId = clanId;
        profile->clan->name = "我的队";
        profile->clan->status = clanStatus;
    }
    if (!cityId.empty()) {
        profile->city = New<OVEsportCityModel>();
        profile->city->cityId = cityId;
        profile->city->name = "临江";
    }
    OVPostApiData::sharedInstance()->setEsportUserInfo(profile);
    return profile;
}

void SchoolCircleTest::route(const std::string& field, Route handler) {
    std::lock_guard<std::mutex> lock(routesLock_);
    // A second call with the same field replaces the handler, so a test can change the answer
    // between two requests.
    routes_[field] = std::move(handler);
}

std::vector<std::string> SchoolCircleTest::queriesOf(const std::string& field) {
    std::vector<std::string> bodies;
    for (const auto& request : esports.requests()) {
        if (request.body.find(field) != std::string::npos) bodies.push_back(request.body);
    }
    return bodies;
}

std::vector<std::string> SchoolCircleTest::shownTexts() {
    UITestDriver driver;
    std::vector<std::string> texts;
    for (const auto& view : driver.findAll([](const UIView&) { return true; })) {
        for (auto& text : UITestDriver::textsOf(*view)) texts.push_back(std::move(text));
    }
    return texts;
}

bool SchoolCircleTest::shows(const std::string& text) {
    const auto texts = shownTexts();
    // Compares whole texts: a label reading "临江 3" is not found by "临江".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace schooltest
