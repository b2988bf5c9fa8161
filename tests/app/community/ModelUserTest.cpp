// The user, team and host models: home header, follow and fan lists,
// followed teams, follow types, hosts and the team item classes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ModelTestSupport.h"
#include "community/model/OVTweetHostModelRsp.h"
#include "community/model/OVTweetMainHostModelRsp.h"
#include "community/model/OVTweetTeamDetailInfoModel.h"
#include "community/model/OVTweetTeamDynamicModel.h"
#include "community/model/OVTweetTeamFansModel.h"
#include "community/model/OVTweetUserAttentionModelRsp.h"
#include "community/model/OVTweetUserAttentionTeamModelRsp.h"
#include "community/model/OVTweetUserFansModelRsp.h"
#include "community/model/OVTweetUserFollowTypeModel.h"
#include "community/model/OVTweetUserHomeModelRsp.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"

using namespace modeltest;

// Covers replies with the usual envelope and also the team item classes, which are mapped from a
// bare object. Several cases deliberately mix numbers, digits in text form and null for the same
// kind of field, because the models have to accept all of these.
TEST(ModelUserTest, RepliesMapFromTheCommunityServer) {
    runReplyCases({
        maps<OVTweetUserHomeModelRsp>("home header of a host", R"({"code": 0, "msg": "", "data": {
              "nickname": "主播小鹿", "avatar": "https://img.ov.example/a/9.png",
              "sign": "每晚8点&nbsp;不见不散&amp;欢迎来玩", "gender": 2, "type": 2, "fans": 15230, "follow": 88,
              "followtype": 3, "charm": 98765, "exp": 23000,
              "lvinfo": {"rank": 5, "nextExp": 300, "rankName": "钻石召唤师"},
              "roleinfo": [{"role_id": 1001, "area_id": 12}, {"role_id": "1002", "area_id": "3"}],
              "areaid": 12, "areaname": "电信一区", "medal": [1, "7"], "privacy": 0, "isking": 1,
              "live_time": "每晚20:00-23:00", "live_room": "https://live.ov.example/room/9", "watch_num": 3200,
              "sub_status": 1, "act_url": "https://act.ov.example/9", "act_icon": "https://img.ov.example/act/9.png"}})",
                                      [](const OVTweetUserHomeModelRsp& reply) {
                                          // The data object is a reference that can be empty, so
                                          // this has to hold before it is dereferenced.
                                          ASSERT_TRUE(reply.data);
                                          const auto& home = *reply.data;
                                          // The home header decodes HTML entities when the
                                          // signature is set: "&nbsp;" becomes a space and "&amp;"
                                          // becomes "&". No entity is left in this result, so the
                                          // second check, on the model mapped back from its own
                                          // JSON, sees the same text.
                                          EXPECT_EQ(home.sign(), "每晚8点 不见不散&欢迎来玩");
                                          // The key is "charm" in the JSON, but the field is
                                          // charm_num.
                                          EXPECT_EQ(home.charm_num, 98765);
                                          // The level is nested under "lvinfo" in the reply and
                                          // flattened into three fields of the header. The same
                                          // path shows in the error case below, which names
                                          // data.lvinfo.rank.
                                          EXPECT_EQ(home.rank, 5);
                                          EXPECT_EQ(home.nextExp, 300);
                                          EXPECT_EQ(home.rankName, "钻石召唤师");
                                          ASSERT_EQ(home.roleinfo.size(), 2u);
                                          // The second role sends both numbers as text, so this
                                          // covers the conversion inside list elements too.
                                          EXPECT_EQ(home.roleinfo[1]->role_id, 1002);
                                          EXPECT_EQ(home.roleinfo[1]->area_id, 3);
                                          // Sent as the number 1. The next case sends the text
                                          // "0", which has to read as false even though the text
                                          // is not empty.
                                          EXPECT_TRUE(home.isking);
                                          EXPECT_EQ(home.type, 2);
                                          EXPECT_EQ(home.live_room, "https://live.ov.example/room/9");
                                      }),
        maps<OVTweetUserHomeModelRsp>("home header without level",
                                      R"({"code": 0, "msg": "", "data": {"nickname": "新人", "lvinfo": null,
              "roleinfo": null, "isking": "0", "areaid": null}})",
                                      [](const OVTweetUserHomeModelRsp& reply) {
                                          // A null "lvinfo" is no error: the flattened fields keep
                                          // 0 and empty text. A "lvinfo" of the wrong type does
                                          // fail, as the case with the text "5" shows.
                                          EXPECT_EQ(reply.data->rank, 0);
                                          EXPECT_EQ(reply.data->rankName, "");
                                          // A null list reads as an empty one, so callers can loop
                                          // over it without a check.
                                          EXPECT_TRUE(reply.data->roleinfo.empty());
                                          EXPECT_FALSE(reply.data->isking);
                                          EXPECT_EQ(reply.data->areaid, 0);
                                      }),
        maps<OVTweetUserAttentionModelRsp>("followed users", R"({"code": 0, "msg": "", "data": [
              {"uid": 88002, "nickname": "小苹果", "avatar": "https://img.ov.example/a/2.png",
               "sign": "a&amp;b&nbsp;c", "followtype": 2, "medal": [7]}]})",
                                           [](const OVTweetUserAttentionModelRsp& reply) {
                                               ASSERT_EQ(reply.data.size(), 1u);
                                               EXPECT_EQ(reply.data[0]->sign(),
                                                         "a&amp;b&nbsp;c");  // entities stay in lists
                                               EXPECT_EQ(reply.data[0]->followtype, 2);
                                           }),
        maps<OVTweetUserFansModelRsp>("fans", R"({"code": 0, "msg": "", "data": [
              {"uid": "88004", "nickname": "路人甲", "sign": "\u0505只玩打野\u0505", "followtype": "3"}]})",
                                      [](const OVTweetUserFansModelRsp& reply) {
                                          ASSERT_EQ(reply.data.size(), 1u);
                                          EXPECT_EQ(reply.data[0]->uid, 88004);
                                          // The U+0505 characters at both ends are removed. Lists
                                          // do this as the home header does, although they leave
                                          // entities alone.
                                          EXPECT_EQ(reply.data[0]->sign(), "只玩打野");
                                          EXPECT_EQ(reply.data[0]->followtype, 3);
                                      }),
        maps<OVTweetUserAttentionTeamModelRsp>("followed teams", R"({"code": 0, "msg": "", "data": [
              {"id": 301, "name": "成都天狼战队", "icon": "https://img.ov.example/team/301.png", "info": "西南最强",
               "members": 12, "fans": 5400, "charm": 120000, "angel_uid": 0, "owner_uid": 88001, "status": 1}]})",
                                               [](const OVTweetUserAttentionTeamModelRsp& reply) {
                                                   ASSERT_EQ(reply.data.size(), 1u);
                                                   EXPECT_EQ(reply.data[0]->owner_uid, 88001);
                                                   EXPECT_EQ(reply.data[0]->charm, 120000);
                                               }),
        maps<OVTweetUserFollowTypeModel>(
            "follow types", R"({"code": 0, "msg": "", "data": [
              {"uid": 7, "followtype": 1}, {"uid": "8", "followtype": 0}, {"followtype": 2}, null]})",
            [](const OVTweetUserFollowTypeModel& reply) {
                // Four elements are sent. The null is dropped, while the dictionary without a
                // "uid" stays and is left to the reader of the list to skip.
                ASSERT_EQ(reply.data.size(), 3u);
                // What the screens build from it: uid text to follow type.
                std::map<std::string, std::int64_t> types;
                for (const auto& entry : reply.data) {
                    // The entries are plain JSON dictionaries rather than model objects, so each
                    // value is looked up by key and may be missing. The third entry has no "uid"
                    // and adds nothing to the map.
                    const Value* uid = objectForKey(entry, "uid");
                    const Value* type = objectForKey(entry, "followtype");
                    // Turning the uid into text gives one kind of key, whether the server sent the
                    // number 7 or the text "8".
                    if (uid && type) types[stringValue(uid)] = integerValue(type);
                }
                EXPECT_EQ(types, (std::map<std::string, std::int64_t>{{"7", 1}, {"8", 0}}));
            }),
        maps<OVTweetHostModelRsp>("hosts", R"({"code": 0, "msg": "", "data": [
              {"uid": 99001, "nickname": "主播小鹿", "avatar": "https://img.ov.example/a/9.png", "gender": 2,
               "gender_name": "女", "age": 22, "interest": "唱歌、打野", "live_room": "https://live.ov.example/room/9",
               "live_status": 1, "sub_status": 0},
              {"uid": 99002, "nickname": "主播阿杰", "gender": 0, "age": "保密"}]})",
                                  [](const OVTweetHostModelRsp& reply) {
                                      ASSERT_EQ(reply.data.size(), 2u);
                                      EXPECT_EQ(reply.data[0]->age, 22);
                                      // In the host list, age is an untyped value: the number 22
                                      // stays a number and a text stays a text. Code that reads it
                                      // has to handle both.
                                      EXPECT_EQ(reply.data[1]->age, "保密");  // kept as received
                                      EXPECT_EQ(reply.data[0]->live_status, 1);
                                  }),
        maps<OVTweetMainHostModelRsp>("featured host", R"({"code": 0, "msg": "", "data": {
              "uid": 99001, "nickname": "主播小鹿", "gender": 2, "gender_name": "女", "age": "22",
              "interest": "唱歌", "live_room": "https://live.ov.example/room/9", "live_status": 0, "sub_status": 1,
              "bio": "陪你上分的小鹿", "live_time": "每晚20:00-23:00"}})",
                                      [](const OVTweetMainHostModelRsp& reply) {
                                          ASSERT_TRUE(reply.data);
                                          // The featured host's age is a number field, unlike the
                                          // one in the host list, so the text "22" is converted.
                                          EXPECT_EQ(reply.data->age, 22);
                                          EXPECT_EQ(reply.data->bio, "陪你上分的小鹿");
                                      }),
        maps<OVTweetTeamFansModel>("team fan",
                                   R"({"uid": 88002, "status": 1, "follow": 1, "charm": 30, "fans": 2,
              "photourl": "https://img.ov.example/a/2.png", "email": "apple@ov.example", "username": "小苹果"})",
                                   [](const OVTweetTeamFansModel& fan) {
                                       // A team fan is mapped from a bare object, without code,
                                       // msg and data around it.
                                       EXPECT_EQ(fan.email, "apple@ov.example");
                                       EXPECT_EQ(fan.charm, 30);
                                   }),
        maps<OVTweetTeamDynamicModel>("team timeline entry",
                                      R"({"id": 1, "uid": 301, "purview": 0, "praise_num": 4, "comment_num": 1,
              "pub_time": 1700000000, "content": "周末训练赛", "location": "", "ids": "5,6", "avatar": "", "url": "p|i"})",
                                      [](const OVTweetTeamDynamicModel& entry) {
                                          EXPECT_EQ(entry.ids, "5,6");
                                          // The team timeline entry keeps its media list as text,
                                          // tag included.
                                          EXPECT_EQ(entry.url, "p|i");
                                      }),
        maps<OVTweetTeamDetailInfoModel>("team detail",
                                         R"({"id": 301, "angel_uid": 88005, "members": 12, "fans": 5400, "charm": 1,
              "add_time": 1600000000, "name": "成都天狼战队", "angel_name": "天使", "info": "西南最强", "icon": ""})",
                                         [](const OVTweetTeamDetailInfoModel& team) {
                                             EXPECT_EQ(team.angel_name, "天使");
                                             EXPECT_EQ(team.add_time, 1600000000);
                                         }),
        fails<OVTweetUserHomeModelRsp>("level that is a text", R"({"code": 0, "data": {"lvinfo": "5"}})",
                                       "data.lvinfo.rank"),
        fails<OVTweetUserHomeModelRsp>("role that is a number", R"({"code": 0, "data": {"roleinfo": [1]}})",
                                       "data.roleinfo.0"),
        fails<OVTweetUserFollowTypeModel>("follow types that are a dictionary", R"({"code": 0, "data": {"7": 1}})",
                                          "data"),
        fails<OVTweetMainHostModelRsp>("age that is a list", R"({"code": 0, "data": {"age": [22]}})", "data.age"),
    });
}

// Sends the same signature through the setters of the home header, the follow list and the fan
// list. The two lists must agree with each other, while the header differs from them only where
// the text holds entities.
TEST(ModelUserTest, SignatureLinesAreCleaned) {
    struct Case {
        const char* sign;
        const char* home;  // as the home header stores it
        const char* list;  // as follow and fan lists store it
    };
    // Decoding happens once: "&amp;gt;" becomes "&gt;" and must not go on to become ">", which is
    // what decoding "&amp;" ahead of "&gt;" would cause. U+0505 goes wherever it stands, in the
    // middle as well as at the ends. "&mdash;" turns into a plain hyphen, whereas the curly quotes
    // keep their own characters.
    const std::vector<Case> cases = {
        {"a&amp;b&nbsp;c", "a&b c", "a&amp;b&nbsp;c"},
        {"\u0505上分\u0505中\u0505", "上分中", "上分中"},
        {"&lt;b&gt;&quot;hi&quot;&mdash;&ldquo;好&rdquo;", "<b>\"hi\"-\u201C好\u201D",
         "&lt;b&gt;&quot;hi&quot;&mdash;&ldquo;好&rdquo;"},
        {"&amp;gt;", "&gt;", "&amp;gt;"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        // New objects for each row, so no text from an earlier row can satisfy a check.
        OVTweetUserHomeModel home;
        home.setSign(c.sign);
        EXPECT_EQ(home.sign(), c.home);
        OVTweetUserAttentionModel followed;
        followed.setSign(c.sign);
        EXPECT_EQ(followed.sign(), c.list);
        OVTweetUserFansModel fan;
        fan.setSign(c.sign);
        EXPECT_EQ(fan.sign(), c.list);
    }
}

TEST(ModelUserTest, FollowTypesOutsideTheFourCodesAreRefused) {
    // Pairs of the code passed in and the result expected. Codes 0 to 3 come back unchanged, and
    // the values on either side of that range give -1, which is not a code itself and so cannot be
    // mistaken for one.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{0, 0}, {1, 1},  {2, 2},
                                                                      {3, 3}, {4, -1}, {-2, -1}};
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(OVTweetUserFollowTypeModel::getFollowType(type), expected) << type;
}

// A live time sent as a number is seconds: a fraction goes, and a number no
// integer holds is no time at all (the row keeps what it shows).
TEST(ModelUserTest, ANumericLiveTimeIsWholeSecondsOrNone) {
    struct Case {
        // A JSON value rather than text, because its type decides the outcome: the same setter
        // takes integers, fractions and texts.
        Value sent;
        std::string text;
        // True when the text is a count of seconds. It separates a real zero, "0" with true, from
        // a refused number, which is empty text with false. A schedule written as text is kept
        // word for word, also with false.
        bool seconds;
    };
    // The limits depend on how a number is sent. The largest unsigned 64-bit integer is taken
    // digit for digit, but the smaller 1e19 is refused, because it arrives as a floating-point
    // number above the signed 64-bit maximum of about 9.22e18. Within range the fraction is cut,
    // not rounded: 1500000000.75 gives 1500000000 and 0.5 gives 0.
    const Case cases[] = {
        {Value(1500000000), "1500000000", true},
        {Value(1500000000.75), "1500000000", true},
        {Value(0.5), "0", true},
        {Value(std::uint64_t{18446744073709551615u}), "18446744073709551615", true},
        {Value(1e300), "", false},
        {Value(-1e300), "", false},
        {Value(1e19), "", false},
        {Value(std::nan("")), "", false},
        {Value("每晚20:00"), "每晚20:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.dump());
        auto model = New<OVTweetUserHomeModel>();
        // One call sets both the text and the flag, so the two are checked together for each row.
        model->setLiveTimeValue(c.sent);
        EXPECT_EQ(model->live_time, c.text);
        EXPECT_EQ(model->live_time_is_seconds, c.seconds);
    }
}
