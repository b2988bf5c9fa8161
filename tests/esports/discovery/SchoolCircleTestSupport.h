#pragma once
// What the college circle tests share: a signed-in community user (uid 42)
// with an esports profile of their making, the esports fake answering each
// GraphQL field by a handler of the test, quiet medal and follow batches,
// and the texts the window shows.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "UserListTestSupport.h"
#include "core/Value.h"

class OVEsportUserModel;

namespace schooltest {

// {"data": {...}, "error": 0} as the esports server answers.
std::string esportsReply(const Value& data);
// `count` players from uid `first`, as `users` answers.
Value playersJson(std::int64_t first, int count, const std::string& namePrefix = "玩家");
// `count` teams from number `first` ("t<first>"...), as `teams` answers.
Value teamsJson(int first, int count, std::int64_t status = 1);

class SchoolCircleTest : public userhometest::UserListTest {
protected:
    using Route = std::function<testsupport::CannedReply(const std::string& body)>;

    void SetUp() override;
    void TearDown() override;

    // The profile OVPostApiData holds: uid 42, with the university and the
    // team (clan) given when not empty.
    Ref<OVEsportUserModel> setProfile(const std::string& universityId, const std::string& clanId = "",
                                      std::int64_t clanStatus = 1, const std::string& cityId = "city01");
    // The esports fake answers a query holding `field` (e.g. "teams(").
    void route(const std::string& field, Route handler);
    // The bodies of the esports requests holding `field`, in order.
    std::vector<std::string> queriesOf(const std::string& field);
    // Every text the key window shows.
    std::vector<std::string> shownTexts();
    bool shows(const std::string& text);

private:
    std::mutex routesLock_;
    std::map<std::string, Route> routes_;
};

}  // namespace schooltest
