// User home pages: the header data of "0-3" for every player (the second
// player is a live host, the third a team member, the others ordinary
// users), and follows and unfollows of a signed-in player ("1-1", "1-3"),
// which the home pages then show.
#include <algorithm>
#include <optional>

#include "core/Value.h"
#include "demo-server/DemoChatPlayer.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "foundation/StringUtil.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

// The scripted chat player, and a player of the esports fake's seeds whom the
// tour sends a red packet (content/account.js names her there too).
const std::vector<DemoPlayer>& DemoServer::namedPlayers() {
    static const std::vector<DemoPlayer> players{
        {DemoChatPlayer::kPlayerUid, DemoChatPlayer::kPlayerName, DemoChatPlayer::kPlayerAvatarPath},
        {91002, "暮雪", "/esports/avatars/91002.png"},
    };
    return players;
}

namespace {
const DemoPlayer* demoPlayerIn(const std::vector<DemoPlayer>& players, std::int64_t uid) {
    for (const auto& player : players) {
        if (player.uid == uid) return &player;
    }
    return nullptr;
}
}  // namespace

const DemoPlayer& DemoServer::homePlayer(std::int64_t uid) const {
    const auto& players = content_.players();
    if (const auto* player = demoPlayerIn(players, uid)) return *player;
    if (const auto* player = demoPlayerIn(namedPlayers(), uid)) return *player;
    return players[static_cast<std::size_t>(uid) % players.size()];
}

std::optional<DemoPlayer> DemoServer::communityUser(std::int64_t uid) const {
    if (const auto* player = demoPlayerIn(content_.players(), uid)) return *player;
    if (const auto* player = demoPlayerIn(namedPlayers(), uid)) return *player;
    if (auto member = clanEsportsMember(uid)) return member;
    if (auto team = clanAccount(uid)) return team;
    return std::nullopt;
}

bool DemoServer::isCommunityPlayer(std::int64_t uid) const {
    return (communityUser(uid) && !isClanAccount(uid)) || isClanMember(uid);
}

Value DemoServer::userHomeJSON(std::int64_t uid) const {
    const auto& players = content_.players();
    std::size_t index = 0;
    while (index < players.size() && players[index].uid != uid) ++index;
    const bool known = index < players.size();
    // A uid the community does not know has no name and no face; what the
    // player saved shows here as in the editor.
    const Value profile = profileOf(uid);
    const std::int64_t type = !known ? 0 : index == 1 ? 2 : index == 2 ? 1 : 0;
    Value home{{"uid", uid},
                 {"nickname", profile["username"]},
                 {"avatar", profile["photourl"]},
                 {"gender", str::integerValue(profile["gender"].get<std::string>())},
                 {"type", type},
                 {"sign", profile["sightml"]},
                 {"followtype", uid % 3 == 0 ? 1 : 0},
                 {"follow", 20 + uid % 37 + followChanges(uid, false)},
                 {"fans", 100 + uid % 900 + followChanges(uid, true)},
                 {"charm", charmOf(uid)},
                 {"exp", 260},
                 {"lvinfo", {{"rank", 3 + uid % 10}, {"rankName", DemoContent::rankTitle(3 + uid % 10)}, {"nextExp", 500}}},
                 {"areaid", profile["areaid"]},
                 {"areaname", profile["areaname"]},
                 {"medal", Value::array({1, 2})},
                 {"roleinfo", Value::array()}};
    for (const auto& [role, area] : demoRolesOf(uid)) home["roleinfo"].push_back({{"role_id", role}, {"area_id", area}});
    if (type == 2) addLiveHostFields(home, uid);
    return home;
}

void DemoServer::routeUserHome() {
    community_->on("V2", "0-3", [this](const testsupport::CommunityRequest& request) {
        const Value& uid = demoParamOf(request.params, "uid");
        if (!uid.is_number_integer() || uid.get<std::int64_t>() <= 0) {
            return Value{{"code", 10010}, {"msg", "用户不存在"}, {"data", nullptr}};
        }
        Value home = userHomeJSON(uid.get<std::int64_t>());
        // What the viewer changed: 1 following, 0 not.
        if (request.uid) home["followtype"] = follows(request.uid, uid.get<std::int64_t>()) ? 1 : 0;
        if (request.uid && home["type"] == 2) home["sub_status"] = subscribes(request.uid, uid.get<std::int64_t>()) ? 1 : 0;
        return Value{{"code", 0}, {"msg", ""}, {"data", home}};
    });
    // A player follows or leaves another player, never nobody or themselves.
    // The discovery screens list the esports server's players too, whom the
    // community has no list of: of uids it does not know a player keeps at
    // most kMaxFollowsOfOthers, so made-up ones cannot grow its follows.
    auto follow = [this](bool on) {
        return [this, on](const testsupport::CommunityRequest& request) {
            const Value& uid = demoParamOf(request.params, "uid");
            if (!uid.is_number_integer() || uid.get<std::int64_t>() <= 0) {
                return testsupport::FakeCommunityServer::refusal(10004, "用户不存在");
            }
            const std::int64_t target = uid.get<std::int64_t>();
            if (target == request.uid) return testsupport::FakeCommunityServer::refusal(10000, "参数非法");
            const auto known = [this](std::int64_t other) { return communityUser(other) || isClanMember(other); };
            const bool kept = world_.with([&](DemoWorld::State& state) {
                auto& mine = state.follows[request.uid];
                if (!known(target) && !mine.count(target)) {
                    const auto others = std::count_if(mine.begin(), mine.end(), [&](const auto& pair) { return !known(pair.first); });
                    if (static_cast<std::size_t>(others) >= kMaxFollowsOfOthers) return false;
                }
                mine[target] = on;
                return true;
            });
            if (!kept) return testsupport::FakeCommunityServer::refusal(10036, "抱歉，您关注的人数已达上限");
            return Value{{"code", 0}, {"msg", ""}, {"data", nullptr}};
        };
    };
    const testsupport::CommunityRule byUid{true, {"uid"}, nullptr};
    community_->on("V2", "1-1", byUid, follow(true));
    community_->on("V2", "1-3", byUid, follow(false));
}

bool DemoServer::follows(std::int64_t follower, std::int64_t uid) const {
    const auto changed = world_.with([&](const DemoWorld::State& state) -> std::optional<bool> {
        const auto mine = state.follows.find(follower);
        if (mine == state.follows.end()) return std::nullopt;
        const auto pair = mine->second.find(uid);
        if (pair == mine->second.end()) return std::nullopt;
        return pair->second;
    });
    return changed.value_or(contentFollows(uid));
}

bool DemoServer::contentFollows(std::int64_t uid) { return uid % 3 == 0; }

std::int64_t DemoServer::followChanges(std::int64_t uid, bool ofFans) const {
    // Each remembered pair that differs from the content moves the count by one.
    return world_.with([&](const DemoWorld::State& state) {
        std::int64_t change = 0;
        for (const auto& [follower, followed] : state.follows) {
            for (const auto& [other, on] : followed) {
                if ((ofFans ? other : follower) != uid || on == contentFollows(other)) continue;
                change += on ? 1 : -1;
            }
        }
        return change;
    });
}

}  // namespace demo
