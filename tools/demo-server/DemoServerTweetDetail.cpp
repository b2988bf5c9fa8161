// A micro-blog entry in detail ("0-14", the entries of the timelines), its
// comments ("2-3"; the pinned entry of every timeline has twelve, so its
// list pages) and praisers with their faces ("0-13"), and what the detail
// page sends: comments written and deleted ("2-1", "2-2"), praises of the
// entry and of comments ("3-1".."3-4"), collections ("4-1", "4-2"), sticks
// ("0-18") and deletions ("0-16"). What the session's user does is kept for
// as long as the server runs.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

// Invented comment texts, handed out in turn.
const std::vector<std::string> kDemoCommentTexts = {
    "支持一下！", "截图好评，下次带我", "这波操作可以的", "打野确实要多来下路",
    "晚上九点准时上线", "同问，求带", "哈哈哈笑死", "视野这块深有同感",
    "加油，冲分！", "下次线下见", "学到了", "辅助已就位"};

// What the session's users changed, by entry id.
struct DemoTweetDetailState {
    std::mutex mutex;
    std::map<std::int64_t, std::vector<Value>> writtenComments;  // newest first
    std::set<std::int64_t> deletedComments;
    std::map<std::int64_t, std::set<std::int64_t>> praisers;    // entry id -> uids that praised it here
    std::map<std::int64_t, std::set<std::int64_t>> collectors;  // entry id -> uids that collected it
    std::map<std::int64_t, std::int64_t> sticks;                // entry id -> is_top
    std::set<std::int64_t> deletedTweets;
    std::int64_t nextCommentId = 900000;
};

Value demoDetailOk(Value data = nullptr) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

std::int64_t demoDetailInteger(const Value& value) { return value.is_number_integer() ? value.get<std::int64_t>() : 0; }

}  // namespace

void DemoServer::routeTweetDetail() {
    auto state = std::make_shared<DemoTweetDetailState>();
    auto sessionUid = [this](const testsupport::CommunityRequest& request) -> std::int64_t {
        const DemoPlayer* player = playerForSid(demoParamOf(request.params, "sid"));
        return player ? player->uid : 0;
    };
    auto playerFace = [this](std::size_t n) {
        const auto& players = content_.players();
        const DemoPlayer& player = players[n % players.size()];
        return std::make_pair(player.uid, Value{{"name", player.name}, {"avatar", imageURL(player.avatarPath)}});
    };
    // The comments of an entry as the list shows them: the ones written here first.
    auto commentsOf = [state, playerFace, this](std::int64_t id) {
        std::vector<Value> all = state->writtenComments[id];
        // As many as the timeline says the entry has.
        const std::int64_t count = demoDetailInteger(entryJSON(id)["comment_num"]);
        for (std::int64_t n = 0; n < count; ++n) {
            const auto [uid, face] = playerFace(static_cast<std::size_t>(id + n));
            all.push_back(Value{{"id", id * 100 + n},
                                {"refid", id},
                                {"from_uid", uid},
                                {"username", face["name"]},
                                {"photourl", face["avatar"]},
                                {"msg", kDemoCommentTexts[static_cast<std::size_t>(n) % kDemoCommentTexts.size()]},
                                {"add_time", static_cast<std::int64_t>(config_.now) - 600 * (n + 1)},
                                {"praise_num", (n * 3) % 5},
                                {"isRecommon", 0},
                                {"medal", Value::array({1})}});
        }
        all.erase(std::remove_if(
                      all.begin(), all.end(),
                      [&](const Value& c) { return state->deletedComments.count(demoDetailInteger(c["id"])) > 0; }),
                  all.end());
        return all;
    };
    // The praisers: the ones who praised here, then as many players as the entry's count says.
    auto praisersOf = [state, playerFace, this](std::int64_t id) {
        std::vector<Value> all;
        for (auto uid : state->praisers[id]) {
            const Value home = userHomeJSON(uid);
            all.push_back(Value{
                {"uid", uid}, {"nickname", home["nickname"]}, {"avatar", home["avatar"]}, {"medal", home["medal"]}});
        }
        const Value tweet = entryJSON(id);
        for (std::int64_t n = 0; n < demoDetailInteger(tweet["praise_num"]); ++n) {
            const auto [uid, face] = playerFace(static_cast<std::size_t>(n));
            all.push_back(Value{{"uid", uid},
                                {"nickname", face["name"]},
                                {"avatar", face["avatar"]},
                                {"time", static_cast<std::int64_t>(config_.now) - 300 * (n + 1)}});
        }
        return all;
    };

    community_->on("V2", "0-14",
                   [this, state, sessionUid, commentsOf, praisersOf](const testsupport::CommunityRequest& request) {
                       const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "id"));
                       std::lock_guard<std::mutex> lock(state->mutex);
                       Value detail = entryJSON(id);
                       if (detail.is_null() || state->deletedTweets.count(id)) {
                           return Value{{"code", 1}, {"msg", "动态不存在"}, {"data", nullptr}};
                       }
                       const std::int64_t viewer = sessionUid(request);
                       detail["praise_num"] = static_cast<std::int64_t>(praisersOf(id).size());
                       detail["comment_num"] = static_cast<std::int64_t>(commentsOf(id).size());
                       detail["is_praise"] = viewer && state->praisers[id].count(viewer) ? 1 : 0;
                       detail["is_collect"] = viewer && state->collectors[id].count(viewer) ? 1 : 0;
                       if (state->sticks.count(id)) detail["is_top"] = state->sticks[id];
                       detail["show_top_btn"] = viewer && detail["uid"] == viewer ? 1 : 0;
                       return demoDetailOk(detail);
                   });
    community_->on("V2", "2-3", [this, state, commentsOf](const testsupport::CommunityRequest& request) {
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "pid"));
        std::lock_guard<std::mutex> lock(state->mutex);
        return demoListPage(entryJSON(id).is_null() ? Value::array() : Value(commentsOf(id)), request.params, 10);
    });
    community_->on("V2", "0-13", [this, state, praisersOf](const testsupport::CommunityRequest& request) {
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "refid"));
        std::lock_guard<std::mutex> lock(state->mutex);
        return demoListPage(entryJSON(id).is_null() ? Value::array() : Value(praisersOf(id)), request.params, 10);
    });
    community_->on("V2", "2-1", [this, state, sessionUid](const testsupport::CommunityRequest& request) {
        const std::int64_t viewer = sessionUid(request);
        if (!viewer) return Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}};
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "repid"));
        const Value& content = demoParamOf(request.params, "content");
        if (entryJSON(id).is_null() || !content.is_string() || content.get<std::string>().empty()) {
            return Value{{"code", 2}, {"msg", "评论失败"}, {"data", nullptr}};
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        const std::int64_t commentId = state->nextCommentId++;
        const auto now = static_cast<std::int64_t>(config_.now);
        const Value home = userHomeJSON(viewer);
        auto& written = state->writtenComments[id];
        written.insert(written.begin(), Value{{"id", commentId},
                                              {"refid", id},
                                              {"pid", demoDetailInteger(demoParamOf(request.params, "pid"))},
                                              {"from_uid", viewer},
                                              {"username", home["nickname"]},
                                              {"photourl", home["avatar"]},
                                              {"msg", content},
                                              {"add_time", now},
                                              {"medal", home["medal"]}});
        return demoDetailOk(Value{{"id", commentId}, {"createTime", now}, {"content", content}});
    });
    community_->on("V2", "2-2", [state](const testsupport::CommunityRequest& request) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->deletedComments.insert(demoDetailInteger(demoParamOf(request.params, "pid")));
        return demoDetailOk();
    });
    // Toggles of the session's user on an entry.
    auto toggle = [state, sessionUid](std::map<std::int64_t, std::set<std::int64_t>> DemoTweetDetailState::*table,
                                      const char* idKey, bool on) {
        return [state, sessionUid, table, idKey, on](const testsupport::CommunityRequest& request) {
            const std::int64_t viewer = sessionUid(request);
            if (!viewer) return Value{{"code", 10029}, {"msg", "登入过期"}, {"data", nullptr}};
            std::lock_guard<std::mutex> lock(state->mutex);
            auto& uids = ((*state).*table)[demoDetailInteger(request.params[idKey])];
            if (on) {
                uids.insert(viewer);
            } else {
                uids.erase(viewer);
            }
            return demoDetailOk();
        };
    };
    community_->on("V2", "3-1", toggle(&DemoTweetDetailState::praisers, "pid", true));
    community_->on("V2", "3-2", toggle(&DemoTweetDetailState::praisers, "pid", false));
    community_->on("V2", "4-1", toggle(&DemoTweetDetailState::collectors, "pid", true));
    // The collections page sends its item's id too: in the demo it is the entry's.
    community_->on("V2", "4-2", toggle(&DemoTweetDetailState::collectors, "id", false));
    community_->on("V2", "3-3", demoDetailOk());
    community_->on("V2", "3-4", demoDetailOk());
    community_->on("V2", "0-18", [state](const testsupport::CommunityRequest& request) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->sticks[demoDetailInteger(demoParamOf(request.params, "id"))] = demoDetailInteger(demoParamOf(request.params, "status")) ? 1 : 0;
        return demoDetailOk();
    });
    community_->on("V2", "0-16", [state](const testsupport::CommunityRequest& request) {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->deletedTweets.insert(demoDetailInteger(demoParamOf(request.params, "id")));
        return demoDetailOk();
    });
}

}  // namespace demo
