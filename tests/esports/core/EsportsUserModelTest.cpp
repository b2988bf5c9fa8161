// The user family's models, query builders and raw decoders, with their
// edge cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <tuple>

#include "core/JsonReader.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportRedDetailModel.h"
#include "esports/model/OVEsportRedDetailModelDataRsp.h"
#include "esports/model/OVEsportRedDetailModelRsp.h"
#include "esports/model/OVEsportUserCashModel.h"
#include "esports/model/OVEsportUserCashModelDataRsp.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "esports/model/OVEsportUserGloryModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "esports/model/OVEsportUserModelDataRsp.h"
#include "esports/model/OVEsportUserModelRsp.h"
#include "network/mapping/ModelMapper.h"
#include "storage/NSError.h"

namespace {

// Feeds literal JSON through JsonReader and ModelMapper into the user, cash, glory and red packet
// models, and through the static reply decoders of OVMatchApiClient; the query builders are
// checked on the text they return. Most of this is laid out as tables whose rows pair a reply with
// its expected result, and the failing row's JSON is printed. Text that does not parse records a
// failure here and continues as an empty Value, so the test still runs to its end. Nothing is sent
// and no state is shared, so the tests don't depend on their order.
Value esportJson(const std::string& text) {
    auto value = JsonReader::parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Value());
}

// Returns null when mapping fails, after recording the failure with the mapper's error text if
// there is one. Callers have to check the result before using it.
Ref<OVEsportUserModel> mapEsportUser(const std::string& text) {
    Ref<NSError> error;
    auto user = ModelMapper::modelOfClass<OVEsportUserModel>(esportJson(text), &error);
    EXPECT_TRUE(user) << text << (error ? " " + error->localizedDescription() : "");
    return user;
}

// Each row brings its own check because each JSON touches different fields.
struct UserMappingRow {
    const char* json;
    std::function<void(const OVEsportUserModel&)> check;
};

TEST(EsportsUserModelTest, NullRulesOfThePlayer) {
    // The first two rows show that null and absent differ: a null sex becomes -1, while a missing
    // key leaves the default 0. Rows containing "(null)" use the j delimiter because the
    // characters )" inside them would end an ordinary raw string.
    const UserMappingRow rows[] = {
        {R"({"sex": null})", [](const OVEsportUserModel& u) { EXPECT_EQ(u.sex, -1); }},
        {R"({})", [](const OVEsportUserModel& u) { EXPECT_EQ(u.sex, 0); }},
        {R"j({"realName": "(null)", "zk": "(null)", "telephone": "(null)"})j",
         [](const OVEsportUserModel& u) {
             // "(null)" is what Foundation's formatting prints for a nil object. For these fields
             // that text counts as no value and becomes empty.
             EXPECT_EQ(u.realName, "");
             EXPECT_EQ(u.zk, "");
             EXPECT_EQ(u.telephone, "");
         }},
        {R"j({"realName": null, "zk": null, "signature": "(null)"})j",
         [](const OVEsportUserModel& u) {
             // A real JSON null ends in the same empty string as the text "(null)".
             EXPECT_EQ(u.realName, "");
             EXPECT_EQ(u.zk, "");
             EXPECT_EQ(u.signature, "(null)");  // no rule: the text as sent
         }},
        {R"({"location": null})", [](const OVEsportUserModel& u) { EXPECT_TRUE(u.location.empty()); }},
        {R"({"account": null, "earning": null, "uid": null, "soulGold": null, "section": null,
             "rateOfReturn": null, "birthday": null, "latestLoginTime": null})",
         [](const OVEsportUserModel& u) {
             // None of these follow the -1 rule of sex: a single -1 among them would already make
             // the sum differ from 0.
             EXPECT_EQ(u.account + u.earning + u.uid + u.soulGold + u.section + u.birthday + u.latestLoginTime, 0);
             EXPECT_EQ(u.rateOfReturn, 0.0f);
         }},
        {R"({"id": "p-1", "AIDCard": "a.png", "BIDCard": "b.png", "IDNumber": "110", "team": {"id": "t-1"},
             "teams": [{"id": "t-1"}, null, {"id": "t-2"}], "city": null})",
         [](const OVEsportUserModel& u) {
             // Several JSON keys differ from the members they fill: id goes to userId, AIDCard to
             // frontIDCard, BIDCard to reversIDCard and team to clan.
             EXPECT_EQ(u.userId, "p-1");
             EXPECT_EQ(u.frontIDCard, "a.png");
             EXPECT_EQ(u.reversIDCard, "b.png");
             EXPECT_EQ(u.idNumber, "110");
             // A failed ASSERT returns only from this lambda, so the remaining rows still run.
             ASSERT_TRUE(u.clan);
             EXPECT_EQ(u.clan->clanId, "t-1");
             // Three entries are sent and two kept: the null in the middle is dropped and leaves
             // no empty element behind.
             EXPECT_EQ(u.teams.size(), 2u);
             EXPECT_FALSE(u.city);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        if (auto user = mapEsportUser(row.json)) row.check(*user);
    }
}

TEST(EsportsUserModelTest, NullRulesOfTheRelatives) {
    Ref<NSError> error;
    auto cash = ModelMapper::modelOfClass<OVEsportUserCashModel>(
        esportJson(R"({"time": null, "type": null, "userId": null, "accountDiff": null, "username": "青锋"})"), &error);
    ASSERT_TRUE(cash);
    // In the cash and glory models a null number becomes -1, so it can be told from a real 0. The
    // player's numbers above become 0 instead, so a reader of these models can't use one test for
    // both.
    EXPECT_EQ(cash->time, -1);
    EXPECT_EQ(cash->type, -1);
    EXPECT_EQ(cash->userId, -1);
    EXPECT_EQ(cash->accountDiff, -1);
    EXPECT_EQ(cash->username, "青锋");
    auto glory = ModelMapper::modelOfClass<OVEsportUserGloryModel>(esportJson(R"({"uid": null, "dateTime": null})"));
    ASSERT_TRUE(glory);
    EXPECT_EQ(glory->uid, -1);
    EXPECT_EQ(glory->dateTime, -1);
    auto packet = ModelMapper::modelOfClass<OVEsportRedDetailModel>(
        esportJson(R"({"status": null, "payMoney": null, "fromUser": null})"));
    ASSERT_TRUE(packet);
    // The red packet doesn't share the -1 rule: its null status reads as 0.
    EXPECT_EQ(packet->status, 0);
    EXPECT_FALSE(packet->fromUser);
}

TEST(EsportsUserModelTest, TheEnvelopeKeepsErrorsAndNullData) {
    auto nullData = ModelMapper::modelOfClass<OVEsportUserModelRsp>(esportJson(R"({"data": null})"));
    ASSERT_TRUE(nullData);
    // Null data is no mapping error. The envelope is still built, with data empty and the error
    // code at 0 because the reply carries no error key.
    EXPECT_FALSE(nullData->data);
    EXPECT_EQ(nullData->esport_error, 0);
    auto erred = ModelMapper::modelOfClass<OVEsportUserModelRsp>(
        esportJson(R"({"error": 3, "data": {"user": {"uid": 1}}})"));
    ASSERT_TRUE(erred);
    // The JSON key error fills esport_error. A code other than 0 makes isGood() false even though
    // a user came along with it, so the presence of data alone doesn't mean success.
    EXPECT_EQ(erred->esport_error, 3);
    EXPECT_FALSE(erred->isGood());
    auto nullUser = ModelMapper::modelOfClass<OVEsportUserModelRsp>(esportJson(R"({"data": {"user": null}})"));
    // The null stops at the user: the envelope and its data object both exist, so callers have to
    // check each level in turn.
    ASSERT_TRUE(nullUser && nullUser->data);
    EXPECT_FALSE(nullUser->data->user);
    // A nested object null leaves only that property empty.
    auto packet = ModelMapper::modelOfClass<OVEsportRedDetailModelRsp>(
        esportJson(R"({"data": {"redPacket": {"md5": "ab", "toUser": null, "fromUser": {"name": "甲"}}}})"));
    ASSERT_TRUE(packet && packet->data && packet->data->redPacket);
    EXPECT_FALSE(packet->data->redPacket->toUser);
    ASSERT_TRUE(packet->data->redPacket->fromUser);
    EXPECT_EQ(packet->data->redPacket->md5, "ab");
    Ref<NSError> error;
    // A value of the wrong kind is treated more strictly than a null: the number 5 under cashs
    // fails the whole mapping, which returns nothing and fills in the error.
    EXPECT_FALSE(ModelMapper::modelOfClass<OVEsportUserCashModelRsp>(esportJson(R"({"data": {"cashs": 5}})"), &error));
    EXPECT_TRUE(error);
}

TEST(EsportsUserModelTest, TeamsOfThePlayerMoveInsteadOfDoubling) {
    auto user = New<OVEsportUserModel>();
    // Makes a new object on each call, so the two clans named "a" are equal only by clanId and not
    // by pointer.
    auto clan = [](const std::string& id) {
        auto made = New<OVEsportClanModel>();
        made->clanId = id;
        return made;
    };
    user->addTeamsItemWithClan(clan("a"));
    user->addTeamsItemWithClan(clan("b"));
    user->addTeamsItemWithClan(clan("a"));
    // The list goes from [a] to [a, b], and adding "a" again takes the old entry out and appends
    // the new one, giving [b, a].
    ASSERT_EQ(user->teams.size(), 2u);
    EXPECT_EQ(user->teams[0]->clanId, "b");
    EXPECT_EQ(user->teams[1]->clanId, "a");
    // Removing an id that isn't in the list changes nothing.
    user->removeTeamsItemWithClanId("zzz");
    EXPECT_EQ(user->teams.size(), 2u);
    user->removeTeamsItemWithClanId("b");
    ASSERT_EQ(user->teams.size(), 1u);
    EXPECT_EQ(user->teams[0]->clanId, "a");
}

TEST(EsportsUserModelTest, QueryBuildersWriteTheirNumbersAndSelections) {
    const std::string search = OVEsportUserModel::getQueryStringForLocalUserWithKeyWord("青", 20, 20);
    // The keyword is written in quotes and the numbers bare. The expected text ends with the space
    // after the bracket; the last bracket belongs to the raw literal.
    EXPECT_NE(search.find(R"({users(key:"青",offset:20,limit:20) )"), std::string::npos) << search;
    // Player lists never ask for private fields (EsportsPrivacyTest names them all).
    for (const char* field : {"token", "email", "telephone", "zk", "birthday", "AIDCard", "BIDCard", "IDNumber",
                              "realName", "stuCard", "openid", "longitude", "latitude"}) {
        EXPECT_EQ(std::string(OVEsportUserModel::playerListSelection()).find(std::string(field) + ","),
                  std::string::npos)
            << field;
        // Searched without the comma, so the public selection may not contain these words even as
        // part of a longer field name.
        EXPECT_EQ(std::string(OVEsportUserModel::publicProfileSelection()).find(field), std::string::npos) << field;
    }
    // The statement selects "username", the key its model reads.
    EXPECT_NE(OVEsportUserCashModel::getCashsStringWithToken("t", 0, 20).find(" username "), std::string::npos);
    const std::string nearby = OVMatchApiClient::sameCityQuery("c-1", "", 36.5, 103.25, FLT_MAX, 1, 0, 20);
    // FLT_MAX is written out in full with six decimals, which makes 39 digits before the point.
    // The builder must neither shorten it nor switch to an exponent. The closing bracket in the
    // expected text shows that range comes last.
    EXPECT_NE(nearby.find("range:340282346638528859811704183484516925440.000000)"), std::string::npos) << nearby;
    EXPECT_NE(nearby.find("latitude:36.500000,longitude:103.250000"), std::string::npos) << nearby;
}

TEST(EsportsUserModelTest, StoreSwitchTable) {
    // One matching entry with the text "1" is enough, even after an earlier entry with "0", as the
    // first row shows. The number 1 doesn't count, and a reply with a missing, null or unexpected
    // structure leaves the store closed.
    const std::pair<const char*, bool> rows[] = {
        {R"({"data": {"configures": [{"key": "money_store_is_open", "value": "0"},
                                     {"key": "money_store_is_open", "value": "1"}]}})", true},
        {R"({"data": {"configures": [{"key": "money_store_is_open", "value": "1"}]}})", true},
        {R"({"data": {"configures": [{"key": "money_store_is_open", "value": 1}]}})", false},
        {R"({"data": {"configures": [{"key": "other", "value": "1"}]}})", false},
        {R"({"data": {"configures": []}})", false},
        {R"({"data": {"configures": null}})", false},
        {R"({"data": null})", false},
        {R"([1, 2])", false},
    };
    for (const auto& [json, open] : rows) EXPECT_EQ(OVMatchApiClient::storeOpenFromReply(esportJson(json)), open) << json;
}

TEST(EsportsUserModelTest, RawDecodersTable) {
    using OptBool = std::optional<bool>;
    // Three results are kept apart: true for status 0, as a number or as text; false for any other
    // number or for text that is no number; and empty when the status is null, is an object or
    // can't be reached.
    const std::pair<const char*, OptBool> blocks[] = {
        {R"({"data": {"blockUser": {"status": 0}}})", true},
        {R"({"data": {"blockUser": {"status": "0"}}})", true},
        {R"({"data": {"blockUser": {"status": 3, "msg": "x"}}})", false},
        {R"({"data": {"blockUser": {"status": "abc"}}})", false},
        {R"({"data": {"blockUser": {"status": null}}})", std::nullopt},
        {R"({"data": {"blockUser": null}})", std::nullopt},
        {R"({"data": {"blockUser": {"status": {"x": 0}}}})", std::nullopt},
        {R"("text")", std::nullopt},
    };
    for (const auto& [json, result] : blocks) {
        EXPECT_EQ(OVMatchApiClient::blockResultFromReply(esportJson(json), "data.blockUser.status"), result) << json;
    }
    // An empty list is a real answer, "not blocked", whereas a null list or null data gives no
    // answer at all.
    const std::pair<const char*, OptBool> lists[] = {
        {R"({"data": {"blacklist": [{"uid": 1, "blockedUid": 2}]}})", true},
        {R"({"data": {"blacklist": []}})", false},
        {R"({"data": {"blacklist": null}})", std::nullopt},
        {R"({"data": null})", std::nullopt},
    };
    for (const auto& [json, result] : lists) EXPECT_EQ(OVMatchApiClient::blacklistFromReply(esportJson(json)), result) << json;
    using OptInt = std::optional<std::int64_t>;
    // A packet without a status reads as 0, in line with the model's null rule, but a null or
    // absent packet gives an empty result, so 0 always means that a packet was there.
    const std::pair<const char*, OptInt> packets[] = {
        {R"({"data": {"redPacket": {"status": 2}}})", 2},
        {R"({"data": {"redPacket": {}}})", 0},
        {R"({"data": {"redPacket": null}})", std::nullopt},
        {R"({"data": {}})", std::nullopt},
    };
    for (const auto& [json, result] : packets) {
        EXPECT_EQ(OVMatchApiClient::redPacketStatusFromReply(esportJson(json)), result) << json;
    }
    // A reply without a whole numeric status neither signs in nor refuses.
    const std::tuple<const char*, bool, bool> logins[] = {
        {R"({"data": {"res": {"status": 0}}})", true, false},
        {R"({"data": {"res": {"status": 0.0}}})", true, false},
        {R"({"data": {"res": {"status": 1}}})", false, true},
        {R"({"data": {"res": {"status": -3}}})", false, true},
        {R"({"data": {"res": {"status": 2.0}}})", false, true},
        {R"({"data": {"res": {"status": 18446744073709551615}}})", false, true},
        {R"({"data": {"res": {"status": 0.5}}})", false, false},
        {R"({"data": {"res": {"status": -0.5}}})", false, false},
        {R"({"data": {"res": {"status": 1.5}}})", false, false},
        {R"({"data": {"res": {"status": "1"}}})", false, false},
        {R"({"data": {"res": null}})", false, false},
        {R"({"data": null})", false, false},
        {R"([])", false, false},
    };
    // Each reply goes through both decoders, since "not accepted" doesn't imply "refused": the
    // last rows expect false from both. 0.0 and 2.0 count as whole numbers. Cutting 0.5 down to an
    // integer would give 0 and sign the player in, so fractions must be rejected first.
    // 18446744073709551615 exceeds the signed 64-bit range and still has to count as a refusal.
    // Unlike the block status, the text "1" isn't read as a number here.
    for (const auto& [json, accepted, refused] : logins) {
        EXPECT_EQ(OVMatchApiClient::loginAcceptedFromReply(esportJson(json)), accepted) << json;
        EXPECT_EQ(OVMatchApiClient::loginRefusedInReply(esportJson(json)), refused) << json;
    }
}

TEST(EsportsUserModelTest, RedPacketIdsAreSixteenRandomBytesInHex) {
    const std::string first = OVMatchApiClient::makeRedPacketId();
    // Two hex digits for each byte: 16 bytes make 32 characters.
    EXPECT_EQ(first.size(), 32u);
    // Only lowercase digits are allowed; a capital A to F would fail here.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // With 128 random bits, two equal ids in a row are too unlikely to upset this check.
    EXPECT_NE(OVMatchApiClient::makeRedPacketId(), first);
}

}  // namespace
