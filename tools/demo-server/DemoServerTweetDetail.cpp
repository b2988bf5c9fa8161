// A micro-blog entry in detail ("0-14", the entries of the timelines), its
// comments ("2-3"; the pinned entry of every timeline has twelve, so its
// list pages) and praisers with their faces ("0-13"), and what the detail
// page sends: comments written and deleted ("2-1", "2-2"), praises of the
// entry and of comments ("3-1".."3-4"), collections ("4-1", "4-2"), sticks
// ("0-18") and deletions ("0-16"). What the session's player does is kept in
// the demo world for as long as the server runs; what changes data asks for a
// session, and deletions and pins for the entry's or comment's writer.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoServer.h"
#include "foundation/StringUtil.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

// Invented comment texts, handed out in turn.
const std::vector<std::string> kDemoCommentTexts = {
    "支持一下！", "截图好评，下次带我", "这波操作可以的", "打野确实要多来下路",
    "晚上九点准时上线", "同问，求带", "哈哈哈笑死", "视野这块深有同感",
    "加油，冲分！", "下次线下见", "学到了", "辅助已就位"};

// Without an argument the data is null, which is how the actions that only confirm answer.
Value demoDetailOk(Value data = nullptr) { return Value{{"code", 0}, {"msg", ""}, {"data", std::move(data)}}; }

// Anything but an integer reads as 0, a number sent as text included. The handlers then look up id
// 0 instead of throwing on a wrong type.
std::int64_t demoDetailInteger(const Value& value) { return value.is_number_integer() ? value.get<std::int64_t>() : 0; }

}  // namespace

// Builds the list anew on each call: written comments first, newest at the front as "2-1" inserts
// them, then the generated ones, and finally the deleted ones taken out. Listing and ownership
// both go through here, so they agree on which comments exist.
std::vector<Value> DemoServer::commentsOf(std::int64_t id) const {
    const auto& players = content_.players();
    return world_.with([&](const DemoWorld::State& state) {
        std::vector<Value> all;
        if (const auto written = state.writtenComments.find(id); written != state.writtenComments.end()) {
            all = written->second;
        }
        // As many as the content gives the entry.
        const std::int64_t count = demoDetailInteger(entryJSON(id)["comment_num"]);
        // Entry 12 has the comments 1200, 1201 and so on. The numbering needs a count of at most
        // 99, because n = 99 would end in 99, the mark of written comments.
        for (std::int64_t n = 0; n < count; ++n) {
            // Starting at the entry's id makes neighbouring entries begin with different players,
            // and the remainder wraps round when there are more comments than players.
            const DemoPlayer& player = players[static_cast<std::size_t>(id + n) % players.size()];
            // The times hang on the configured start moment, not the running clock, so they stay
            // put between calls: the first comment is 10 minutes before it, the second 20.
            all.push_back(Value{{"id", id * 100 + n},
                                {"refid", id},
                                {"from_uid", player.uid},
                                {"username", player.name},
                                {"photourl", imageURL(player.avatarPath)},
                                {"msg", kDemoCommentTexts[static_cast<std::size_t>(n) % kDemoCommentTexts.size()]},
                                {"add_time", static_cast<std::int64_t>(config_.now) - 600 * (n + 1)},
                                {"praise_num", (n * 3) % 5},
                                {"isRecommon", 0},
                                {"medal", Value::array({1})}});
        }
        // Deletion is only a set of ids, so this one filter hides written and generated comments
        // alike.
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const Value& c) { return state.deletedComments.count(demoDetailInteger(c["id"])) > 0; }),
                  all.end());
        return all;
    });
}

// Gives nothing for an id that names no comment, and also for a deleted one, since the search goes
// through commentsOf.
std::optional<std::int64_t> DemoServer::commentOwner(std::int64_t id) const {
    // A comment is one of its entry's list: content comments are numbered
    // entry * 100 + n, written ones are found under the entry they answer.
    std::int64_t entry = id / 100;
    // For a generated comment the division finds the entry: 1203 belongs to 12. In a written one,
    // such as 1299, the 12 is merely the comment counter, so the entry has to be searched for.
    if (id % 100 == 99) {
        entry = world_.with([&](const DemoWorld::State& state) -> std::int64_t {
            for (const auto& [entryId, written] : state.writtenComments) {
                for (const auto& comment : written) {
                    if (demoDetailInteger(comment["id"]) == id) return entryId;
                }
            }
            // No entry holds it; the 0 is turned into "no owner" by the check below.
            return 0;
        });
    }
    if (id <= 0 || entry <= 0 || entryJSON(entry).is_null()) return std::nullopt;
    // Having found the entry is not enough: 1250 points to entry 12 even if that has only twelve
    // comments, so the id must really be in the list.
    for (const auto& comment : commentsOf(entry)) {
        if (demoDetailInteger(comment["id"]) == id) return demoDetailInteger(comment["from_uid"]);
    }
    return std::nullopt;
}

// Players who praised through "3-1" come first, in order of uid, followed by as many invented
// praisers as the entry's praise_num. Only the latter carry a time, as the world keeps none for a
// praise.
std::vector<Value> DemoServer::praisersOf(std::int64_t id) const {
    const auto& players = content_.players();
    std::vector<Value> all;
    // The set is copied out, so the home pages are looked up after the call on the world has
    // ended.
    const auto praisedHere = world_.with([&](const DemoWorld::State& state) {
        const auto found = state.praisers.find(id);
        return found == state.praisers.end() ? std::set<std::int64_t>{} : found->second;
    });
    for (auto uid : praisedHere) {
        const Value home = userHomeJSON(uid);
        all.push_back(Value{{"uid", uid}, {"nickname", home["nickname"]}, {"avatar", home["avatar"]}, {"medal", home["medal"]}});
    }
    const Value tweet = entryJSON(id);
    // Players are taken from the start of the list and begin again when praise_num exceeds their
    // number.
    for (std::int64_t n = 0; n < demoDetailInteger(tweet["praise_num"]); ++n) {
        const DemoPlayer& player = players[static_cast<std::size_t>(n) % players.size()];
        all.push_back(Value{{"uid", player.uid},
                            {"nickname", player.name},
                            {"avatar", imageURL(player.avatarPath)},
                            {"time", static_cast<std::int64_t>(config_.now) - 300 * (n + 1)}});
    }
    return all;
}

void DemoServer::routeTweetDetail() {
    using testsupport::CommunityRequest;
    using testsupport::CommunityRule;
    // The handlers run long after this method has returned, so they capture this value, the keys
    // and the flags by copy; a reference to a local here would dangle.
    const Value missingEntry = testsupport::FakeCommunityServer::refusal(10006, "抱歉，指定的主题不存在或已被删除或正在被审核");
    // The entry a request names by `key`, when it exists.
    auto ownerOfEntry = [this](const char* key) {
        // Made for the rules of "0-18" and "0-16": it looks up the entry's writer for the rule,
        // which is why their handlers do not compare uids themselves.
        return [this, key](const CommunityRequest& request) { return entryOwner(demoDetailInteger(demoParamOf(request.params, key))); };
    };

    // Open without a session; the viewer's uid is then taken as 0 and the three flags of the
    // viewer stay 0.
    community_->on("V2", "0-14", CommunityRule{false, {"id"}, nullptr}, [this, missingEntry](const CommunityRequest& request) {
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "id"));
        Value detail = entryJSON(id);
        if (detail.is_null()) return missingEntry;
        detail = entryAsSeen(std::move(detail));
        const std::int64_t viewer = request.uid;
        // Looks up with find, since the state is const here and indexing a map would add an empty
        // set for every entry merely viewed.
        const auto [praised, collected] = world_.with([&](const DemoWorld::State& state) {
            const auto p = state.praisers.find(id);
            const auto c = state.collectors.find(id);
            return std::make_pair(viewer && p != state.praisers.end() && p->second.count(viewer),
                                  viewer && c != state.collectors.end() && c->second.count(viewer));
        });
        detail["is_praise"] = praised ? 1 : 0;
        detail["is_collect"] = collected ? 1 : 0;
        // The pin button is offered to the entry's writer alone, in line with the owner rule of
        // "0-18".
        detail["show_top_btn"] = viewer && detail["uid"] == viewer ? 1 : 0;
        return demoDetailOk(detail);
    });
    // An unknown entry gets an empty list here, not the refusal that "0-14" gives.
    community_->on("V2", "2-3", [this](const CommunityRequest& request) {
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "pid"));
        return demoListPage(entryJSON(id).is_null() ? Value::array() : Value(commentsOf(id)), request.params, 10);
    });
    community_->on("V2", "0-13", [this](const CommunityRequest& request) {
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "refid"));
        return demoListPage(entryJSON(id).is_null() ? Value::array() : Value(praisersOf(id)), request.params, 10);
    });
    // Entry, text and length are checked before the quota is taken, so a refused comment costs
    // nothing of the day's allowance.
    community_->on("V2", "2-1", CommunityRule{true, {"repid", "content"}, nullptr}, [this, missingEntry](const CommunityRequest& request) {
        const std::int64_t viewer = request.uid;
        const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "repid"));
        const Value& content = demoParamOf(request.params, "content");
        if (entryJSON(id).is_null()) return missingEntry;
        if (!content.is_string() || content.get<std::string>().empty()) {
            return testsupport::FakeCommunityServer::refusal(10003, "发帖内容不能为空");
        }
        if (str::utf16Length(content.get<std::string>()) > kMaxCommentLength) {
            return testsupport::FakeCommunityServer::refusal(
                10003, "评论不得超过" + std::to_string(kMaxCommentLength) + "个字符");
        }
        if (!takeDaily(viewer, DemoDailyQuota::kComments, kCommentsPerDay)) {
            return testsupport::FakeCommunityServer::refusal(10036, "抱歉，您今天的评论数已达上限，请明天再来");
        }
        // The running clock, unlike the generated comments' fixed times. It needs this-> because
        // the new variable already hides the method's name in its own initialiser.
        const auto now = static_cast<std::int64_t>(this->now());
        const Value home = userHomeJSON(viewer);
        const std::int64_t commentId = world_.with([&](DemoWorld::State& state) {
            // A counter at 7 gives 799. The ending 99 is what commentOwner recognises a written
            // comment by, so the two must change together.
            const std::int64_t next = state.nextComment++ * 100 + 99;
            auto& written = state.writtenComments[id];
            // Put at the front to keep the newest first, the order commentsOf passes on.
            written.insert(written.begin(), Value{{"id", next},
                                                  {"refid", id},
                                                  {"pid", demoDetailInteger(demoParamOf(request.params, "pid"))},
                                                  {"from_uid", viewer},
                                                  {"username", home["nickname"]},
                                                  {"photourl", home["avatar"]},
                                                  {"msg", content},
                                                  {"add_time", now},
                                                  {"medal", home["medal"]}});
            return next;
        });
        return demoDetailOk(Value{{"id", commentId}, {"createTime", now}, {"content", content}});
    });
    // Only a comment's writer deletes it.
    community_->on("V2", "2-2",
                   CommunityRule{true, {"pid"},
                                 [this](const CommunityRequest& request) {
                                     // Found anew for each request, so a comment that was already
                                     // deleted has no owner any more.
                                     return commentOwner(demoDetailInteger(demoParamOf(request.params, "pid")));
                                 },
                                 10051, "抱歉，您没有删除回帖权限"},
                   [this](const CommunityRequest& request) {
                       // Only the id is noted; a written comment stays in its table and commentsOf
                       // leaves it out from then on.
                       world_.with([&](DemoWorld::State& state) {
                           state.deletedComments.insert(demoDetailInteger(demoParamOf(request.params, "pid")));
                       });
                       return demoDetailOk();
                   });
    // Toggles of the session's player on an existing entry.
    auto toggle = [this, missingEntry](std::map<std::int64_t, std::set<std::int64_t>> DemoWorld::State::*table, const char* idKey,
                                       bool on) {
        // One handler serves praises and collections: the member pointer picks the table, idKey
        // the parameter that names the entry, and `on` whether the uid goes in or out.
        return [this, missingEntry, table, idKey, on](const CommunityRequest& request) {
            const std::int64_t id = demoDetailInteger(demoParamOf(request.params, idKey));
            if (entryJSON(id).is_null()) return missingEntry;
            world_.with([&](DemoWorld::State& state) {
                // Indexing creates the entry's set at its first use. An empty set left behind by a
                // removal reads the same as none.
                auto& uids = (state.*table)[id];
                if (on) {
                    // A set holds a uid once, so praising twice still counts as one praise, and
                    // removing one that is not there changes nothing.
                    uids.insert(request.uid);
                } else {
                    uids.erase(request.uid);
                }
            });
            return demoDetailOk();
        };
    };
    const CommunityRule byPid{true, {"pid"}, nullptr};
    community_->on("V2", "3-1", byPid, toggle(&DemoWorld::State::praisers, "pid", true));
    community_->on("V2", "3-2", byPid, toggle(&DemoWorld::State::praisers, "pid", false));
    community_->on("V2", "4-1", byPid, toggle(&DemoWorld::State::collectors, "pid", true));
    // The collections page sends its item's id too: in the demo it is the entry's.
    community_->on("V2", "4-2", CommunityRule{true, {"id"}, nullptr}, toggle(&DemoWorld::State::collectors, "id", false));
    // Praises of comments: confirmed for a signed-in player.
    community_->on("V2", "3-3", byPid, [](const CommunityRequest&) { return demoDetailOk(); });
    // Nothing is stored for either method, so a comment's praise_num stays the same when the list
    // is loaded again.
    community_->on("V2", "3-4", byPid, [](const CommunityRequest&) { return demoDetailOk(); });
    // Only an entry's writer pins it, and a writer has one pin: pinning moves it, unpinning lifts it.
    community_->on("V2", "0-18", CommunityRule{true, {"id"}, ownerOfEntry("id"), 10013, "抱歉，您没有权限设置主题置顶"},
                   [this](const CommunityRequest& request) {
                       const std::int64_t id = demoDetailInteger(demoParamOf(request.params, "id"));
                       // A missing status reads as 0 and therefore means unpin.
                       const bool pin = demoDetailInteger(demoParamOf(request.params, "status")) != 0;
                       // Must be read before the change below. It keeps an unpin from lifting
                       // another entry's pin: with 219 pinned, unpinning 129 does nothing.
                       const bool pinnedNow = entryAsSeen(entryJSON(id))["is_top"] == 1;
                       world_.with([&](DemoWorld::State& state) {
                           if (pin) {
                               // One slot per writer, so the assignment itself replaces the
                               // earlier pin.
                               state.pins[request.uid] = id;
                           } else if (pinnedNow) {
                               // Stored as 0 instead of erased, so the table still records that
                               // this writer has lifted the pin.
                               state.pins[request.uid] = 0;
                           }
                       });
                       return demoDetailOk();
                   });
    // Only an entry's writer deletes it; it is then gone from every list.
    community_->on("V2", "0-16", CommunityRule{true, {"id"}, ownerOfEntry("id"), 10048, "抱歉，您没有删除帖子的权限"},
                   [this](const CommunityRequest& request) {
                       world_.with([&](DemoWorld::State& state) {
                           // Marks the id only; the entry's comments, praises and collections
                           // remain in their own tables.
                           state.deletedEntries.insert(demoDetailInteger(demoParamOf(request.params, "id")));
                       });
                       return demoDetailOk();
                   });
}

}  // namespace demo
