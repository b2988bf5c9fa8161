// Live hosts on their home pages: the live notice (a time, as the server
// sends it: Unix seconds), room address, watchers, activity icon and page,
// subscriptions ("50-1") and notice changes ("0-7") of a signed-in player.
// The TV tab's host list: the featured host, live now ("0-12"), and the
// grid of the other hosts ("0-11"). Subscriptions are kept per player and
// show on the home page and in the list alike.
#include <string>

#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoPicture.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"
#include "support/servers/HttpTestServer.h"

namespace demo {

namespace {
constexpr const char* kDemoHostActivityIcon = "/host/activity.png";
constexpr const char* kDemoHostActivityPage = "/host/activity.html";
std::string demoLiveRoomPath(std::int64_t uid) { return "/host/room/" + std::to_string(uid) + ".html"; }
}  // namespace

void DemoServer::addLiveHostFields(Value& home, std::int64_t uid) const {
    // Tonight's show, two hours from the content's "now", on the whole hour.
    const auto start = static_cast<std::int64_t>(config_.now) / 3600 * 3600 + 2 * 3600;
    home["live_time"] = start;
    home["live_room"] = imageURL(demoLiveRoomPath(uid));
    home["watch_num"] = 12000 + uid % 5000;
    home["sub_status"] = 0;  // the viewer's subscription: the route of "0-3" fills it in
    home["act_icon"] = imageURL(kDemoHostActivityIcon);
    home["act_url"] = imageURL(kDemoHostActivityPage);
}

void DemoServer::routeLiveHost() {
    images_->reply("GET", kDemoHostActivityIcon,
                   testsupport::CannedReply{200, "image/png", DemoPicture::png(94, 94, config_.seed ^ 0x4057u, "活动"), 0, {}});
    images_->reply("GET", kDemoHostActivityPage,
                   testsupport::CannedReply{200, "text/html; charset=utf-8",
                                            "<html><body><h3>主播活动</h3><p>本周开播满十小时，抽取限定皮肤。</p></body></html>", 0,
                                            {}});
    for (const auto& player : content_.players()) {
        images_->reply("GET", demoLiveRoomPath(player.uid),
                       testsupport::CannedReply{200, "text/html; charset=utf-8",
                                                "<html><body><h3>" + player.name + "的直播间</h3><p>主播正在准备中。</p></body></html>",
                                                0, {}});
    }
    auto done = [](const testsupport::CommunityRequest&) { return Value{{"code", 0}, {"msg", ""}, {"data", nullptr}}; };
    community_->on("V2", "50-1", testsupport::CommunityRule{true, {"auid"}, nullptr},
                   [this](const testsupport::CommunityRequest& request) {
                       const Value& auid = demoParamOf(request.params, "auid");
                       // Only a live host has subscribers.
                       if (!auid.is_number_integer() || !isLiveHost(auid.get<std::int64_t>())) {
                           return testsupport::FakeCommunityServer::refusal(10004, "主播不存在");
                       }
                       const bool on = demoListParam(request.params, "type", 1) == 1;
                       world_.with([&](DemoWorld::State& state) {
                           auto& hosts = state.subscriptions[request.uid];
                           if (on) {
                               hosts.insert(auid.get<std::int64_t>());
                           } else {
                               hosts.erase(auid.get<std::int64_t>());
                           }
                       });
                       return Value{{"code", 0}, {"msg", ""}, {"data", nullptr}};
                   });
    community_->on("V2", "0-7", testsupport::CommunityRule{true, {}, nullptr}, done);
    routeHostList();
}

bool DemoServer::isLiveHost(std::int64_t uid) const { return userHomeJSON(uid)["type"] == 2; }

bool DemoServer::subscribes(std::int64_t viewer, std::int64_t host) const {
    return world_.with([&](const DemoWorld::State& state) {
        const auto hosts = state.subscriptions.find(viewer);
        return hosts != state.subscriptions.end() && hosts->second.count(host) > 0;
    });
}

Value DemoServer::hostListEntryJSON(std::int64_t uid, std::int64_t viewer) const {
    const Value home = userHomeJSON(uid);
    return Value{{"uid", uid},
                 {"nickname", home["nickname"]},
                 {"avatar", home["avatar"]},
                 {"gender", home["gender"]},
                 {"age", 22},
                 {"interest", "打野教学、排位上分"},
                 {"bio", "每晚八点准时开播，带你从青铜打到王者。"},
                 {"live_time", home["live_time"]},
                 {"live_room", home["live_room"]},
                 // On air now: the list shows the join-live strip.
                 {"live_status", 1},
                 {"sub_status", viewer && subscribes(viewer, uid) ? 1 : 0}};
}

void DemoServer::routeHostList() {
    const testsupport::CommunityRule anyone{false, {}, nullptr};
    community_->on("V2", "0-12", anyone, [this](const testsupport::CommunityRequest& request) {
        for (const auto& player : content_.players()) {
            if (isLiveHost(player.uid)) {
                return Value{{"code", 0}, {"msg", ""}, {"data", hostListEntryJSON(player.uid, request.uid)}};
            }
        }
        return Value{{"code", 0}, {"msg", ""}, {"data", nullptr}};
    });
    // The grid lists the hosts other than the featured one.
    community_->on("V2", "0-11", anyone, [this](const testsupport::CommunityRequest& request) {
        Value hosts = Value::array();
        bool featured = true;
        for (const auto& player : content_.players()) {
            if (!isLiveHost(player.uid)) continue;
            if (!featured) hosts.push_back(hostListEntryJSON(player.uid, request.uid));
            featured = false;
        }
        return demoListPage(hosts, request.params);
    });
}

}  // namespace demo
