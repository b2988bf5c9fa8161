// The signed-in player's community notices: the unread counts ("6-16"),
// forum floors that mention the player ("6-17"), answers in the player's
// threads and under the player's floors ("6-7") and micro-blog notices by
// kind ("6-4": 1 likes, 2 comments, 3 mentions), gifts received ("6-9", from
// the gift ledger), system notices ("6-15"), system notices about the newest
// gifts received ("6-8") and the
// forum's system notices ("6-5"). Every
// forum and micro-blog notice points at
// content the demo serves elsewhere: the threads and floors of the boards,
// and the entries of the timelines, so that tapping a notice opens it.
// Every list asks for a session; a list read no longer counts as unread,
// but what comes to it after (a gift received since) does.
#include <array>
#include <string>
#include <vector>

#include "core/Value.h"
#include "demo-server/DemoListPage.h"
#include "demo-server/DemoGiftLedger.h"
#include "demo-server/DemoServer.h"
#include "support/fakes/FakeCommunityServer.h"

namespace demo {

namespace {

// The boards list this many threads each, numbered fid * 100 + index.
constexpr int kDemoMessageThreadsPerBoard = 6;
// Floors 1 to 4 answer a thread's first floor.
constexpr int kDemoMessageAnswerFloors = 4;
// Also the size of kDemoMentionTexts, since each mention k takes text k. Raising it without adding
// a text leaves a null pointer at the end of the array, and building a std::string from null is
// undefined.
constexpr int kDemoMessageMentions = 3;
// Caps only the answers to the reader's threads. The reply under one of the reader's floors comes
// on top, so "6-7" holds at most three notices.
constexpr int kDemoMessageThreadAnswers = 2;
// Shared by all three kinds, and the size of both text arrays below. Each array needs one text per
// notice, because tweetNoticesJSON indexes them with the same k.
constexpr int kDemoMessageTweetNotices = 3;

const std::array<const char*, kDemoMessageMentions> kDemoMentionTexts = {"这个思路可以问问", "周末开黑带上",
                                                                         "这波操作得看"};
const std::array<const char*, kDemoMessageTweetNotices> kDemoTweetCommentTexts = {"打得漂亮！", "下次开黑带我一个",
                                                                                  "这截图太有排面了"};
const std::array<const char*, kDemoMessageTweetNotices> kDemoTweetMentionTexts = {"今晚和", "训练赛复盘多亏了",
                                                                                  "观赛约起来，叫上"};

// The system notices about gifts speak of the newest gifts received.
constexpr std::size_t kDemoGiftSystemNotices = 2;
const std::array<const char*, 3> kDemoSystemNotices = {
    "欢迎来到星尘电竞社区！完善个人资料即可领取新人礼包。",
    "本周六晚八点云岚城周末杯开赛，报名通道已开启，快叫上队友一起参加吧。",
    "系统维护通知：周三凌晨两点至四点进行服务器维护，期间聊天与竞猜暂停使用。"};

// Gives the plain text of a floor so that it can stand as the subject of a notice about a reply to
// it. Only the first item of the body is used, and a body of another shape gives an empty string.
std::string demoMessageText(const Value& message) {
    // A floor's body is ["text|text", ...]: the text without its marker.
    if (!message.is_array() || message.empty() || !message[0].is_string()) return "";
    const std::string item = message[0].get<std::string>();
    // The search runs from the end, so a bar the player typed survives: "a|b|text" becomes "a|b".
    const auto marker = item.rfind('|');
    return marker == std::string::npos ? item : item.substr(0, marker);
}

}  // namespace

// The session's own account, never another's: a uid the community does not
// know reads its lists without a name.
DemoPlayer DemoServer::messageReader(const testsupport::CommunityRequest& request) const {
    // The fallback keeps the uid, which is what the lists compare authors and receivers with. Only
    // the texts that print the name are affected.
    return communityUser(request.uid).value_or(DemoPlayer{request.uid, "", ""});
}

// Builds up to three mentions, one per k, each placed on an answer floor of a different thread.
// The result depends on the reader only through the uid to skip and the name to print, so "6-16"
// can rebuild the list to count it and get the same length as "6-17".
Value DemoServer::forumMentionsJSON(const DemoPlayer& reader) const {
    const auto& players = content_.players();
    const auto boards = static_cast<std::int64_t>(content_.boards().size());
    Value items = Value::array();
    for (int k = 0; k < kDemoMessageMentions; ++k) {
        // Boards are taken in turn and wrap round. With three boards the mentions land in threads
        // 101, 203 and 305; with one board they land in 101, 103 and 105, still three different
        // threads because the index changes too.
        const std::int64_t fid = 1 + k % boards;
        const int index = (k * 2 + 1) % kDemoMessageThreadsPerBoard;
        const std::int64_t tid = fid * 100 + index;
        // The first answer floor somebody else wrote.
        for (int floor = 1; floor <= kDemoMessageAnswerFloors; ++floor) {
            // The writer is worked out from the thread and floor numbers. With 8 players, floor 1
            // of thread 101 gives 102 % 8, player 6. If that is the reader, floor 2 gives player
            // 7.
            const DemoPlayer& writer = players[static_cast<std::size_t>(tid + floor) % players.size()];
            if (writer.uid == reader.uid) continue;
            const Value thread = threadJSON(fid, index);
            // The pid joins thread and floor: floor 2 of thread 203 is 20302. Times count back
            // from the configured start time, 2400 seconds per step, so they stay put while the
            // server runs.
            items.push_back(Value{{"id", 700 + k},
                                  {"uid", std::to_string(writer.uid)},
                                  {"nickname", writer.name},
                                  {"avatar", imageURL(writer.avatarPath)},
                                  {"time", static_cast<std::int64_t>(config_.now) - 2400 * (k + 1)},
                                  {"tid", std::to_string(tid)},
                                  {"pid", std::to_string(tid * 100 + floor)},
                                  {"fid", fid},
                                  {"subject", thread["subject"]},
                                  {"attype", 1},
                                  {"isread", 0},
                                  {"medal", Value::array({1})},
                                  {"content", Value::array({std::string(kDemoMentionTexts[static_cast<std::size_t>(k)]) +
                                                            " @" + reader.name + "|text"})}});
            // One notice per thread is enough. If all four floors turn out to be the reader's, the
            // thread gives no notice and the list is shorter.
            break;
        }
    }
    return items;
}

// Walks every thread of every board once and collects two separate lists, which are joined at the
// end so that answers to threads come before the reply under a floor. Ids and times are given only
// after joining, since the final positions are not known earlier.
Value DemoServer::forumAnswersJSON(const DemoPlayer& reader) const {
    const auto boards = static_cast<std::int64_t>(content_.boards().size());
    Value answers = Value::array();
    Value underFloors = Value::array();
    // Shapes both sorts of notice alike. The writer is a floor or a floor reply, both of which
    // carry "authorid" and "author". The avatar and the pid are passed separately because the two
    // callers find the avatar in different places.
    auto notice = [](std::int64_t tid, const Value& writer, const Value& avatar, const Value& pid, int replyType,
                     const std::string& subject, const Value& content) {
        return Value{{"uid", std::to_string(writer["authorid"].get<std::int64_t>())},
                     {"nickname", writer["author"]},
                     {"avatar", avatar},
                     {"pid", std::to_string(pid.get<std::int64_t>())},
                     {"tid", tid},
                     {"fid", tid / 100},
                     {"reply_type", replyType},
                     {"subject", subject},
                     {"content", content}};
    };
    for (std::int64_t fid = 1; fid <= boards; ++fid) {
        for (int index = 0; index < kDemoMessageThreadsPerBoard; ++index) {
            const std::int64_t tid = fid * 100 + index;
            const Value thread = threadJSON(fid, index);
            const Value floor = floorJSON(tid, 1);
            // The first answer floor of one of the reader's threads.
            if (thread["authorid"] == reader.uid && floor["authorid"] != reader.uid &&
                static_cast<int>(answers.size()) < kDemoMessageThreadAnswers) {
                // Reply type 0 is an answer to the thread, so the subject is the thread's own and
                // the pid is that of the floor. The floor was checked to be somebody else's, so
                // readers get no notice of their own answers.
                answers.push_back(notice(tid, floor, floor["photoUrl"], floor["pid"], 0,
                                         thread["subject"].get<std::string>(), floor["message"]));
            }
            // The first reply under an answer floor the reader wrote.
            if (floor["authorid"] == reader.uid && underFloors.empty()) {
                const Value reply = floorReplyJSON(tid, 1, 0);
                // Checked before anything is stored, so underFloors stays empty and a later thread
                // can still supply the one reply.
                if (reply["authorid"] == reader.uid) continue;
                // Reply type 1 names the reader's floor as the subject, not the thread. The avatar
                // comes from the writer's home page data; that temporary lives until the whole
                // call is done, and the notice has been built by then.
                underFloors.push_back(notice(tid, reply, userHomeJSON(reply["authorid"].get<std::int64_t>())["avatar"],
                                             reply["pid"], 1, demoMessageText(floor["message"]), reply["replyMessage"]));
            }
        }
    }
    Value items = Value::array();
    // Pointers are used so that looping over the two lists does not copy them.
    for (const Value* list : {&answers, &underFloors}) {
        for (const auto& item : *list) items.push_back(item);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]["id"] = 800 + static_cast<int>(i);
        // The first notice is 3000 seconds old, the second 6000 and the third 9000, so the list
        // runs from newest to oldest.
        items[i]["time"] = static_cast<std::int64_t>(config_.now) - 3000 * static_cast<std::int64_t>(i + 1);
        items[i]["isread"] = 0;
        items[i]["medal"] = Value::array();
    }
    return items;
}

Value DemoServer::tweetNoticesJSON(const DemoPlayer& reader, std::int64_t kind) const {
    Value items = Value::array();
    // Guards the routes: the kind comes straight from the request, and any value but 1, 2 or 3
    // gets an empty list.
    if (kind < 1 || kind > 3) return items;
    // Points into the content's own player list, so the pointers are good only while that list
    // stands unchanged; they do not leave this method.
    std::vector<const DemoPlayer*> others;
    for (const auto& player : content_.players()) {
        if (player.uid != reader.uid) others.push_back(&player);
    }
    // The second bound matters when the community is small: with the reader and one other player
    // there is a single notice of each kind.
    for (int k = 0; k < kDemoMessageTweetNotices && k < static_cast<int>(others.size()); ++k) {
        const DemoPlayer& from = *others[static_cast<std::size_t>(k)];
        // Likes and comments are about the reader's entries; a mention is in the other player's entry.
        const Value entry = tweetJSON(kind == 3 ? from.uid : reader.uid, k);
        std::string msg = "赞了你的动态";
        if (kind == 2) msg = kDemoTweetCommentTexts[static_cast<std::size_t>(k)];
        if (kind == 3) msg = std::string(kDemoTweetMentionTexts[static_cast<std::size_t>(k)]) + " @" + reader.name;
        // The kind also spreads the times: the second notice (k = 1) is 1800 seconds old as a
        // like, 3600 as a comment and 5400 as a mention, so the kinds do not share one set of
        // times. The entry is copied in cut down to its id, text and time.
        items.push_back(Value{{"from_uid", from.uid},
                              {"to_uid", reader.uid},
                              {"from_username", from.name},
                              {"from_photourl", imageURL(from.avatarPath)},
                              {"msg", msg},
                              {"add_time", static_cast<std::int64_t>(config_.now) - 900 * (k + 1) * kind},
                              {"medal", Value::array({1 + k % 2})},
                              {"orgcontent",
                               Value{{"id", entry["id"]}, {"content", entry["content"]}, {"add_time", entry["pub_time"]}}}});
    }
    return items;
}

// Unlike the invented lists, this one follows the ledger at the current time, so it can grow
// between two reads. That growth is what the unread count of "6-9" picks up.
Value DemoServer::giftNoticesJSON(const DemoPlayer& reader) const {
    // Every gift the reader received, newest first, as the ledger holds it.
    Value items = Value::array();
    for (const auto& record : gifts_.received(reader.uid, now())) {
        const auto* gift = DemoGiftLedger::giftOf(record.giftId);
        // A record whose gift id is not found is left out here, and so also out of the unread
        // count, which is taken from the finished list and not from the ledger.
        if (!gift) continue;
        const auto [name, avatar] = giftFaceOf(record.giver);
        items.push_back(Value{{"id", record.id},
                              {"snd_uid", record.giver},
                              {"snd_nickname", name},
                              {"snd_avatar", avatar},
                              {"stime", static_cast<std::int64_t>(record.time)},
                              {"isread", 0},
                              {"gift_name", gift->name},
                              {"gift_img", imageURL(gift->picture)},
                              {"gift_charm", gift->charm},
                              {"gift_num", record.count},
                              {"medal", Value::array({1})}});
    }
    return items;
}

// The same notices for every reader, which is why no player is passed in. Times step back two
// hours each: 7200, 14400 and 21600 seconds.
Value DemoServer::systemNoticesJSON() const {
    Value items = Value::array();
    for (std::size_t k = 0; k < kDemoSystemNotices.size(); ++k) {
        items.push_back(Value{{"refid", static_cast<std::int64_t>(700 + k)},
                              {"isread", 0},
                              {"msg", kDemoSystemNotices[k]},
                              {"time", static_cast<std::int64_t>(config_.now) - 7200 * static_cast<std::int64_t>(k + 1)},
                              {"from_uid", "0"}});
    }
    return items;
}

// Tells of the same ledger records as giftNoticesJSON, under the same ids, but as finished
// sentences.
Value DemoServer::giftSystemNoticesJSON(const DemoPlayer& reader) const {
    Value items = Value::array();
    for (const auto& record : gifts_.received(reader.uid, now())) {
        const auto* gift = DemoGiftLedger::giftOf(record.giftId);
        if (!gift) continue;
        items.push_back(Value{{"id", record.id},
                              {"uid", reader.uid},
                              {"isread", 0},
                              {"content", "你收到的" + std::to_string(record.count) + "个" + gift->name +
                                              "已计入魅力值，继续加油！"},
                              {"time", static_cast<std::int64_t>(record.time)}});
        // Tested after adding, and against the notices made, not the records seen: a record
        // skipped for an unknown gift does not use up one of the two places.
        if (items.size() == kDemoGiftSystemNotices) break;
    }
    return items;
}

// Gives the reader's first two threads one decision each, in board and thread order, and then adds
// a rule notice that is tied to no thread. A reader without threads gets the rule notice alone.
Value DemoServer::boardSystemNoticesJSON(const DemoPlayer& reader) const {
    static constexpr std::array<const char*, 2> kDecisions = {"被版主设为精华，经验 +20。", "被版主置顶一周。"};
    const auto boards = static_cast<std::int64_t>(content_.boards().size());
    Value items = Value::array();
    // Both loops test the size, because it is also the index into kDecisions: the first thread
    // found takes entry 0, the second entry 1, and a third would read past the end.
    for (std::int64_t fid = 1; fid <= boards && items.size() < kDecisions.size(); ++fid) {
        for (int index = 0; index < kDemoMessageThreadsPerBoard && items.size() < kDecisions.size(); ++index) {
            const Value thread = threadJSON(fid, index);
            if (thread["authorid"] != reader.uid) continue;
            items.push_back(Value{{"fid", fid},
                                  {"tid", fid * 100 + index},
                                  {"msg", "你的帖子《" + thread["subject"].get<std::string>() + "》" +
                                              kDecisions[items.size()]}});
        }
    }
    if (boards > 0) {
        // Thread 0 stands for no thread, as real numbers begin at 100.
        items.push_back(Value{{"fid", 1},
                              {"tid", 0},
                              {"msg", "版规更新：发帖请选择正确的分类，广告和重复发帖将被删除，屡犯者禁言七天。"}});
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]["id"] = 650 + static_cast<int>(i);
        items[i]["time"] = static_cast<std::int64_t>(config_.now) - 5400 * static_cast<std::int64_t>(i + 1);
    }
    return items;
}

// Registers the list methods on the community server. The handlers are kept there after this
// method returns, so they copy the two helpers below instead of referring to them, which would
// leave them pointing at dead locals.
void DemoServer::routeMessages() {
    using testsupport::CommunityRequest;
    const testsupport::CommunityRule signedIn{true, {}, nullptr};
    // The notices a list holds beyond those it held when the reader last read it.
    auto unread = [this](const DemoPlayer& reader, const std::string& list, std::size_t count) {
        const std::size_t seen = world_.with([&](const DemoWorld::State& state) {
            const auto lists = state.noticesRead.find(reader.uid);
            if (lists == state.noticesRead.end()) return std::size_t{0};
            const auto read = lists->second.find(list);
            return read == lists->second.end() ? std::size_t{0} : read->second;
        });
        // The sizes are unsigned, so a list that got shorter than its stored count must be caught
        // here; 2 - 3 would wrap to a huge number.
        return count > seen ? count - seen : 0;
    };
    // Stores the length of the whole list, not of the page sent, so reading the first page marks
    // everything as read. The handlers count and page the same built list, so no notice is marked
    // that was not in it.
    auto markRead = [this](const DemoPlayer& reader, const std::string& list, std::size_t count) {
        world_.with([&](DemoWorld::State& state) { state.noticesRead[reader.uid][list] = count; });
    };
    // Only counts and never marks, so asking for the numbers does not clear them. The list names
    // given to unread must match those the list handlers give to markRead, or a count would not go
    // down after reading.
    community_->on("V2", "6-16", signedIn, [this, unread](const CommunityRequest& request) {
        const DemoPlayer reader = messageReader(request);
        std::size_t twitter = 0;
        for (std::int64_t kind = 1; kind <= 3; ++kind) {
            // Each kind has its own entry, such as "6-4:2", so opening the comments leaves likes
            // and mentions unread.
            twitter += unread(reader, "6-4:" + std::to_string(kind), tweetNoticesJSON(reader, kind).size());
        }
        return Value{{"code", 0},
                     {"msg", ""},
                     {"data",
                      {{"community", unread(reader, "6-7", forumAnswersJSON(reader).size())},
                       {"communityat", unread(reader, "6-17", forumMentionsJSON(reader).size())},
                       {"twitter", twitter},
                       {"gift", unread(reader, "6-9", giftNoticesJSON(reader).size())},
                       {"system", unread(reader, "6-15", systemNoticesJSON().size())}}}};
    });
    community_->on("V2", "6-9", signedIn, [this, markRead](const CommunityRequest& request) {
        const DemoPlayer reader = messageReader(request);
        const Value notices = giftNoticesJSON(reader);
        markRead(reader, "6-9", notices.size());
        return demoListPage(notices, request.params);
    });
    community_->on("V2", "6-15", signedIn, [this, markRead](const CommunityRequest& request) {
        const Value notices = systemNoticesJSON();
        markRead(messageReader(request), "6-15", notices.size());
        return demoListPage(notices, request.params);
    });
    // Neither this list nor "6-5" is counted in "6-16", so neither marks anything as read.
    community_->on("V2", "6-8", signedIn, [this](const CommunityRequest& request) {
        return demoListPage(giftSystemNoticesJSON(messageReader(request)), request.params);
    });
    community_->on("V2", "6-5", signedIn, [this](const CommunityRequest& request) {
        return demoListPage(boardSystemNoticesJSON(messageReader(request)), request.params);
    });
    community_->on("V2", "6-17", signedIn, [this, markRead](const CommunityRequest& request) {
        const DemoPlayer reader = messageReader(request);
        const Value notices = forumMentionsJSON(reader);
        markRead(reader, "6-17", notices.size());
        return demoListPage(notices, request.params);
    });
    community_->on("V2", "6-7", signedIn, [this, markRead](const CommunityRequest& request) {
        const DemoPlayer reader = messageReader(request);
        const Value notices = forumAnswersJSON(reader);
        markRead(reader, "6-7", notices.size());
        return demoListPage(notices, request.params);
    });
    community_->on("V2", "6-4", signedIn, [this, markRead](const CommunityRequest& request) {
        const DemoPlayer reader = messageReader(request);
        const std::int64_t kind = demoListParam(request.params, "type", 0);
        const Value notices = tweetNoticesJSON(reader, kind);
        // A type outside 1 to 3 is marked under its own name with a count of 0, which leaves the
        // three counted kinds untouched.
        markRead(reader, "6-4:" + std::to_string(kind), notices.size());
        return demoListPage(notices, request.params);
    });
}

}  // namespace demo
