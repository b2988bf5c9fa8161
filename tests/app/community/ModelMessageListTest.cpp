// The community message list models. Each list keeps its first page as the
// JSON form of the reply and maps it again on the next visit, so every case
// here also runs through that way back (see runReplyCases).
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModelRsp.h"
#include "community/model/OVTweetMessageOfAtMeBoardModelRsp.h"
#include "community/model/OVTweetMessageOfBoardCommentModelRsp.h"
#include "community/model/OVTweetMessageOfSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfSystemBoardModelRsp.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModelRsp.h"
#include "community/model/OVTweetMessageOfUpdateModelRsp.h"
#include "foundation/StringUtil.h"

using namespace modeltest;

// Maps replies of the community message lists and checks the members that differ most between
// them. The lists look alike but type their fields differently: an id may be a number in one model
// and a text in another, and conversion follows the member's type, not the form received. Nested
// content is either a pointed-to object that may be absent or a list of tagged texts sorted into a
// message object. Empty pages map normally, while values of the wrong shape fail with their key
// path.
TEST(ModelMessageListTest, RepliesMapAndComeBackFromTheListCache) {
    // In the fails cases the last argument locates the bad value, with list positions counted from
    // zero: data.0.gift_num is the gift_num of the first entry. When the page itself has the wrong
    // shape, the path is just data.
    runReplyCases({
        maps<OVTweetMessageNoReadOfDynamicModelRsp>("micro-blog messages", R"({"code": 0, "msg": "", "data": [
              {"to_uid": 88001, "from_uid": 88002, "from_username": "小苹果",
               "from_photourl": "https://img.ov.example/a/2.png", "msg": "赞了你的动态", "add_time": 1700001000,
               "orgcontent": {"id": 5501, "add_time": 1700000000, "content": "今天五连胜！", "attach_ids": "p1|i,p2|i"},
               "medal": [1, "7"]},
              {"to_uid": "88001", "from_uid": "88003", "from_username": "路人乙", "msg": "评论：厉害",
               "add_time": "1700002000", "orgcontent": null}]})",
                                                    [](const OVTweetMessageNoReadOfDynamicModelRsp& reply) {
                                                        // Both entries are indexed below, so the size is
                                                        // asserted first. On a mismatch the lambda returns
                                                        // before reading past the end.
                                                        ASSERT_EQ(reply.data.size(), 2u);
                                                        const auto& like = *reply.data[0];
                                                        EXPECT_EQ(like.from_username, "小苹果");
                                                        // The original post is optional, so the pointer is
                                                        // tested before its members are read.
                                                        ASSERT_TRUE(like.orgcontent);
                                                        // The nested key id fills content_id, while the
                                                        // outer entry has its own uid members.
                                                        EXPECT_EQ(like.orgcontent->content_id, 5501);
                                                        // Attachments stay one text at this level: neither
                                                        // the comma between items nor the bar before each
                                                        // kind is split.
                                                        EXPECT_EQ(like.orgcontent->attach_ids, "p1|i,p2|i");
                                                        // The second entry sends its ids and time as text,
                                                        // and "88003" arrives as the number 88003.
                                                        EXPECT_EQ(reply.data[1]->from_uid, 88003);
                                                        EXPECT_EQ(reply.data[1]->add_time, 1700002000);
                                                        // A null original post leaves the pointer empty
                                                        // instead of creating a blank object, so readers
                                                        // must test it before use.
                                                        EXPECT_FALSE(reply.data[1]->orgcontent);
                                                    }),
        maps<OVTweetMessageOfSystemBoardModelRsp>("forum system messages", R"({"code": 0, "msg": "", "data": [
              {"id": 71, "fid": 3, "msg": "您的主题《新版本打野路线分享》被设为精华，经验+20", "time": 1700003000,
               "tid": 10234}]})",
                                                  [](const OVTweetMessageOfSystemBoardModelRsp& reply) {
                                                      ASSERT_EQ(reply.data.size(), 1u);
                                                      EXPECT_EQ(reply.data[0]->id, 71);
                                                      EXPECT_EQ(reply.data[0]->tid, 10234);
                                                      // Only the end of the message is compared, which is
                                                      // enough to show that the text after the quoted
                                                      // title was not cut off.
                                                      EXPECT_TRUE(str::hasSuffix(reply.data[0]->msg, "经验+20"));
                                                  }),
        maps<OVTweetMessageOfBoardCommentModelRsp>(
            "forum comments", R"({"code": 0, "msg": "", "data": [
              {"id": 31, "isread": 1, "uid": 88004, "nickname": "路人甲", "avatar": "https://img.ov.example/a/4.png",
               "time": 1700000500, "pid": 602, "fid": 3,
               "content": ["同问|text", "https://img.ov.example/f/602.jpg|imgUrl"],
               "subject": "新版本打野路线分享", "reply_type": 0, "tid": "10234", "medal": []}]})",
            [](const OVTweetMessageOfBoardCommentModelRsp& reply) {
                ASSERT_EQ(reply.data.size(), 1u);
                const auto& comment = *reply.data[0];
                // isread is sent as the number 1 and read as a boolean.
                EXPECT_TRUE(comment.isread);
                EXPECT_EQ(comment.uid, "88004");  // numbers into text members become their decimal text
                // Conversion runs both ways within one entry: pid goes from the number 602 to
                // text, while tid goes from the text "10234" to a number.
                EXPECT_EQ(comment.pid, "602");
                EXPECT_EQ(comment.tid, 10234);
                // The reply key is content but the member is message, built from the list of
                // tagged texts. It is a pointer, so it is checked before use.
                ASSERT_TRUE(comment.message);
                // The tag after the bar selects the target and is then removed: "同问|text" gives
                // the text "同问".
                EXPECT_EQ(comment.message->text, "同问");
                // The second element is tagged imgUrl, so it lands in the image list and adds
                // nothing to the text.
                EXPECT_EQ(comment.message->imgUrls.size(), 1u);
            }),
        maps<OVTweetMessageOfSystemSendGiftModelRsp>("gift system messages", R"({"code": 0, "msg": "", "data": [
              {"id": 12, "uid": 88001, "isread": 0, "time": 1700004000, "content": "恭喜获得每日登录奖励：鲜花×3"}]})",
                                                     [](const OVTweetMessageOfSystemSendGiftModelRsp& reply) {
                                                         ASSERT_EQ(reply.data.size(), 1u);
                                                         EXPECT_EQ(reply.data[0]->content,
                                                                   "恭喜获得每日登录奖励：鲜花×3");
                                                     }),
        maps<OVTweetMessageOfSendGiftModelRsp>("gifts received", R"({"code": 0, "msg": "", "data": [
              {"id": 801, "snd_uid": 88002, "snd_nickname": "小苹果", "snd_avatar": "https://img.ov.example/a/2.png",
               "stime": 1700005000, "isread": 0, "gift_name": "跑车", "gift_img": "https://img.ov.example/g/car.png",
               "gift_charm": "5", "gift_num": 3, "medal": ["7"]}]})",
                                               [](const OVTweetMessageOfSendGiftModelRsp& reply) {
                                                   ASSERT_EQ(reply.data.size(), 1u);
                                                   const auto& gift = *reply.data[0];
                                                   // The reply key id fills gift_id in this model.
                                                   EXPECT_EQ(gift.gift_id, 801);
                                                   EXPECT_EQ(gift.snd_uid, 88002);
                                                   // gift_charm arrives as the text "5" and gift_num as
                                                   // the number 3. Their product is 15 only when both
                                                   // members are numeric.
                                                   EXPECT_EQ(gift.gift_charm * gift.gift_num, 15);
                                               }),
        maps<OVTweetMessageOfUpdateModelRsp>("update messages", R"({"code": 0, "msg": "", "data": [
              {"isread": 0, "from_uid": 10000, "msg": "版本2.3.0已上线，新增语音房间", "time": 1700006000,
               "refid": 230}]})",
                                             [](const OVTweetMessageOfUpdateModelRsp& reply) {
                                                 ASSERT_EQ(reply.data.size(), 1u);
                                                 // The sender id is text in this model but a number
                                                 // in the micro-blog messages, so code that handles
                                                 // both lists must convert before comparing.
                                                 EXPECT_EQ(reply.data[0]->from_uid, "10000");
                                                 EXPECT_EQ(reply.data[0]->refid, 230);
                                             }),
        maps<OVTweetMessageOfAtMeBoardModelRsp>(
            "forum mentions", R"({"code": 0, "msg": "", "data": [
              {"id": 41, "uid": "88002", "isread": 0, "nickname": "小苹果", "avatar": "https://img.ov.example/a/2.png",
               "time": 1700007000.5, "pid": "701", "tid": "123", "fid": 3,
               "content": ["[kelat=88001]@暗影刺客[/kelat] 快来看|text"], "subject": "求带上分", "attype": 1,
               "medal": [1]},
              {"id": "42", "uid": 88003, "tid": 124, "time": null, "content": null}]})",
            [](const OVTweetMessageOfAtMeBoardModelRsp& reply) {
                ASSERT_EQ(reply.data.size(), 2u);
                const auto& mention = *reply.data[0];
                // The reply key id fills id_ in this model, here from a number and in the second
                // entry from the text "42".
                EXPECT_EQ(mention.id_, 41);
                // tid is a text member here, unlike in the forum comments, so it is converted
                // before being used as a number.
                EXPECT_EQ(str::integerValue(mention.tid), 123);  // what opens the thread
                EXPECT_EQ(str::integerValue(mention.uid), 88002);
                // The time keeps its fraction. An integer member would turn 1700007000.5 into
                // 1700007000 and fail this check.
                EXPECT_DOUBLE_EQ(mention.time, 1700007000.5);
                ASSERT_TRUE(mention.message);
                // Only the trailing text tag is removed. The kelat markup stays in the text for
                // whoever displays it to interpret.
                EXPECT_EQ(mention.message->text, "[kelat=88001]@暗影刺客[/kelat] 快来看");
                EXPECT_EQ(reply.data[1]->id_, 42);
                // The first entry sent uid and tid as text, this one sends numbers, and both end
                // up as text.
                EXPECT_EQ(reply.data[1]->uid, "88003");
                EXPECT_EQ(reply.data[1]->tid, "124");
                // A null time reads as 0, so a missing time looks like the start of the epoch
                // unless the reader checks for it.
                EXPECT_EQ(reply.data[1]->time, 0);
                // Null content leaves no message object at all, which differs from a message with
                // empty text.
                EXPECT_FALSE(reply.data[1]->message);
            }),
        maps<OVTweetMessageOfUpdateModelRsp>(
            "empty page", R"({"code": 0, "msg": "", "data": []})",
            [](const OVTweetMessageOfUpdateModelRsp& reply) { EXPECT_TRUE(reply.data.empty()); }),
        fails<OVTweetMessageOfAtMeBoardModelRsp>("mention content that is a dictionary",
                                                 R"({"code": 0, "data": [{"content": {"a": 1}}]})", "data.0.content"),
        fails<OVTweetMessageNoReadOfDynamicModelRsp>(
            "entry that is a text", R"({"code": 0, "data": [{"orgcontent": "5501"}]})", "data.0.orgcontent"),
        fails<OVTweetMessageOfSendGiftModelRsp>("gift count that is a list",
                                                R"({"code": 0, "data": [{"gift_num": [3]}]})", "data.0.gift_num"),
        fails<OVTweetMessageOfSystemBoardModelRsp>("page that is a text", R"({"code": 0, "data": "none"})", "data"),
    });
}
