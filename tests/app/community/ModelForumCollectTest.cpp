// The forum collection models: collected threads with their body written as
// JSON text, the replies to the user's posts, and the display form of a
// forum comment message.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVPostCollectApiModel.h"
#include "community/model/OVPostCollectListApiModel.h"
#include "community/model/OVPostMyCollectApiModel.h"
#include "community/model/OVPostMyCollectModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "network/mapping/ModelMapper.h"

using namespace modeltest;

// Feeds server replies as JSON through the mapper and checks the resulting collection models,
// including replies that must not map. Message bodies arrive as items of the form "content|kind",
// either as a real array or, for collected threads, as JSON text that is parsed a second time. The
// later tests go one step further: a board comment is mapped first, then turned into an
// OVPostMyCollectModel row, which is what decides where its subject goes and how its ids are read.
TEST(ModelForumCollectTest, RepliesMapFromTheCommunityServer) {
    // Each entry stands for itself: maps() takes the reply and the checks on its model, fails()
    // the reply and the path of the value that does not fit. "data.0.content" is the content of
    // the first element, given there as a list where a text is needed.
    runReplyCases({
        maps<OVPostCollectListApiModel>("collected threads", R"({"code": 0, "msg": "", "data": [
              {"favid": 9001, "id": 10234, "idtype": "tid", "dateline": 1700100000, "subject": "新版本打野路线分享",
               "recommend_add": 56, "replies": "41", "createTime": 1700000123, "fid": 3,
               "content": "[\"先刷红再刷蓝|text\",\"https://img.ov.example/t/10234/1.jpg|imgUrl\"]",
               "username": "暗影刺客", "photourl": "https://img.ov.example/avatar/88001.png", "medal": ["1"],
               "heatThread": 1, "digest": 1, "location": "", "address": "",
               "pollInfo": {"tid": 10234, "multiple": null, "maxchoices": 2, "isimage": 1, "expiration": 3,
                            "voters": 5, "allowVote": 0, "pollOption": []}},
              {"favid": 9002, "id": 77, "idtype": "aid", "subject": "一篇文章", "content": "不是JSON{"},
              {"favid": 9003, "id": 78, "idtype": "tid", "content": "{\"text\": \"对象\"}"}]})",
                                        [](const OVPostCollectListApiModel& reply) {
                                            // Stops the case before the elements are accessed by
                                            // index.
                                            ASSERT_EQ(reply.data.size(), 3u);
                                            const auto& thread = *reply.data[0];
                                            EXPECT_EQ(thread.favid, 9001);
                                            // The server's "id" lands in torpid, while "favid" is
                                            // the id of the collection entry.
                                            EXPECT_EQ(thread.torpid, 10234);
                                            EXPECT_EQ(thread.idtype, "tid");
                                            // Numbers sent as text are converted: "41" becomes 41.
                                            EXPECT_EQ(thread.replies, 41);
                                            EXPECT_EQ(thread.createTime, 1700000123);
                                            ASSERT_TRUE(thread.message);
                                            // The content text is itself a JSON array. Its first
                                            // item loses the "|text" marker and becomes the text;
                                            // the second goes to imgUrls.
                                            EXPECT_EQ(thread.message->text, "先刷红再刷蓝");
                                            EXPECT_EQ(thread.message->imgUrls.size(), 1u);
                                            ASSERT_TRUE(thread.pollInfo);
                                            // A null for a number reads as 0 and does not fail the
                                            // mapping.
                                            EXPECT_EQ(thread.pollInfo->multiple, 0);
                                            EXPECT_EQ(thread.pollInfo->isImage, 1);
                                            // Broken JSON text and JSON that is no array: the text stays, no body.
                                            EXPECT_EQ(reply.data[1]->content(), "不是JSON{");
                                            EXPECT_FALSE(reply.data[1]->message);
                                            // This content is valid JSON, but a dictionary, so
                                            // there are no items to build a body from.
                                            EXPECT_FALSE(reply.data[2]->message);
                                        }),
        maps<OVPostMyCollectApiModel>("replies to my posts", R"({"code": 0, "msg": "", "data": [
              {"author": "小苹果", "authorid": 88002, "createTime": 1700000300, "message": ["学到了|text"],
               "orgthread": "新版本打野路线分享", "orgpost": [], "photoUrl": "https://img.ov.example/a/2.png",
               "pid": 502, "orgpid": 501, "orgtid": 10234, "medal": [7]},
              {"author": "路人甲", "authorid": "88004", "createTime": "1700000500", "message": ["同问|text"],
               "orgthread": "", "orgpost": ["https://img.ov.example/f/503.jpg|imgUrl"], "pid": 602,
               "orgpid": "503", "orgtid": 10234}]})",
                                      [](const OVPostMyCollectApiModel& reply) {
                                          ASSERT_EQ(reply.data.size(), 2u);
                                          EXPECT_EQ(reply.data[0]->orgthread, "新版本打野路线分享");
                                          // An empty item array gives no body object at all, so
                                          // callers have to test the pointer before use.
                                          EXPECT_FALSE(reply.data[0]->orgpost);
                                          EXPECT_EQ(reply.data[0]->message->text, "学到了");
                                          EXPECT_EQ(reply.data[1]->authorid, 88004);
                                          EXPECT_EQ(reply.data[1]->orgpid, 503);
                                          ASSERT_TRUE(reply.data[1]->orgpost);
                                          // A post with only a picture has a body whose text is
                                          // absent, which differs from an empty text.
                                          EXPECT_FALSE(reply.data[1]->orgpost->text);
                                          EXPECT_EQ(reply.data[1]->orgpost->imgUrls.size(), 1u);
                                      }),
        maps<OVPostCollectApiModel>("collected", R"({"code": 0, "msg": "收藏成功", "data": {
              "favid": 9004, "experience": 2, "currentExperience": 1212, "rank": 6, "nextExp": 1500,
              "rankName": "黄金召唤师"}})",
                                    [](const OVPostCollectApiModel& reply) {
                                        // data stays plain JSON in this class because its shape
                                        // varies: a dictionary on success, an empty array when the
                                        // server refuses, as in the next entry.
                                        EXPECT_EQ(reply.data["favid"], 9004);
                                        EXPECT_EQ(reply.data["experience"], 2);
                                    }),
        maps<OVPostCollectApiModel>("moderation refused",
                                    R"({"code": 10013, "msg": "抱歉，您没有权限设置主题置顶", "data": []})",
                                    [](const OVPostCollectApiModel& reply) {
                                        EXPECT_EQ(reply.code, 10013);
                                        EXPECT_EQ(reply.data, Value::array());
                                    }),
        fails<OVPostCollectListApiModel>("content that is a list",
                                         R"({"code": 0, "data": [{"content": ["正文|text"]}]})", "data.0.content"),
        fails<OVPostMyCollectApiModel>("orgpost that is a dictionary",
                                       R"({"code": 0, "data": [{"orgpost": {"text": "x"}}]})", "data.0.orgpost"),
    });
}

TEST(ModelForumCollectTest, ForumCommentMessagesBecomeReplyRows) {
    struct Case {
        const char* name;
        std::int64_t replyType;
        const char* subject;
        const char* orgthread;
        std::optional<std::string> orgpostText;  // nullopt: no orgpost at all
    };
    // With reply type 0 the subject names the thread and there is no quoted post. With type 1 the
    // same field is the quoted post's text and orgthread stays empty. The last row keeps the two
    // apart when the subject is empty: a quoted post still exists, with "" as its text.
    const std::vector<Case> cases = {
        {"comment on my thread", 0, "新版本打野路线分享", "新版本打野路线分享", std::nullopt},
        {"reply to my post", 1, "我觉得先刷蓝更好", "", "我觉得先刷蓝更好"},
        {"reply to my picture post", 1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields common to all cases; uid and pid are texts here and must come out of the row
        // as the numbers 88004 and 602.
        Value json = Value::parse(R"({"id": 31, "isread": 0, "uid": "88004", "nickname": "路人甲",
            "avatar": "https://img.ov.example/a/4.png", "time": 1700000500, "pid": "602", "fid": 3,
            "content": ["同问|text"], "tid": 10234, "medal": [1]})");
        json["subject"] = c.subject;
        json["reply_type"] = c.replyType;
        const auto comment = ModelMapper::modelOfClass<OVTweetMessageOfBoardCommentModel>(json);
        ASSERT_TRUE(comment);

        // The row is built from the mapped comment, not from JSON, so the conversion is tested on
        // top of the mapping.
        const OVPostMyCollectModel row(*comment);
        EXPECT_EQ(row.authorid, 88004);
        EXPECT_EQ(row.author, "路人甲");
        EXPECT_DOUBLE_EQ(row.createTime, 1700000500);
        EXPECT_EQ(row.pid, 602);
        EXPECT_EQ(row.photoUrl, "https://img.ov.example/a/4.png");
        ASSERT_TRUE(row.message);
        EXPECT_EQ(row.message->text, "同问");
        EXPECT_EQ(row.orgtid, 10234);
        EXPECT_EQ(row.medal, Value::parse("[1]"));
        EXPECT_EQ(row.orgthread, c.orgthread);
        // Presence is compared first, so that a missing quoted post is reported as such and never
        // dereferenced.
        ASSERT_EQ(static_cast<bool>(row.orgpost), c.orgpostText.has_value());
        if (row.orgpost) {
            EXPECT_EQ(row.orgpost->text, c.orgpostText);
        }
    }
}

TEST(ModelForumCollectTest, ReplyRowIdsAreTheWholeTexts) {
    struct Case {
        const char* text;
        std::int64_t id;
    };
    // An id counts only if the entire text is a number in range. "1800000000abc" gives 0 and not
    // its leading digits, " 12" fails for its blank, and values beyond 64 bits give 0 in both
    // directions instead of being held at the limit.
    const Case cases[] = {{"88004", 88004}, {"1800000000abc", 0}, {"", 0}, {" 12", 0},
                          {"99999999999999999999", 0}, {"-99999999999999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Value json = Value::parse(R"({"id": 31, "nickname": "路人甲", "time": 1700000500, "tid": 10234,
            "content": ["同问|text"], "subject": "", "reply_type": 0})");
        // The same text goes into both ids, so one table covers the two conversions.
        json["uid"] = c.text;
        json["pid"] = c.text;
        const auto comment = ModelMapper::modelOfClass<OVTweetMessageOfBoardCommentModel>(json);
        ASSERT_TRUE(comment);
        const OVPostMyCollectModel row(*comment);
        EXPECT_EQ(row.authorid, c.id);
        EXPECT_EQ(row.pid, c.id);
    }
}
