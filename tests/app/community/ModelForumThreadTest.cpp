// The forum list and thread models: the post body parser, every reply of
// the thread methods and boards, and the file cache of thread list pages.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVFollowReplyListApiModel.h"
#include "community/model/OVPostContentApiModel.h"
#include "community/model/OVPostListApiModel.h"
#include "community/model/OVPostMainModuleModelRsp.h"
#include "community/model/OVPostMainModuleRecommondModelRsp.h"
#include "community/model/OVPostRaiseModel.h"
#include "community/model/OVPostSendApiModel.h"
#include "core/Sandbox.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSKeyedArchiver.h"

using namespace modeltest;

namespace {
using Items = std::vector<std::string>;

// Tests the path of a forum thread from server JSON to model and through the file cache. The body
// parser is tried on its own first, then each kind of thread and board reply is mapped and its
// fields checked, and finally a mapped page is archived, read back and compared. This page serves
// both the mapping and the cache test: its first thread has text, pictures and no poll, its second
// sends numbers as texts and carries a poll, so changing it affects both tests.
const char* const kThreadList = R"({"code": 0, "msg": "成功", "data": [
  {"tid": 10234, "fid": 3, "author": "暗影刺客", "authorid": 88001, "subject": "新版本打野路线分享",
   "dateline": 1700000123.5, "lastpost": 1700003600, "lastposter": "小苹果", "views": 2301,
   "displayorder": 1, "digest": 0, "closed": 0, "recommend_add": 56, "heats": 320, "status": 0, "replies": 41,
   "message": ["先刷红再刷蓝，四级前去下路抓一波[kelat=88002]@小苹果[/kelat] |text",
               "https://img.ov.example/t/10234/1.jpg|imgUrl", "https://img.ov.example/t/10234/2.jpg|imgUrl"],
   "photoUrl": "https://img.ov.example/avatar/88001.png", "isRcommend": 1, "favid": 0, "heatThread": 1,
   "medal": [1, "7"], "location": "30.5728,104.0668", "address": "成都·天府广场", "specail": 0,
   "pollInfo": null},
  {"tid": "10235", "fid": "3", "author": "投票君", "authorid": "88003", "subject": "你最喜欢哪个英雄？",
   "dateline": "1700000200", "displayorder": null, "replies": 7, "isRcommend": 0, "favid": 99, "medal": [],
   "message": ["选一个吧|text"],
   "pollInfo": {"tid": 10235, "multiple": 0, "maxchoices": 1, "isimage": 0, "expiration": 7, "voters": 120,
                "allowVote": 1, "pollOption": [{"polloptionid": 1, "polloption": "剑圣", "votes": 70}]}}]})";
}  // namespace

TEST(ModelForumThreadTest, ContentItemArraysParse) {
    struct Case {
        const char* name;
        // Items have the form "content|kind", where the kind is text, imgUrl, audioUrl or
        // videoUrl.
        Items items;
        bool parsed;
        // Absent when there was no text item, which is not the same as an empty text.
        std::optional<std::string> text;
        Items images, audios, videos;
    };
    // The marker is looked for from the end: "结尾是|text|text" loses only its last part and keeps
    // "结尾是|text". Order between kinds does not matter, but a second text is dropped, while
    // pictures are all kept in their order. An item without a marker is passed over without
    // spoiling the rest; only the empty array gives no model.
    const std::vector<Case> cases = {
        {"text, two images and a voice clip",
         {"今晚开黑|text", "a.jpg|imgUrl", "b.jpg|imgUrl", "v.amr|audioUrl"},
         true,
         "今晚开黑",
         {"a.jpg", "b.jpg"},
         {"v.amr"},
         {}},
        {"image before the text", {"a.jpg|imgUrl", "今晚开黑|text"}, true, "今晚开黑", {"a.jpg"}, {}, {}},
        {"two text items keep the first", {"第一段|text", "第二段|text"}, true, "第一段", {}, {}, {}},
        {"marker twice is cut at the last", {"结尾是|text|text"}, true, "结尾是|text", {}, {}, {}},
        {"no text item", {"m.mp4|videoUrl"}, true, std::nullopt, {}, {}, {"m.mp4"}},
        {"item without a marker is skipped", {"随便写写", "x.jpg|imgUrl"}, true, std::nullopt, {"x.jpg"}, {}, {}},
        {"empty array gives no model", {}, false, std::nullopt, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto message = OVPostMessageModel::getMessageModelWithArray(c.items);
        // Checks whether there is a model before the fields are read; the case that expects none
        // ends at the next line.
        ASSERT_EQ(static_cast<bool>(message), c.parsed);
        if (!message) continue;
        EXPECT_EQ(message->text, c.text);
        EXPECT_EQ(message->imgUrls, c.images);
        EXPECT_EQ(message->audioUrls, c.audios);
        EXPECT_EQ(message->videoUrls, c.videos);
    }
}

TEST(ModelForumThreadTest, RepliesMapFromTheCommunityServer) {
    // The maps() entries check the values of accepted replies. The fails() entries at the end name
    // the path where a reply stops fitting: "data.0.replyPost.1" is the second reply of the first
    // floor, a number among dictionaries, so one bad element fails the whole reply.
    runReplyCases({
        maps<OVPostListApiModel>("thread list", kThreadList,
                                 [](const OVPostListApiModel& reply) {
                                     ASSERT_EQ(reply.data.size(), 2u);
                                     const auto& thread = *reply.data[0];
                                     EXPECT_EQ(thread.tid, 10234);
                                     EXPECT_EQ(thread.author, "暗影刺客");
                                     EXPECT_DOUBLE_EQ(thread.dateline, 1700000123.5);
                                     EXPECT_EQ(thread.displayorder, 1);
                                     // The server spells this key "isRcommend"; the model's field
                                     // has a different spelling, so the mapping has to name the
                                     // key explicitly.
                                     EXPECT_EQ(thread.isRecommend, 1);
                                     EXPECT_EQ(thread.heatThread, 1);
                                     // medal is kept as the JSON that came in, with number and
                                     // text side by side and no conversion of "7".
                                     EXPECT_EQ(thread.medal, Value::parse(R"([1, "7"])"));
                                     EXPECT_EQ(thread.address, "成都·天府广场");
                                     // A null dictionary leaves the pointer empty, so screens can
                                     // tell by it that a thread has no poll.
                                     EXPECT_FALSE(thread.pollInfo);
                                     ASSERT_TRUE(thread.message);
                                     // The body is not trimmed or interpreted: the [kelat] markup
                                     // stays in, and so does the blank before "|text".
                                     EXPECT_EQ(thread.message->text,
                                               "先刷红再刷蓝，四级前去下路抓一波[kelat=88002]@小苹果[/kelat] ");
                                     EXPECT_EQ(thread.message->imgUrls.size(), 2u);
                                     // The raw items remain available beside the parsed body: one
                                     // text and two pictures make three.
                                     EXPECT_EQ(thread.messageArray().size(), 3u);

                                     const auto& poll = *reply.data[1];
                                     // The second thread sends tid, authorid and dateline as
                                     // texts; they must end up as the same number types as in the
                                     // first.
                                     EXPECT_EQ(poll.tid, 10235);  // numeric texts
                                     EXPECT_EQ(poll.authorid, 88003);
                                     EXPECT_DOUBLE_EQ(poll.dateline, 1700000200);
                                     // A null number reads as 0, so it cannot be told from a
                                     // displayorder of 0 sent by the server.
                                     EXPECT_EQ(poll.displayorder, 0);  // null
                                     EXPECT_EQ(poll.favid, 99);
                                     ASSERT_TRUE(poll.pollInfo);
                                     EXPECT_EQ(poll.pollInfo->maxChoices, 1);
                                     EXPECT_EQ(poll.pollInfo->voters, 120);
                                     // Options are mapped to objects of their own, one level below
                                     // the poll.
                                     EXPECT_EQ(poll.pollInfo->pollOption[0]->pollOption, "剑圣");
                                     EXPECT_EQ(poll.message->text, "选一个吧");
                                 }),
        maps<OVPostContentApiModel>("floors with their first replies", R"({"code": 0, "msg": "", "data": [
              {"authorid": 88001, "author": "暗影刺客", "first": 1, "createTime": 1700000123, "pid": 501,
               "message": ["楼主自己顶一下|text"], "floorNum": 0, "photoUrl": "https://img.ov.example/a/1.png",
               "isfollerpost": 0, "replyPost": [], "medal": [1]},
              {"authorid": 88002, "author": "小苹果", "first": 0, "createTime": 1700000300.25, "pid": "502",
               "message": ["学到了|text", "https://img.ov.example/f/502.jpg|imgUrl"], "floorNum": 2,
               "replyPost": [
                 {"authorid": 88001, "author": "暗影刺客", "createTime": 1700000400, "pid": 601, "parentpid": 502,
                  "mainreplypid": 502, "replyname": "", "replyMessage": ["谢谢支持|text"]},
                 {"authorid": 88004, "author": "路人甲", "createTime": 1700000500, "pid": 602, "parentpid": 601,
                  "mainreplypid": 502, "replyname": "暗影刺客", "replyMessage": ["回复 暗影刺客: 同问|text"]}],
               "medal": null}]})",
                                    [](const OVPostContentApiModel& reply) {
                                        ASSERT_EQ(reply.data.size(), 2u);
                                        EXPECT_EQ(reply.data[0]->first, 1);
                                        // An empty reply list gives an empty vector, so a floor
                                        // without replies needs no special handling.
                                        EXPECT_TRUE(reply.data[0]->replyPost.empty());
                                        const auto& floor = *reply.data[1];
                                        EXPECT_EQ(floor.pid, 502);
                                        // The fraction of a second survives, so the time must not
                                        // pass through an integer on its way.
                                        EXPECT_DOUBLE_EQ(floor.createTime, 1700000300.25);
                                        EXPECT_EQ(floor.floorNum, 2);
                                        EXPECT_EQ(floor.message->imgUrls, Items{"https://img.ov.example/f/502.jpg"});
                                        // As the field holds plain JSON, null stays null here and
                                        // does not turn into an empty list.
                                        EXPECT_TRUE(floor.medal.is_null());
                                        ASSERT_EQ(floor.replyPost.size(), 2u);
                                        EXPECT_EQ(floor.replyPost[1]->replyname, "暗影刺客");
                                        // parentpid is the reply being answered, 601, whereas both
                                        // replies of this floor share the mainreplypid 502.
                                        EXPECT_EQ(floor.replyPost[1]->parentpid, 601);
                                        ASSERT_TRUE(floor.replyPost[1]->replyMessage);
                                        // Replies inside a floor bring their items under
                                        // "replyMessage", and these are parsed in the same way as
                                        // the floor's own message.
                                        EXPECT_EQ(floor.replyPost[1]->replyMessage->text, "回复 暗影刺客: 同问");
                                    }),
        maps<OVFollowReplyListApiModel>("replies under a floor", R"({"code": 0, "msg": "", "data": [
              {"authorid": "88004", "author": "路人甲", "createTime": "1700000500", "pid": 602, "parentpid": 601,
               "mainreplypid": 502, "replyname": "暗影刺客", "replyMessage": null}]})",
                                        [](const OVFollowReplyListApiModel& reply) {
                                            ASSERT_EQ(reply.data.size(), 1u);
                                            EXPECT_EQ(reply.data[0]->authorid, 88004);
                                            EXPECT_DOUBLE_EQ(reply.data[0]->createTime, 1700000500);
                                            EXPECT_FALSE(reply.data[0]->replyMessage);  // null array: nothing parsed
                                        }),
        maps<OVPostSendApiModel>("sent floor", R"({"code": 0, "msg": "发送成功", "data": {
              "tid": 10234, "fid": 3, "author": "小苹果", "credit": 2, "pid": 503, "createTime": 1700000900,
              "currentCredit": 1290, "extraMessage": "回帖成功，经验+5", "experience": 5, "currentExperience": 1205,
              "rank": 6, "nextExp": 1500, "rankName": "黄金召唤师",
              "content": ["我也来说两句|text", "https://img.ov.example/f/503.jpg|imgUrl"]}})",
                                 [](const OVPostSendApiModel& reply) {
                                     ASSERT_TRUE(reply.data);
                                     EXPECT_EQ(reply.data->pid, 503);
                                     EXPECT_EQ(reply.data->extraMessage, "回帖成功，经验+5");
                                     EXPECT_EQ(reply.data->rankName, "黄金召唤师");
                                     // In this reply the items come under "content" but still end
                                     // up in message, as for listed threads.
                                     ASSERT_TRUE(reply.data->message);
                                     EXPECT_EQ(reply.data->message->text, "我也来说两句");
                                 }),
        maps<OVPostRaiseModel>("praise", R"({"code": 0, "msg": "点赞成功", "data": {
              "currentExperience": 1210, "rank": 6, "nextExp": 1500, "rankName": "黄金召唤师",
              "extraMessage": "点赞成功，经验+1"}})",
                               [](const OVPostRaiseModel& reply) {
                                   EXPECT_EQ(reply.msg, "点赞成功");
                                   // data is plain JSON here and is read by key; no field of the
                                   // model stands behind "extraMessage".
                                   EXPECT_EQ(reply.data["extraMessage"], "点赞成功，经验+1");
                               }),
        maps<OVPostMainModuleModelRsp>("boards", R"({"code": 0, "msg": "", "data": [
              {"fid": 3, "name": "英雄攻略", "description": "高手带你上分", "icon": "https://img.ov.example/b/3.png",
               "showdigest": 1, "isNew": 1},
              {"fid": 4, "name": "灌水区", "description": "想聊就聊", "isNew": "0"}]})",
                                       [](const OVPostMainModuleModelRsp& reply) {
                                           ASSERT_EQ(reply.data.size(), 2u);
                                           // The server's "description" is stored as desc.
                                           EXPECT_EQ(reply.data[0]->desc, "高手带你上分");
                                           EXPECT_EQ(reply.data[0]->isNew, 1);
                                           // The second board sends no icon; a missing text reads
                                           // as empty instead of failing the reply.
                                           EXPECT_EQ(reply.data[1]->icon, "");
                                           EXPECT_EQ(reply.data[1]->isNew, 0);
                                       }),
        maps<OVPostMainModuleRecommondModelRsp>(
            "recommended threads",
            R"({"code": 0, "msg": "", "data": [{"tid": 10234, "fid": 3, "subject": "新版本打野路线分享"}]})",
            [](const OVPostMainModuleRecommondModelRsp& reply) {
                ASSERT_EQ(reply.data.size(), 1u);
                EXPECT_EQ(reply.data[0]->subject, "新版本打野路线分享");
            }),
        maps<OVPostListApiModel>("empty message", R"({"code": 0, "data": [{"tid": 1, "message": []}]})",
                                 [](const OVPostListApiModel& reply) { EXPECT_FALSE(reply.data[0]->message); }),
        fails<OVPostListApiModel>("data that is a dictionary", R"({"code": 0, "data": {"tid": 1}})", "data"),
        fails<OVPostListApiModel>("tid that is a dictionary", R"({"code": 0, "data": [{"tid": {"id": 1}}]})",
                                  "data.0.tid"),
        fails<OVPostListApiModel>("message that is a text", R"({"code": 0, "data": [{"message": "正文|text"}]})",
                                  "data.0.message"),
        fails<OVPostListApiModel>("poll that is a list", R"({"code": 0, "data": [{"pollInfo": []}]})",
                                  "data.0.pollInfo"),
        fails<OVPostContentApiModel>("reply that is a number",
                                     R"({"code": 0, "data": [{"pid": 1, "replyPost": [{"pid": 2}, 3]}]})",
                                     "data.0.replyPost.1"),
        fails<OVPostSendApiModel>("send result that is a list", R"({"code": 0, "data": [1]})", "data"),
    });
}

TEST(ModelForumThreadTest, ThreadListPageSurvivesTheFileCache) {
    const auto reply = ModelMapper::modelOfClass<OVPostListApiModel>(Value::parse(kThreadList));
    // The changes below need both threads, so the test ends here if the page did not map.
    ASSERT_TRUE(reply);
    // Screens change threads after mapping; the cache keeps what they set.
    reply->data[0]->cellHeight = 188.5;
    reply->data[0]->detailCellHeight = 420;
    // Was 56 in the reply; a cache that stored the server's JSON instead of the current fields
    // would bring the old number back.
    reply->data[0]->recommend_add = 57;
    // Replaces the parsed body only; the check at the end relies on this text being different from
    // the one the server sent.
    reply->data[1]->message = OVPostMessageModel::getMessageModelWithArray({"本地改过|text"});

    const auto path = (Sandbox::caches() / "thread-list-3.archive").string();
    // The threads are archived as a list of objects, without the reply around them.
    ASSERT_TRUE(NSKeyedArchiver::archiveRootObjects({reply->data.begin(), reply->data.end()}, path));
    const auto read = NSKeyedUnarchiver::unarchiveObjectsWithFile(path);
    ASSERT_TRUE(read);
    // Needed before the loop, which uses the same index for the archived and the original threads.
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t i = 0; i < read->size(); ++i) {
        SCOPED_TRACE(i);
        // The archive returns general objects, so each is cast back to its class; a wrong class
        // stops the test at the next line.
        const auto thread = as<OVPostListPostModel>((*read)[i]);
        ASSERT_TRUE(thread);
        const auto& original = *reply->data[i];
        // Comparing the JSON forms covers the mapped fields in one step, including the raised
        // recommend_add of the first thread.
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*thread), ModelMapper::JSONDictionaryFromModel(original));
        EXPECT_EQ(thread->messageArray(), original.messageArray());
        // Compared on their own, since a difference here might not show in the JSON forms.
        EXPECT_EQ(thread->cellHeight, original.cellHeight);
        EXPECT_EQ(thread->detailCellHeight, original.detailCellHeight);
        ASSERT_TRUE(thread->message);
        // The body is a separate object, so it is compared by content and not by pointer.
        EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*thread->message),
                  ModelMapper::JSONDictionaryFromModel(*original.message));
        // Covers both states: the first thread must come back without a poll and the second with
        // one.
        EXPECT_EQ(static_cast<bool>(thread->pollInfo), static_cast<bool>(original.pollInfo));
    }
    // A body rebuilt from the server's items would read "选一个吧" here.
    EXPECT_EQ(as<OVPostListPostModel>((*read)[1])->message->text, "本地改过");
    // The poll is a nested object and has to be stored with its values; its mere presence was
    // checked in the loop.
    EXPECT_EQ(as<OVPostListPostModel>((*read)[1])->pollInfo->voters, 120);
}
