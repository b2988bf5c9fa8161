// User home pages: the header data of "0-3" for every player (the second
// player is a live host, the third a team member, the others ordinary
// users), and follows and unfollows that always succeed.
#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

const DemoPlayer& DemoServer::homePlayer(std::int64_t uid) const {
    const auto& players = content_.players();
    for (const auto& player : players) {
        if (player.uid == uid) return player;
    }
    return players[static_cast<std::size_t>(uid) % players.size()];
}

Value DemoServer::userHomeJSON(std::int64_t uid) const {
    const auto& players = content_.players();
    std::size_t index = 0;
    while (index < players.size() && players[index].uid != uid) ++index;
    const bool known = index < players.size();
    // A uid the content does not know borrows a player's face and name.
    const DemoPlayer& player = homePlayer(uid);
    const std::int64_t type = !known ? 0 : index == 1 ? 2 : index == 2 ? 1 : 0;
    static const char* const kDemoSigns[] = {"周末固定车队，缺一名辅助", "只玩排位，不服来战", "", "慢慢来，比较快"};
    Value home{{"uid", uid},
                 {"nickname", player.name},
                 {"avatar", imageURL(player.avatarPath)},
                 {"gender", 1 + uid % 2},
                 {"type", type},
                 {"sign", kDemoSigns[uid % 4]},
                 {"followtype", uid % 3 == 0 ? 1 : 0},
                 {"follow", 20 + uid % 37},
                 {"fans", 100 + uid % 900},
                 {"charm", 8000 + (uid % 7) * 3000},
                 {"exp", 260},
                 {"lvinfo", {{"rank", 3 + uid % 10}, {"rankName", "白银"}, {"nextExp", 500}}},
                 {"areaid", 1},
                 {"areaname", "艾欧尼亚"},
                 {"medal", Value::array({1, 2})},
                 {"roleinfo", Value::array({Value{{"role_id", 3301}, {"area_id", 1}}})}};
    if (type == 2) addLiveHostFields(home, uid);
    return home;
}

void DemoServer::routeUserHome() {
    community_->on("V2", "0-3", [this](const testsupport::CommunityRequest& request) {
        const Value& uid = demoParamOf(request.params, "uid");
        if (!uid.is_number_integer() || uid.get<std::int64_t>() <= 0) {
            return Value{{"code", 10010}, {"msg", "用户不存在"}, {"data", nullptr}};
        }
        return Value{{"code", 0}, {"msg", ""}, {"data", userHomeJSON(uid.get<std::int64_t>())}};
    });
    const Value followed{{"code", 0}, {"msg", ""}, {"data", nullptr}};
    community_->on("V2", "1-1", followed);
    community_->on("V2", "1-3", followed);
}

}  // namespace demo
