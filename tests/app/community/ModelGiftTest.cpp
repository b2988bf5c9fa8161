// The gift and charm models: the gift catalogue, charm rankings and
// contributors, gift records and a user's charm summary.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "community/model/OVTweetCharmOrderModel.h"
#include "community/model/OVTweetGiftModelRsp.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderDetailModelRsp.h"
#include "community/model/OVTweetGiftOtherSendOrderModelRsp.h"

using namespace modeltest;

// Runs a table of gift and charm replies through the model mapper. A maps case pairs a JSON text
// with a lambda that checks the mapped object, while a fails case pairs a malformed text with the
// key path of the value that cannot be mapped. The texts mix numbers, numeric texts, nulls and
// missing keys, so the checks pin down how loosely typed values reach typed members. The lambdas
// capture nothing, so cases can be added or reordered without affecting one another.
TEST(ModelGiftTest, RepliesMapFromTheCommunityServer) {
    runReplyCases({
        maps<OVTweetGiftModelRsp>("gift catalogue", R"({"code": 0, "msg": "", "data": [
              {"id": 1, "name": "鲜花", "icon": "https://img.ov.example/g/flower.png", "charm": 1, "diamond_num": 0,
               "remark": "每日免费3朵"},
              {"id": "6", "name": "跑车", "icon": "https://img.ov.example/g/car.png", "charm": "5",
               "diamond_num": "520", "remark": null}]})",
                                  [](const OVTweetGiftModelRsp& reply) {
                                      // A failed ASSERT returns from this lambda only, which keeps
                                      // the lines below from indexing past the end of a shorter
                                      // list.
                                      ASSERT_EQ(reply.data.size(), 2u);
                                      EXPECT_EQ(reply.data[0]->remark, "每日免费3朵");
                                      // The second gift sends its numbers as text, and the members
                                      // still receive integers: "520" for diamond_num arrives as
                                      // 520.
                                      EXPECT_EQ(reply.data[1]->id, 6);
                                      EXPECT_EQ(reply.data[1]->charm, 5);
                                      EXPECT_EQ(reply.data[1]->diamond_num, 520);
                                      // A null remark becomes empty text instead of failing the
                                      // reply, so readers cannot tell null from an empty remark.
                                      EXPECT_EQ(reply.data[1]->remark, "");
                                  }),
        maps<OVTweetGiftOtherSendOrderModelRsp>("charm ranking", R"({"code": 0, "msg": "", "data": [
              {"no": 1, "uid": 99001, "nickname": "主播小鹿", "avatar": "https://img.ov.example/a/9.png",
               "charm": 98765, "medal": [1, "7"]},
              {"no": 2, "uid": 88001, "nickname": "暗影刺客", "avatar": "", "charm": 5600, "medal": []},
              {"no": "4", "uid": "88002", "nickname": "小苹果", "charm": null}]})",
                                                [](const OVTweetGiftOtherSendOrderModelRsp& reply) {
                                                    ASSERT_EQ(reply.data.size(), 3u);
                                                    EXPECT_EQ(reply.data[0]->no, 1);
                                                    // The medal list stays raw JSON: "7" remains a text
                                                    // here, although the same kind of value is converted
                                                    // for no.
                                                    EXPECT_EQ(reply.data[0]->medal, Value::parse(R"([1, "7"])"));
                                                    // The rank comes from the reply, not from the
                                                    // position: the row at index 2 carries "4" and reads
                                                    // as 4.
                                                    EXPECT_EQ(reply.data[2]->no, 4);
                                                    // This row has a null charm and lacks avatar and
                                                    // medal altogether, yet it maps, with charm at 0.
                                                    EXPECT_EQ(reply.data[2]->charm, 0);
                                                }),
        maps<OVTweetGiftOtherSendOrderModelRsp>(
            "no contributors yet", R"({"code": 0, "msg": "", "data": []})",
            [](const OVTweetGiftOtherSendOrderModelRsp& reply) { EXPECT_TRUE(reply.data.empty()); }),
        maps<OVTweetGiftOtherSendOrderDetailModelRsp>("gift records", R"({"code": 0, "msg": "", "data": [
              {"gift_name": "跑车", "icon": "https://img.ov.example/g/car.png", "gift_num": 3, "charm": 15,
               "recv_name": "主播小鹿", "snd_time": 1700005000}]})",
                                                      [](const OVTweetGiftOtherSendOrderDetailModelRsp& reply) {
                                                          ASSERT_EQ(reply.data.size(), 1u);
                                                          EXPECT_EQ(reply.data[0]->recv_name, "主播小鹿");
                                                          EXPECT_EQ(reply.data[0]->snd_time, 1700005000);
                                                      }),
        maps<OVTweetGiftOtherSendCharmOrderModelRsp>(
            "charm summary", R"({"code": 0, "msg": "", "data": {"total_charm": 12, "total_rank": 0}})",
            [](const OVTweetGiftOtherSendCharmOrderModelRsp& reply) {
                // Here data is one dictionary, held through a pointer, so it must be checked
                // before the members are read.
                ASSERT_TRUE(reply.data);
                EXPECT_EQ(reply.data->total_charm, 12);
                EXPECT_LE(reply.data->total_rank, 0);  // not ranked
                // The reply holds only the two total keys, so the month and week members must fall
                // back to 0.
                EXPECT_EQ(reply.data->month_charm, 0);
                EXPECT_EQ(reply.data->week_charm, 0);
                EXPECT_EQ(reply.data->month_rank, 0);
                EXPECT_EQ(reply.data->week_rank, 0);
            }),
        maps<OVTweetCharmOrderModel>("charm row",
                                     R"({"uid": 88001, "no": 3, "nickname": "暗影刺客", "avatar": "", "charm": 400})",
                                     [](const OVTweetCharmOrderModel& row) {
                                         // This text is a bare row without the code, msg and data
                                         // wrapper, so the row model is mapped on its own.
                                         EXPECT_EQ(row.no, 3);
                                         EXPECT_EQ(row.charm, 400);
                                     }),
        fails<OVTweetGiftOtherSendCharmOrderModelRsp>("summary that is a list", R"({"code": 0, "data": [12]})", "data"),
        fails<OVTweetGiftModelRsp>("price that is a dictionary", R"({"code": 0, "data": [{"diamond_num": {}}]})",
                                   "data.0.diamond_num"),
    });
}
