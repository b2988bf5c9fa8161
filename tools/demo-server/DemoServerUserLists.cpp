// The users a player follows ("1-5", narrowed by "keyword" in the follow
// search), a player's fans ("1-7"), and the community notices: forum
// mentions ("6-17"), replies to the player's posts ("6-7") and micro-blog
// notices by kind ("6-4"). Every player sees the same invented lists.
#include <algorithm>

#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

std::int64_t demoListParam(const Value& params, const char* key, std::int64_t fallback) {
    const auto it = params.find(key);
    return it != params.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

Value demoPageOf(const Value& items, std::int64_t start, std::int64_t limit) {
    Value page = Value::array();
    for (std::int64_t i = std::max<std::int64_t>(0, start);
         i < static_cast<std::int64_t>(items.size()) && static_cast<std::int64_t>(page.size()) < limit; ++i) {
        page.push_back(items[static_cast<std::size_t>(i)]);
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", page}};
}

}  // namespace

Value DemoServer::userListJSON(bool fans, std::int64_t start, std::int64_t limit, const std::string& keyword) const {
    static const char* const kDemoListSigns[] = {"今晚五排，速来", "只打野，不解释", "", "主玩中单"};
    Value users = Value::array();
    const auto& players = content_.players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const DemoPlayer& player = players[i];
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
    return demoPageOf(users, start, limit);
}

void DemoServer::routeUserLists() {
    community_->on("V2", "1-5", [this](const testsupport::CommunityRequest& request) {
        const auto keyword = request.params.find("keyword");
        return userListJSON(false, demoListParam(request.params, "start", 0), demoListParam(request.params, "limit", 20),
                            keyword != request.params.end() && keyword->is_string() ? keyword->get<std::string>() : "");
    });
    community_->on("V2", "1-7", [this](const testsupport::CommunityRequest& request) {
        return userListJSON(true, demoListParam(request.params, "start", 0), demoListParam(request.params, "limit", 20),
                            "");
    });
    community_->on("V2", "6-17", [this](const testsupport::CommunityRequest& request) {
        static const char* const kDemoMentionSubjects[] = {"周末开黑车队招募", "新版本打野路线讨论", "星陨杯决赛观赛贴"};
        Value items = Value::array();
        const auto& players = content_.players();
        for (std::size_t i = 0; i < players.size() && i < 3; ++i) {
            items.push_back(Value{{"id", 700 + static_cast<int>(i)},
                                  {"uid", std::to_string(players[i].uid)},
                                  {"nickname", players[i].name},
                                  {"avatar", imageURL(players[i].avatarPath)},
                                  {"time", config_.now - 3600.0 * static_cast<double>(i + 1)},
                                  {"tid", std::to_string(1001 + i)},
                                  {"pid", std::to_string(9001 + i)},
                                  {"fid", 1},
                                  {"subject", kDemoMentionSubjects[i]},
                                  {"medal", Value::array({1})},
                                  {"content", Value::array({"一起来看看这个 @你|text"})}});
        }
        return demoPageOf(items, demoListParam(request.params, "start", 0), demoListParam(request.params, "limit", 20));
    });
    community_->on("V2", "6-7", [this](const testsupport::CommunityRequest& request) {
        Value items = Value::array();
        const auto& players = content_.players();
        for (std::size_t i = 0; i < players.size() && i < 2; ++i) {
            items.push_back(Value{{"id", 800 + static_cast<int>(i)},
                                  {"uid", std::to_string(players[i].uid)},
                                  {"nickname", players[i].name},
                                  {"avatar", imageURL(players[i].avatarPath)},
                                  {"time", static_cast<std::int64_t>(config_.now) - 7200 * static_cast<std::int64_t>(i + 1)},
                                  {"pid", std::to_string(9101 + i)},
                                  {"fid", 1},
                                  {"tid", 1001 + static_cast<int>(i)},
                                  {"reply_type", static_cast<int>(i)},
                                  {"subject", i == 0 ? "新版本打野路线讨论" : "我觉得辅助也很重要"},
                                  {"medal", Value::array()},
                                  {"isread", 0},
                                  {"content", Value::array({"说得对，我补充两点|text"})}});
        }
        return demoPageOf(items, demoListParam(request.params, "start", 0), demoListParam(request.params, "limit", 20));
    });
    community_->on("V2", "6-4", [this](const testsupport::CommunityRequest& request) {
        const std::int64_t kind = demoListParam(request.params, "type", 0);
        const char* text = kind == 1 ? "赞了你的动态" : kind == 2 ? "评论了你的动态：打得漂亮" : "在动态中提到了你";
        Value items = Value::array();
        const auto& players = content_.players();
        for (std::size_t i = 0; i < players.size() && i < 3; ++i) {
            items.push_back(Value{{"from_uid", players[i].uid},
                                  {"to_uid", 0},
                                  {"from_username", players[i].name},
                                  {"from_photourl", imageURL(players[i].avatarPath)},
                                  {"msg", text},
                                  {"add_time", static_cast<std::int64_t>(config_.now) - 600 * static_cast<std::int64_t>(i + 1)},
                                  {"medal", Value::array()},
                                  {"orgcontent", Value{{"id", 3001 + static_cast<int>(i)}, {"content", "今天的对局"}}}});
        }
        return demoPageOf(items, demoListParam(request.params, "start", 0), demoListParam(request.params, "limit", 20));
    });
}

}  // namespace demo
