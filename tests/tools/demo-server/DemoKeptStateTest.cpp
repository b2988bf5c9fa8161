// What a signed-in player can make the demo community keep is bounded as a
// real forum bounds it: texts no longer than the app's editors let them be
// (and a thread's body or a reply no longer than the forum takes), so many
// threads, replies, entries and comments a day on the service's clock,
// replies only under threads and floors that exist, so many follows of uids
// the community does not know, a birthday only as a date. Each refusal leaves what the
// community shows as it was; texts at the bound are taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "DemoServerTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/OVPostApiEnvelope.h"
#include "community/OVTweetApiClient.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "demo-server/DemoPolls.h"
#include "demo-server/DemoServer.h"
#include "network/settings/DeploymentSettings.h"

namespace {

using demo::DemoServer;
using demotest::demoServer;

// Both the fresh world and the sign-in take this one identity, and the quota test signs in under
// it again after each move of the clock.
constexpr const char* kKeptStranger = "demo-open-kept-stranger";
// A uid nobody in the community has.
constexpr std::int64_t kKeptNobody = 987654321;
// The first content thread of board 1 and its second floor.
constexpr std::int64_t kKeptThread = 100;
// Floors are numbered from tid * 100: thread 100 has its first floor at 10000 and this one at
// 10001. Replying to the first makes a new floor, replying to this one a reply under it.
constexpr std::int64_t kKeptFloor = kKeptThread * 100 + 1;

// The count is of pieces, not bytes: "题" is three bytes of UTF-8 but one character. An emoji is
// four bytes and two UTF-16 units, so 351 of them make 702 units, two past an entry's 700.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

Value withSid(Value params) {
    // The session is read anew for each request, so a call after demoActAs or another sign-in goes
    // out as the new player. With nobody signed in the params go without a sid.
    if (const auto& user = OVPostApiData::sharedInstance()->userInfo()) params["sid"] = user->sid;
    return params;
}

// One community request of the signed-in player, as the server answered it.
Value keptCall(const char* version, const char* method, const Value& params) {
    const Value sent = withSid(params);
    return demotest::demoRawCall([&](auto ok, auto failed) {
        // No model class is named, as the tests read code, msg and data straight from the answer.
        OVPostApiEnvelope::send(version, method, sent, ModelClass(), false, ok, failed);
    });
}
// Method numbers repeat between the two versions: in the tables below 2-1 posts a thread under
// V1.2 and a comment under V2, so a number alone does not name a request.
Value forumCall(const char* method, const Value& params) { return keptCall(kPostApiVersionForum, method, params); }
Value tweetCall(const char* method, const Value& params) { return keptCall(kPostApiVersionTweet, method, params); }

std::int64_t signedInUid() {
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    // 0 stands for nobody signed in; SetUp stops the test on it, since the entry ids used below
    // are worked out from this uid.
    return user ? user->uid : 0;
}

// A player of the content other than the signed-in one.
std::int64_t otherPlayer() {
    // The answer depends on who is signed in at the call. While that stays the same, it is the
    // same player each time, so the one a test follows is the one keptState() reads.
    for (const auto& player : demoServer().content().players()) {
        if (player.uid != signedInUid()) return player.uid;
    }
    // With no other player a follow would go to uid 0, which the server refuses with 10004, so a
    // case counting on another player fails visibly.
    return 0;
}

// A thread's "2-1" parameters: a title, a body and attachment keys.
Value threadParams(const std::string& title, const std::string& body, std::size_t keys = 0) {
    // The body is the first element and the attachment keys follow it in the same array, so
    // kMaxAttachments + 1 keys make an array of kMaxAttachments + 2 elements.
    Value content = Value::array({body});
    for (std::size_t i = 0; i < keys; ++i) content.push_back("upload/image/kept-" + std::to_string(i) + "|i");
    // Board 1 is the one whose threads keptState() lists, so a thread that was kept by mistake
    // would show there. Type 0 is a plain thread; a poll goes by the same method with type 1.
    return Value{{"articleTitle", title}, {"content", content}, {"forumId", 1}, {"type", 0}};
}

Value pollParams(const std::string& title, const std::vector<std::string>& options, bool pictures = false,
                 const std::string& description = "选一个你最常用的打野英雄。") {
    Value params{{"articleTitle", title}, {"content", Value::array({description})}, {"forumId", 1}, {"type", 1},
                 {"pollText", options}, {"pollType", pictures ? 1 : 0}, {"days", 7}};
    // A picture poll has one key per option, in the options' order, and its pollText entries
    // become captions, which have a bound of their own (kMaxCaptionLength).
    if (pictures) {
        Value images = Value::array();
        for (std::size_t i = 0; i < options.size(); ++i) images.push_back("upload/image/poll-" + std::to_string(i) + ".jpg");
        params["pollImg"] = images;
    }
    return params;
}

// The pid decides what is written: the thread's first floor (tid * 100) gives a new floor, the pid
// of another floor a reply under that one.
Value replyParams(std::int64_t tid, std::int64_t pid, const std::string& text) {
    return Value{{"tid", tid}, {"fid", 1}, {"pid", pid}, {"content", Value::array({text})}};
}

Value entryParams(const std::string& content) { return Value{{"content", content}, {"visibility", 0}}; }

Value commentParams(std::int64_t entry, const std::string& text) {
    return OVTweetApiClient::buildV2_2_1ParamsWithTweetId(entry, text, 0);
}

// Everything a refusal could have changed, as the app reads it: the board's
// threads, a thread's floors and a floor's replies, those of a made-up
// thread and floor, the player's timeline, an entry's comments, the fans of
// nobody and of a player, and the profile.
Value keptState() {
    const std::int64_t uid = signedInUid();
    // Each list is read as fifty rows from its start, so a change beyond them would not be seen by
    // the comparison.
    const auto page = [](Value params) {
        params["start"] = 0;
        params["limit"] = 50;
        return params;
    };
    Value state = Value::object();
    // Only data is taken from each answer; code and msg have no part in the comparison.
    state["threads"] = forumCall("4-1", page(Value{{"fid", 1}, {"type", 1}}))["data"];
    state["floors"] = forumCall("5-1", page(Value{{"tid", kKeptThread}}))["data"];
    state["replies"] = forumCall("5-4", page(Value{{"tid", kKeptThread}, {"pid", kKeptFloor}}))["data"];
    // The same made-up thread the refused floor is sent to: had the server kept that floor, it
    // would show here and not among the real thread's.
    state["madeUpFloors"] = forumCall("5-1", page(Value{{"tid", 777777}}))["data"];
    // The same made-up floor the refused reply is sent to, read for the same reason.
    state["madeUpReplies"] = forumCall("5-4", page(Value{{"tid", kKeptThread}, {"pid", 55555}}))["data"];
    state["timeline"] = tweetCall("0-4", OVTweetApiClient::buildV2_0_4ParamsWithuid(uid, 0, 50))["data"];
    // The player's entry uid * 10 + 1, which the comment cases write to; for uid 10006 it would be
    // 100061.
    state["comments"] = tweetCall("2-3", page(Value{{"pid", uid * 10 + 1}}))["data"];
    // Follows of a uid the community does not know are seen only through that uid's own answer, so
    // the refused follow and unfollow aim at this one.
    state["nobody"] = tweetCall("0-3", Value{{"uid", kKeptNobody}})["data"];
    state["player"] = tweetCall("0-3", Value{{"uid", otherPlayer()}})["data"];
    // The birthday cases would change this part alone.
    state["profile"] = forumCall("1-4", Value::object())["data"];
    return state;
}

class DemoKeptStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        demotest::startOnFreshWorld(kKeptStranger);
        demotest::signInAs(kKeptStranger);
        // A fatal failure in SetUp keeps the test's body from running, so no case is sent without
        // a session and no entry id is built from uid 0.
        ASSERT_NE(signedInUid(), 0);
    }
    // The settings are one shared object for the whole process, so they are loaded again before
    // the next test uses them.
    void TearDown() override { DeploymentSettings::shared().reload(); }
};

struct KeptCase {
    const char* name;
    const char* version;
    const char* method;
    // Called at each send and not when the table is built, so a uid inside it is that of the
    // player signed in at that moment.
    std::function<Value()> params;
    int code;  // 0: taken
};

Value send(const KeptCase& c) { return keptCall(c.version, c.method, c.params()); }

// Each case breaks one rule and keeps its other fields within bounds, so the expected code can be
// laid to that rule. The cases share one world, which works because a refusal must leave it
// unchanged.
TEST_F(DemoKeptStateTest, WhatNoEditorSendsIsRefusedAndKeepsNothing) {
    // One-byte letters make the length the same in bytes, characters and UTF-16 units, so the text
    // is one past the bound however it is counted.
    const std::string tooLongPost(DemoServer::kMaxPostLength + 1, 'x');
    const KeptCase cases[] = {
        {"a title one past the editor's", "V1.2", "2-1",
         [] { return threadParams(repeated("题", DemoServer::kMaxTitleLength + 1), "周末一起来练英雄，聊聊打野节奏。"); }, 10002},
        {"a thread body past the forum's", "V1.2", "2-1", [&] { return threadParams("周末开黑攻略分享", tooLongPost); }, 10003},
        {"more attachments than the editor adds", "V1.2", "2-1",
         [] { return threadParams("周末开黑攻略分享", "周末一起来练英雄，聊聊打野节奏。", DemoServer::kMaxAttachments + 1); }, 10003},
        {"a place past its bound", "V1.2", "2-1",
         [] {
             Value params = threadParams("周末开黑攻略分享", "周末一起来练英雄，聊聊打野节奏。");
             params["address"] = repeated("址", DemoServer::kMaxPlaceLength + 1);
             return params;
         },
         10000},
        {"a board that does not exist", "V1.2", "2-1",
         [] {
             Value params = threadParams("周末开黑攻略分享", "周末一起来练英雄，聊聊打野节奏。");
             // Only the board differs from a thread that would be taken.
             params["forumId"] = 999;
             return params;
         },
         10045},
        {"a poll option one past the editor's", "V1.2", "2-1",
         [] { return pollParams("周末排位用哪个英雄", {repeated("选", DemoPolls::kMaxOptionLength + 1), "暗影猎手"}); }, 4},
        {"a picture caption one past the editor's", "V1.2", "2-1",
         [] { return pollParams("周末排位用哪个英雄", {repeated("图", DemoPolls::kMaxCaptionLength + 1), "猎手"}, true); }, 4},
        {"a poll picture key past its bound", "V1.2", "2-1",
         [] {
             Value params = pollParams("周末排位用哪个英雄", {"猎手", "法师"}, true);
             // The prefix is 13 characters and a full bound of letters follows, so the key is 13
             // too long. The second option's picture stays valid: one bad key refuses the whole
             // poll.
             params["pollImg"][0] = "upload/image/" + std::string(DemoPolls::kMaxImageKeyLength, 'k');
             return params;
         },
         4},
        {"a poll title one past the editor's", "V1.2", "2-1",
         [] { return pollParams(repeated("题", DemoServer::kMaxTitleLength + 1), {"猎手", "法师"}); }, 10002},
        {"a poll description past the forum's", "V1.2", "2-1",
         [&] { return pollParams("周末排位用哪个英雄", {"猎手", "法师"}, false, tooLongPost); }, 10003},
        {"a floor in a thread that does not exist", "V1.2", "3-1",
         [] { return replyParams(777777, 777777 * 100, "模拟器里写的一条回复"); }, 10006},
        {"a reply under a floor that does not exist", "V1.2", "3-1",
         [] { return replyParams(kKeptThread, 55555, "楼中楼也能回复了"); }, 10047},
        {"a reply under a floor of another thread", "V1.2", "3-1",
         [] { return replyParams(kKeptThread, (kKeptThread + 1) * 100 + 1, "楼中楼也能回复了"); }, 10047},
        {"a reply past the forum's", "V1.2", "3-1", [&] { return replyParams(kKeptThread, kKeptFloor, tooLongPost); }, 10003},
        {"an entry one past the editor's", "V2", "0-1",
         [] { return entryParams(repeated("动", DemoServer::kMaxEntryLength + 1)); }, 10002},
        {"an entry of 351 emoji (702 units)", "V2", "0-1",
         [] { return entryParams(repeated("\xF0\x9F\x98\x80", DemoServer::kMaxEntryLength / 2 + 1)); }, 10002},
        {"an entry's place past its bound", "V2", "0-1",
         [] {
             Value params = entryParams("今晚八点开黑，来两位辅助");
             params["address"] = repeated("址", DemoServer::kMaxPlaceLength + 1);
             return params;
         },
         10002},
        {"an entry's position past its bound", "V2", "0-1",
         [] {
             Value params = entryParams("今晚八点开黑，来两位辅助");
             params["location"] = std::string(DemoServer::kMaxPlaceLength + 1, '1');
             return params;
         },
         10002},
        {"an entry with more attachments than the editor adds", "V2", "0-1",
         [] {
             Value params = entryParams("今晚八点开黑，来两位辅助");
             std::string keys;
             // The loop runs up to and including the bound, which gives one key too many. An entry
             // takes its keys as one string joined by commas, where a thread takes them as array
             // elements.
             for (std::size_t i = 0; i <= DemoServer::kMaxAttachments; ++i) {
                 keys += (i ? "," : "") + std::string("upload/image/kept-") + std::to_string(i) + "|i";
             }
             params["keys"] = keys;
             return params;
         },
         10002},
        {"a comment one past its bound", "V2", "2-1",
         [] { return commentParams(signedInUid() * 10 + 1, repeated("评", DemoServer::kMaxCommentLength + 1)); }, 10003},
        {"a follow of uid 0", "V2", "1-1", [] { return OVTweetApiClient::buildV2_1_1ParamsWithuid(0); }, 10004},
        {"a follow of oneself", "V2", "1-1", [] { return OVTweetApiClient::buildV2_1_1ParamsWithuid(signedInUid()); }, 10000},
        {"a birthday of no calendar", "V1.2", "1-6",
         [] { return Value{{"gender", "1"}, {"birthday", "1998-02-30"}, {"sightml", "签名"}}; }, 10062},
        {"a birthday in another form", "V1.2", "1-6",
         [] { return Value{{"gender", "1"}, {"birthday", "1998-6-18"}, {"sightml", "签名"}}; }, 10062},
        {"a birthday of 64 KiB", "V1.2", "1-6",
         [] { return Value{{"gender", "1"}, {"birthday", std::string(64 * 1024, '1')}, {"sightml", "签名"}}; }, 10062},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so a case that did keep something fails by itself and does not
        // fail those after it.
        const Value before = keptState();
        const Value reply = send(c);
        EXPECT_EQ(reply["code"], c.code) << c.name << ": " << reply.dump();
        // A refusal needs a text besides its code.
        EXPECT_TRUE(reply["msg"].is_string() && !reply["msg"].get<std::string>().empty()) << c.name;
        EXPECT_EQ(keptState(), before) << c.name << ": the refusal kept nothing";
    }
}

// The counterpart of the refusals: the same fields at exactly their bounds, so that a server
// refusing too early fails here and one refusing too late fails above.
TEST_F(DemoKeptStateTest, TextsAtTheEditorsBoundsAreTaken) {
    const std::int64_t entry = signedInUid() * 10 + 1;
    const KeptCase cases[] = {
        {"a title as long as the editor's", "V1.2", "2-1",
         [] { return threadParams(repeated("题", DemoServer::kMaxTitleLength), "周末一起来练英雄，聊聊打野节奏。"); }, 0},
        {"a body as long as the forum's, with every attachment", "V1.2", "2-1",
         [] { return threadParams("周末开黑攻略分享", std::string(DemoServer::kMaxPostLength, 'x'), DemoServer::kMaxAttachments); }, 0},
        {"poll options as long as the editor's", "V1.2", "2-1",
         [] { return pollParams("周末排位用哪个英雄", {repeated("选", DemoPolls::kMaxOptionLength), "猎手"}); }, 0},
        {"picture captions as long as the editor's", "V1.2", "2-1",
         [] { return pollParams("周末排位用哪个英雄", {repeated("图", DemoPolls::kMaxCaptionLength), "猎手"}, true); }, 0},
        {"a floor of the thread", "V1.2", "3-1", [] { return replyParams(kKeptThread, kKeptThread * 100, "模拟器里写的一条回复"); }, 0},
        {"a reply under its floor", "V1.2", "3-1", [] { return replyParams(kKeptThread, kKeptFloor, "楼中楼也能回复了"); }, 0},
        {"an entry of 350 emoji (700 units)", "V2", "0-1",
         [] { return entryParams(repeated("\xF0\x9F\x98\x80", DemoServer::kMaxEntryLength / 2)); }, 0},
        {"a comment as long as its bound", "V2", "2-1",
         [entry] { return commentParams(entry, repeated("评", DemoServer::kMaxCommentLength)); }, 0},
        {"a follow of a player", "V2", "1-1",
         [] { return OVTweetApiClient::buildV2_1_1ParamsWithuid(otherPlayer()); }, 0},
        {"a leap day", "V1.2", "1-6", [] { return Value{{"gender", "1"}, {"birthday", "2000-02-29"}, {"sightml", "签名"}}; }, 0},
    };
    for (const auto& c : cases) {
        const Value before = keptState();
        const Value reply = send(c);
        EXPECT_EQ(reply["code"], c.code) << c.name << ": " << reply.dump();
        // A code of 0 is not enough, the thing sent must also be readable afterwards. The snapshot
        // is taken after the case before, as the accepted ones pile up in one world.
        EXPECT_NE(keptState(), before) << c.name << ": taken and shown";
    }
    // A written floor takes replies too.
    const Value floors = forumCall("5-1", Value{{"tid", kKeptThread}, {"start", 5}, {"limit", 50}})["data"];
    // Fatal, because floors[0] is read next.
    ASSERT_EQ(floors.size(), 1u);
    const Value reply = forumCall("3-1", replyParams(kKeptThread, floors[0]["pid"].get<std::int64_t>(), "楼中楼也能回复了"));
    EXPECT_EQ(reply["code"], 0) << reply.dump();
}

// The esports server's players, whom the discovery screens list, are no
// players of the community's own: of uids it does not know a player keeps
// a bounded number of follows, and past them neither a follow nor an
// unfollow of another is kept; those kept and the community's own players
// still change.
TEST_F(DemoKeptStateTest, FollowsOfUidsTheCommunityDoesNotKnowAreBounded) {
    // Uses up the whole allowance. Even rounds unfollow and odd ones follow, so an unfollow of an
    // unknown uid takes a place just as a follow does. The uids start at kKeptNobody + 1, which
    // leaves kKeptNobody itself for the refusal.
    for (std::size_t i = 0; i < DemoServer::kMaxFollowsOfOthers; ++i) {
        const Value reply = tweetCall(i % 2 ? "1-1" : "1-3", OVTweetApiClient::buildV2_1_1ParamsWithuid(kKeptNobody + 1 + i));
        ASSERT_EQ(reply["code"], 0) << i << ": " << reply.dump();
    }
    for (const char* method : {"1-1", "1-3"}) {
        const Value before = keptState();
        const Value refused = tweetCall(method, OVTweetApiClient::buildV2_1_1ParamsWithuid(kKeptNobody));
        EXPECT_EQ(refused["code"], 10036) << method << ": " << refused.dump();
        // The message has to speak of an upper limit ("上限"), so that the player learns why nothing
        // was kept.
        EXPECT_NE(refused["msg"].get<std::string>().find("上限"), std::string::npos) << method;
        EXPECT_EQ(keptState(), before) << method << ": the refusal kept nothing";
    }
    // This uid took its place in the loop's first round, as an unfollow. Turning it into a follow
    // needs no new place, so it is accepted with the allowance used up.
    EXPECT_EQ(tweetCall("1-1", OVTweetApiClient::buildV2_1_1ParamsWithuid(kKeptNobody + 1))["code"], 0) << "one kept";
    const Value before = keptState();
    // The player's follow turned the other way.
    const bool followed = before["player"]["followtype"] == 1;
    EXPECT_EQ(tweetCall(followed ? "1-3" : "1-1", OVTweetApiClient::buildV2_1_1ParamsWithuid(otherPlayer()))["code"], 0);
    EXPECT_TRUE(keptState() != before) << "a player's follow changed";
}

// The seconds from the virtual clock's now to the service's next midnight (UTC+8).
double secondsToServiceMidnight() {
    // Eight hours are added so that whole multiples of 86400 fall on the service's midnights.
    const double local = RunLoop::main().now() + 8 * 3600;
    // At 15:00 UTC it is 23:00 for the service and the result is 3600. Exactly at midnight it is a
    // full 86400 and not 0, so the caller always moves on to a later day.
    return (std::floor(local / 86400) + 1) * 86400 - local;
}

struct QuotaCase {
    const char* name;
    const char* version;
    const char* method;
    // Requests 0 to perDay - 1 must be taken, and the one numbered perDay refused.
    std::size_t perDay;
    // The params of the n-th request of the day.
    std::function<Value(std::size_t)> params;
};

TEST_F(DemoKeptStateTest, EachPlayerWritesSoManyADayOnTheServicesClock) {
    const QuotaCase cases[] = {
        {"threads", "V1.2", "2-1", DemoServer::kThreadsPerDay,
         [](std::size_t n) { return threadParams("周末开黑攻略分享 " + std::to_string(n), "周末一起来练英雄，聊聊打野节奏。"); }},
        {"poll threads share the threads' count", "V1.2", "2-1", DemoServer::kThreadsPerDay,
         [](std::size_t n) {
             // Odd requests are polls and even ones plain threads. Were the two counted apart,
             // neither would have reached the bound when the refusal is expected.
             return n % 2 ? pollParams("周末排位用哪个英雄", {"猎手", "法师"})
                          : threadParams("周末开黑攻略分享", "周末一起来练英雄，聊聊打野节奏。");
         }},
        {"floors and replies", "V1.2", "3-1", DemoServer::kForumRepliesPerDay,
         [](std::size_t n) { return replyParams(kKeptThread, n % 2 ? kKeptFloor : kKeptThread * 100, "模拟器里写的一条回复"); }},
        {"entries", "V2", "0-1", DemoServer::kEntriesPerDay,
         [](std::size_t n) { return entryParams("今晚八点开黑，来两位辅助 " + std::to_string(n)); }},
        {"comments", "V2", "2-1", DemoServer::kCommentsPerDay,
         [](std::size_t n) { return commentParams(signedInUid() * 10 + 1 + n % 2, "周末一起看总决赛！"); }},
    };
    for (const auto& c : cases) {
        // Each case gets its own world: the first two use up the same count, and the clock has
        // moved on by days within each case.
        demotest::startOnFreshWorld(kKeptStranger);
        demotest::signInAs(kKeptStranger);
        // At the start of a service day, whatever the hour the test runs at.
        RunLoop::main().advance(secondsToServiceMidnight());
        // A new sign-in follows each move of the clock, so the answers do not hang on how long a
        // session lasts.
        demotest::signInAs(kKeptStranger);
        for (std::size_t n = 0; n < c.perDay; ++n) {
            const Value reply = keptCall(c.version, c.method, c.params(n));
            ASSERT_EQ(reply["code"], 0) << c.name << " #" << n << ": " << reply.dump();
        }
        const Value before = keptState();
        // One request past the allowance, otherwise like those just taken, so only the count can
        // refuse it.
        const Value refused = keptCall(c.version, c.method, c.params(c.perDay));
        EXPECT_EQ(refused["code"], 10036) << c.name;
        EXPECT_NE(refused["msg"].get<std::string>().find("上限"), std::string::npos) << c.name << ": " << refused.dump();
        EXPECT_EQ(keptState(), before) << c.name << ": the refusal kept nothing";
        // Still the same day a second before its end; the next day counts anew.
        RunLoop::main().advance(secondsToServiceMidnight() - 1);
        demotest::signInAs(kKeptStranger);
        EXPECT_EQ(keptCall(c.version, c.method, c.params(c.perDay))["code"], 10036) << c.name << ": the day's last second";
        // Lands exactly on midnight, so the new count must begin with the day's first second.
        RunLoop::main().advance(1);
        demotest::signInAs(kKeptStranger);
        EXPECT_EQ(keptCall(c.version, c.method, c.params(c.perDay))["code"], 0) << c.name << ": the next day";
    }
}

// Entries written in the app have ids of their own: one player's many never
// take another's, nor a timeline entry's.
TEST_F(DemoKeptStateTest, EveryWrittenEntryHasAnIdOfItsOwn) {
    // Of the content's players, the two whose uids are nearest.
    const auto& players = demoServer().content().players();
    // Compares neighbours in the list, which finds the nearest uids only if it is in ascending
    // order. A pair out of order would give a negative gap, win the comparison and be stopped by
    // the ASSERT_GT below.
    std::size_t first = 0;
    for (std::size_t i = 1; i + 1 < players.size(); ++i) {
        if (players[i + 1].uid - players[i].uid < players[first + 1].uid - players[first].uid) first = i;
    }
    const std::int64_t prolific = players[first].uid;
    const std::int64_t next = players[first + 1].uid;
    ASSERT_GT(next, prolific);
    // Ids were numbered by each writer's count, a hundred apart per uid.
    const std::size_t written = static_cast<std::size_t>(next - prolific) * 100 + 1;
    // Allows a gap of up to 19 uids (1901 entries).
    ASSERT_LE(written, 2000u) << "a small test";
    std::set<std::int64_t> ids;
    std::size_t today = 0;
    for (std::size_t n = 0; n < written; ++n) {
        // The first round moves to the start of a day, so that a full allowance lies ahead; after
        // that a new day begins whenever the allowance is used up, or the server would refuse the
        // next entry.
        if (today == DemoServer::kEntriesPerDay || n == 0) {
            RunLoop::main().advance(secondsToServiceMidnight());
            today = 0;
        }
        demotest::demoActAs(prolific);
        // The number in the text makes each entry different, so the check of the details below can
        // tell one from another.
        const Value reply = tweetCall("0-1", entryParams("第" + std::to_string(n) + "条"));
        ASSERT_EQ(reply["code"], 0) << n << ": " << reply.dump();
        ++today;
    }
    demotest::demoActAs(next);
    ASSERT_EQ(tweetCall("0-1", entryParams("另一位玩家的第一条"))["code"], 0);
    for (const std::int64_t writer : {prolific, next}) {
        // The limit is above all a timeline can hold here, 2000 written entries and five of the
        // content's, so none escapes the check.
        const Value timeline = tweetCall("0-4", OVTweetApiClient::buildV2_0_4ParamsWithuid(writer, 0, 5000))["data"];
        for (const auto& entry : timeline) {
            EXPECT_EQ(entry["uid"], writer);
            const std::int64_t id = entry["id"].get<std::int64_t>();
            // One set serves both writers, so an id repeated within a timeline or between the two
            // is caught.
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
            // Looking the id up must lead back to the same writer and text; with a shared id one
            // of the two entries would come back as the other.
            const Value detail = tweetCall("0-14", OVTweetApiClient::buildV2_0_14ParamsWithId(id))["data"];
            EXPECT_EQ(detail["uid"], writer) << id;
            EXPECT_EQ(detail["content"], entry["content"]) << id;
        }
    }
    // For a gap of 1 that is 101 + 1 + 10 = 112 ids. The total also shows that no entry is missing
    // from the timelines, which the loop alone would not notice.
    EXPECT_EQ(ids.size(), written + 1 + 2 * 5) << "every entry written and each timeline's own five";
}

// A floor or reply written here is deleted by its author only: another
// signed-in player is refused and both stay; the author's delete of the floor
// takes its replies with it. Ids far outside any thread's (as a client may
// send) get an answer, never a sum past the integers' range.
TEST_F(DemoKeptStateTest, AFloorOrReplyIsDeletedOnlyByItsAuthor) {
    // Kept now, since signedInUid() follows whoever the test acts as later.
    const std::int64_t author = signedInUid();
    const Value floor = forumCall("3-1", replyParams(kKeptThread, kKeptThread * 100, "模拟器里写的一条回复"));
    ASSERT_EQ(floor["code"], 0) << floor.dump();
    const std::int64_t floorPid = floor["data"]["pid"].get<std::int64_t>();
    const Value reply = forumCall("3-1", replyParams(kKeptThread, floorPid, "楼中楼也能回复了"));
    ASSERT_EQ(reply["code"], 0) << reply.dump();
    const std::int64_t replyPid = reply["data"]["pid"].get<std::int64_t>();
    const auto replies = [&] {
        return forumCall("5-4", Value{{"tid", kKeptThread}, {"pid", floorPid}, {"start", 0}, {"limit", 50}})["data"];
    };
    const auto remove = [](std::int64_t pid) {
        return forumCall("3-3", Value{{"tid", kKeptThread}, {"fid", 1}, {"pid", pid}})["code"];
    };
    ASSERT_EQ(replies().size(), 1u);

    demotest::demoActAs(otherPlayer());
    // Taken after the change of player: the snapshot holds the signed-in player's own timeline and
    // profile, so both sides of the comparison must be read as the same one.
    const Value before = keptState();
    EXPECT_EQ(remove(replyPid), 10051) << "another's reply";
    EXPECT_EQ(remove(floorPid), 10051) << "another's floor";
    // The content's floors are answered with 10013, as is a floor already deleted, and not with
    // the 10051 given for another player's.
    EXPECT_EQ(remove(kKeptFloor), 10013) << "the content's floor";
    EXPECT_EQ(keptState(), before);
    // Checked apart, because keptState() reads the replies of kKeptFloor and not those of the
    // floor written here.
    EXPECT_EQ(replies().size(), 1u);

    demotest::demoActAs(author);
    EXPECT_EQ(remove(replyPid), 0);
    EXPECT_TRUE(replies().empty());
    // The first reply is gone by now, so another is written to give the floor's deletion something
    // to take with it.
    ASSERT_EQ(forumCall("3-1", replyParams(kKeptThread, floorPid, "再回一条"))["code"], 0);
    EXPECT_EQ(remove(floorPid), 0);
    EXPECT_EQ(forumCall("5-5", Value{{"tid", kKeptThread}, {"pid", floorPid}})["data"], Value::array());
    EXPECT_TRUE(replies().empty()) << "the floor's replies went with it";
    EXPECT_EQ(remove(floorPid), 10013) << "deleted once";

    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // Multiplying such a tid by 100, as floor ids are formed, would overflow, which is undefined
    // for signed integers. The 1 is spelled as std::int64_t so that the pairs have one type, which
    // the braced list needs.
    for (const auto& [tid, pid] : {std::pair{most, most}, std::pair{most, std::int64_t{1}}, std::pair{kKeptThread, least},
                                   std::pair{least, least}}) {
        SCOPED_TRACE(std::to_string(tid) + " " + std::to_string(pid));
        EXPECT_EQ(forumCall("5-4", Value{{"tid", tid}, {"pid", pid}, {"start", 0}, {"limit", 50}})["data"], Value::array());
        EXPECT_EQ(forumCall("5-5", Value{{"tid", tid}, {"pid", pid}})["data"], Value::array());
        // Which refusal it is does not matter here, only that nothing is written.
        EXPECT_NE(forumCall("3-1", replyParams(tid, pid, "越界"))["code"], 0);
        Value answered = replyParams(kKeptThread, kKeptFloor, "越界");
        // The thread and floor are real and only the id of the post being answered is out of
        // range; the reply is taken all the same.
        answered["replypostid"] = pid;
        EXPECT_EQ(forumCall("3-1", answered)["code"], 0);
    }
}

}  // namespace
