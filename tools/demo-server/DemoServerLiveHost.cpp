// Live hosts on their home pages: the live notice (a time, as the server
// sends it: Unix seconds), room address, watchers, activity icon and page,
// subscriptions ("50-1") and notice changes ("0-7") of a signed-in player.
#include <string>

#include "core/Value.h"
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
    home["sub_status"] = 0;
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
    community_->on("V2", "50-1", testsupport::CommunityRule{true, {"auid"}, nullptr}, done);
    community_->on("V2", "0-7", testsupport::CommunityRule{true, {}, nullptr}, done);
}

}  // namespace demo
