// The users a player follows ("1-5", narrowed by "keyword" in the follow
// search) and a player's fans ("1-7"). Every player sees the same invented
// lists, without the list's owner.
#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

Value DemoServer::userListJSON(bool fans, std::int64_t owner, std::int64_t start, std::int64_t limit,
                               const std::string& keyword) const {
    static const char* const kDemoListSigns[] = {"今晚五排，速来", "只打野，不解释", "", "主玩中单"};
    Value users = Value::array();
    const auto& players = content_.players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const DemoPlayer& player = players[i];
        if (player.uid == owner) continue;
        if (!keyword.empty() && player.name.find(keyword) == std::string::npos) continue;
        // Fans are followed back now and then; the follow list is mutual for some.
        const std::int64_t followtype = fans ? (i % 2 == 0 ? 2 : 3) : (i % 3 == 0 ? 2 : 1);
        users.push_back(Value{{"uid", player.uid},
                              {"nickname", player.name},
                              {"avatar", imageURL(player.avatarPath)},
                              {"sign", kDemoListSigns[i % 4]},
                              {"followtype", followtype},
                              {"medal", Value::array({1 + static_cast<int>(i % 2)})}});
    }
    return demoListPage(users, Value{{"start", start}, {"limit", limit}});
}

void DemoServer::routeUserLists() {
    community_->on("V2", "1-5", [this](const testsupport::CommunityRequest& request) {
        const auto keyword = request.params.find("keyword");
        return userListJSON(false, demoListParam(request.params, "uid", 0), demoListParam(request.params, "start", 0),
                            demoListParam(request.params, "limit", 20),
                            keyword != request.params.end() && keyword->is_string() ? keyword->get<std::string>() : "");
    });
    community_->on("V2", "1-7", [this](const testsupport::CommunityRequest& request) {
        return userListJSON(true, demoListParam(request.params, "uid", 0), demoListParam(request.params, "start", 0),
                            demoListParam(request.params, "limit", 20), "");
    });
}

}  // namespace demo
