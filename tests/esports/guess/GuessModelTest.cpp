// The bet, order, product, ranking, head-to-head and comment models: their
// key tables, null rules and the lists that keep their good elements.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonReader.h"
#include "esports/model/OVEsportAllTypeRanksModel.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetModelDataRsp.h"
#include "esports/model/OVEsportBetModelRsp.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "esports/model/OVEsportBetSigleModelRsp.h"
#include "esports/model/OVEsportEarnestRanksModel.h"
#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "esports/model/OVEsportExpertsOrderModelRsp.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "esports/model/OVEsportMyBetDicModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportMyBetModelDataRsp.h"
#include "esports/model/OVEsportMyBetModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportProducetModel.h"
#include "esports/model/OVEsportProducetsModelDataRsp.h"
#include "esports/model/OVEsportProducetsModelRsp.h"
#include "esports/model/OVEsportProductIconModel.h"
#include "esports/model/OVEsportTeamVSModel.h"
#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "esports/model/OVEsportTeamVSModelRsp.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapper.h"

namespace {

// A text that does not parse is reported with the reader's own reason and becomes a null value, so
// the caller goes on to a failed mapping instead of reading an empty result.
Value guessModelJson(const std::string& text) {
    std::string problem;
    auto parsed = JsonReader::parse(text, &problem);
    EXPECT_TRUE(parsed) << problem;
    return parsed ? *parsed : Value();
}

// Maps a text to M and checks on the way that the model survives being written and read again. The
// caller gets the model of the first reading, so its checks concern the original text and not the
// round trip. EXPECT is used throughout because ASSERT cannot leave a function that returns a
// value; callers must test the result before using it.
template <class M>
Ref<M> guessModelMaps(const std::string& text) {
    Ref<NSError> error;
    auto model = ModelMapper::modelOfClass<M>(guessModelJson(text), &error);
    EXPECT_TRUE(model) << (error ? error->localizedDescription() : std::string());
    if (model) {
        // What a model writes maps again, and from then on the same way (an
        // absent short name comes back as null, hence empty: one trip first).
        const auto again = ModelMapper::modelOfClass<M>(ModelMapper::JSONDictionaryFromModel(*model));
        EXPECT_TRUE(again);
        if (again) {
            const Value written = ModelMapper::JSONDictionaryFromModel(*again);
            const auto third = ModelMapper::modelOfClass<M>(written);
            EXPECT_TRUE(third);
            if (third) {
                // Compares two written forms, since the models themselves offer no comparison
                // here. A field that is written under one key and read from another would be lost
                // on the way and show up as a difference.
                EXPECT_EQ(ModelMapper::JSONDictionaryFromModel(*third), written);
            }
        }
    }
    return model;
}

}  // namespace

TEST(GuessModelTest, BetNullRulesAndMissingKeys) {
    const auto nulls = guessModelMaps<OVEsportBetModel>(R"({"id": "b1", "name": "全场胜者", "shortName": null,
        "status": null, "totalIn": null, "minBet": null, "maxBet": null, "frequency": null, "isHot": null,
        "totalComment": null, "match": null, "betOptions": [{"id": "o1", "odds": null, "title": "左"}]})");
    ASSERT_TRUE(nulls);
    // A null short name becomes an empty text, while a missing key leaves the optional empty, as
    // the second half of this case shows. Code that falls back to the full name has to reckon with
    // both.
    EXPECT_EQ(nulls->shortName, std::optional<std::string>(""));
    // Null does not mean open: kStatusOpen is -1, the value read from the second bet below.
    EXPECT_EQ(nulls->status, 0);  // not started
    EXPECT_EQ(nulls->totalIn, 0);
    EXPECT_EQ(nulls->minBet, 0);
    EXPECT_EQ(nulls->maxBet, 0);
    EXPECT_EQ(nulls->totalComment, 0);
    EXPECT_FALSE(nulls->isHot);
    EXPECT_FALSE(nulls->match);
    EXPECT_EQ(nulls->name, "全场胜者");
    // Null odds do not cost the option its place in the list; it stays with odds of 0.
    ASSERT_EQ(nulls->betOptions.size(), 1u);
    EXPECT_EQ(nulls->betOptions[0]->odds, 0.0f);
    EXPECT_FALSE(nulls->betOptions[0]->team);

    const auto missing = guessModelMaps<OVEsportBetModel>(R"({"id": "b2", "status": -1, "startTime": "1765000000",
        "banner": {"url": "https://img.example/b.png"},
        "match": {"id": "m1", "leftTeam": {"id": "t1", "name": "青岚"}},
        "betOptions": [{"id": "o2", "odds": 1.85, "people": 3, "totalBet": 300, "isCorrect": true,
                        "team": {"id": "t1", "name": "青岚"}}],
        "earnest": [{"user": {"name": "江晚吟", "uid": 71001}, "earn": "115"}]})");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->shortName);  // no key: no short name at all
    EXPECT_EQ(missing->status, OVEsportBetModel::kStatusOpen);
    EXPECT_EQ(missing->startTime, "1765000000");
    // The banner is kept as the raw JSON value and read by key, unlike the match and the teams,
    // which become models.
    EXPECT_EQ(missing->banner["url"], "https://img.example/b.png");
    EXPECT_TRUE(missing->match);
    ASSERT_EQ(missing->betOptions.size(), 1u);
    const auto& option = *missing->betOptions[0];
    EXPECT_FLOAT_EQ(option.odds, 1.85f);
    EXPECT_EQ(option.people, 3);
    EXPECT_EQ(option.totalBet, 300);
    EXPECT_TRUE(option.isCorrect);
    EXPECT_TRUE(option.team);
    ASSERT_EQ(missing->earnest.size(), 1u);
    // The earned amount arrives as a text and stays one.
    EXPECT_EQ(missing->earnest[0]->earn, "115");
    ASSERT_TRUE(missing->earnest[0]->user);
    EXPECT_EQ(missing->earnest[0]->user->uid, 71001);
}

// One element that does not map is left out; the rest of the list stays.
TEST(GuessModelTest, OneBadBetNeverEmptiesTheList) {
    const auto reply = guessModelMaps<OVEsportBetModelRsp>(R"({"error": 0, "data": {"bets": [
        {"id": "b1", "status": -1},
        {"id": "b2", "status": {"bad": 1}},
        null,
        {"id": "b3", "betOptions": [{"id": "o1", "odds": 2.1}, {"id": "o2", "odds": [1]}, {"id": "o3"}]}]}})");
    ASSERT_TRUE(reply && reply->data);
    // Of the four elements b1 and b3 remain: b2 has an object for its status and the third is
    // null. The later elements move up, so b3 is found at index 1.
    ASSERT_EQ(reply->data->bets.size(), 2u);
    EXPECT_EQ(reply->data->bets[0]->betId, "b1");
    EXPECT_EQ(reply->data->bets[1]->betId, "b3");
    // The same rule holds one level down. The option o2 has a list for its odds and is dropped,
    // without taking b3 along; o3 has no odds at all, which is no error, and moves to index 1.
    ASSERT_EQ(reply->data->bets[1]->betOptions.size(), 2u);
    EXPECT_EQ(reply->data->bets[1]->betOptions[1]->betOptionId, "o3");

    // A list that is no list at all is still a broken reply.
    Ref<NSError> error;
    // Leniency ends at the list itself. An object in its place makes the whole reply fail and
    // fills in the error. The mapper is called directly because guessModelMaps would count the
    // missing model as a failure.
    EXPECT_FALSE(ModelMapper::modelOfClass<OVEsportBetModelRsp>(
        guessModelJson(R"({"data": {"bets": {"id": "b1"}}})"), &error));
    EXPECT_TRUE(error);
}

TEST(GuessModelTest, ReplyEnvelopesTakeTheirListKeys) {
    const auto single = guessModelMaps<OVEsportBetSigleModelRsp>(R"({"error": 3, "data": {"bet": {"id": "b1"}}})");
    ASSERT_TRUE(single && single->data && single->data->bet);
    // The key "error" of the reply is read into esport_error; when it is missing, as in the next
    // reply, the value is 0.
    EXPECT_EQ(single->esport_error, 3);
    EXPECT_EQ(single->data->bet->betId, "b1");

    const auto nullData = guessModelMaps<OVEsportBetSigleModelRsp>(R"({"data": null})");
    ASSERT_TRUE(nullData);
    // Null data is a valid reply without content, so data has to be tested before it is followed.
    EXPECT_FALSE(nullData->data);
    EXPECT_EQ(nullData->esport_error, 0);

    const auto mine = guessModelMaps<OVEsportMyBetModelRsp>(
        R"({"data": {"counting": [{"profit": null, "bet": {"id": "b1"}}, {"profit": 45, "bet": null}]}})");
    ASSERT_TRUE(mine && mine->data);
    // The list is called "counting" here and "res" in the history, yet both end up in bets. The
    // second entry stays although its bet is null, so an entry may come without a bet.
    ASSERT_EQ(mine->data->bets.size(), 2u);
    EXPECT_EQ(mine->data->bets[0]->profit, 0);
    EXPECT_EQ(mine->data->bets[1]->profit, 45);

    const auto history = guessModelMaps<OVEsportMyBetHistoryModelRsp>(R"({"data": {"res": [{"bet": {"id": "b1",
        "status": 3}, "totalEarn": null, "totalCost": 300, "createTime": "1765000000", "userId": "u1",
        "createTimeStamp": 1765000000, "order": [{"money": 1}],
        "orderList": [{"odds": 1.15, "money": 300, "cost": 1, "betOption": {"id": "o1", "isCorrect": true}}]}]}})");
    ASSERT_TRUE(history && history->data);
    ASSERT_EQ(history->data->bets.size(), 1u);
    const auto& entry = *history->data->bets[0];
    EXPECT_EQ(entry.totalEarn, 0);
    EXPECT_EQ(entry.totalCost, 300);
    EXPECT_EQ(entry.createTime, "1765000000");
    ASSERT_EQ(entry.order.size(), 1u);  // from "orderList", not "order"
    // The reply carries both keys with different amounts, 1 under "order" and 300 under
    // "orderList", so the 300 shows which of them was read.
    EXPECT_EQ(entry.order[0]->money, 300);
    ASSERT_TRUE(entry.order[0]->option);
    // The option came under "betOption" and fills option alone. An order from the experts list
    // does the reverse.
    EXPECT_FALSE(entry.order[0]->expertOption);

    // A data object without its list key yields no bets, not a failure.
    for (const char* text : {R"({"data": {}})", R"({"data": {"counting": null}})"}) {
        const auto none = guessModelMaps<OVEsportMyBetModelRsp>(text);
        ASSERT_TRUE(none && none->data) << text;
        EXPECT_TRUE(none->data->bets.empty());
    }
    // The history has its own data class, so the rule for a missing list is checked on it
    // separately.
    const auto noHistory = guessModelMaps<OVEsportMyBetHistoryModelRsp>(R"({"data": {}})");
    ASSERT_TRUE(noHistory && noHistory->data);
    EXPECT_TRUE(noHistory->data->bets.empty());
}

TEST(GuessModelTest, OrdersTakeTheOptionOfTheirKind) {
    const auto experts = guessModelMaps<OVEsportExpertsOrderModelRsp>(R"({"data": {"orderOfExperts": [
        {"id": "x1", "user": {"uid": 71001, "name": "江晚吟", "signature": "只看数据"}, "bet": {"id": "b1"},
         "option": {"id": "o1", "title": "左方胜"}, "money": null, "odds": null}]}})");
    ASSERT_TRUE(experts && experts->data);
    ASSERT_EQ(experts->data->orders.size(), 1u);
    const auto& order = *experts->data->orders[0];
    // An expert's order carries its option under "option", which goes to expertOption and leaves
    // option empty. Whoever shows an order of either kind must look at the field that belongs to
    // it.
    ASSERT_TRUE(order.expertOption);
    EXPECT_EQ(order.expertOption->title, "左方胜");
    EXPECT_FALSE(order.option);
    EXPECT_EQ(order.money, 0);
    EXPECT_EQ(order.odds, 0.0f);
    ASSERT_TRUE(order.user);
    EXPECT_EQ(order.user->uid, 71001);
}

// The expected return counts odds in whole hundredths, halves away from zero.
TEST(GuessModelTest, ExpectedReturnInWholeHundredths) {
    struct Row {
        float odds;
        std::int64_t money;
        std::int64_t expected;
    };
    // Odds of 1.855 become 186 hundredths, so 100 coins return 186. The division at the end drops
    // the rest: 333 x 3 = 999 hundredths give 9. The last row shows why the odds are rounded
    // first: 1.15f is stored slightly below 1.15, and multiplying a stake of 10^12 by it directly
    // would come out more than twenty million short.
    for (const Row& row : {Row{1.855f, 100, 186}, Row{1.85f, 100, 185}, Row{1.15f, 100, 115}, Row{2.0f, 7, 14},
                           Row{1.01f, 1, 1}, Row{0.0f, 500, 0}, Row{3.333f, 3, 9}, Row{1.15f, 1000000000000, 1150000000000}}) {
        OVEsportOrderModel order;
        order.odds = row.odds;
        order.money = row.money;
        EXPECT_EQ(order.expectedReturn(), row.expected) << row.odds << " x " << row.money;
    }
}

TEST(GuessModelTest, ShownReturnFollowsTheOptionAndTheBet) {
    struct Row {
        const char* name;
        bool correct;
        std::int64_t status;
        std::int64_t shown;
    };
    // The rows "lost" and "settling" both have an option that is not marked correct, and differ
    // only in the bet status. The mark counts once the status is 3; before that the full expected
    // return is shown, 185 hundredths x 100 coins = 185.
    for (const Row& row : {Row{"won", true, 3, 185}, Row{"lost", false, 3, 0}, Row{"open", false, -1, 185},
                           Row{"settling", false, 2, 185}}) {
        auto option = New<OVEsportBetOptionModel>();
        option->isCorrect = row.correct;
        auto bet = New<OVEsportBetModel>();
        bet->status = row.status;
        OVEsportOrderModel order;
        order.odds = 1.85f;
        order.money = 100;
        order.option = option;
        // The status comes from the bet passed in, as the order itself has been given only its
        // option, odds and money.
        EXPECT_EQ(order.shownReturnWithBet(bet.get()), row.shown) << row.name;
    }
}

TEST(GuessModelTest, ProductsReadStateAndIcon) {
    const auto reply = guessModelMaps<OVEsportProducetsModelRsp>(R"({"data": {"products": [
        {"id": "p1", "name": "魂币礼包", "state": null, "price": null, "stock": null,
         "icon": "{\"secure_url\": \"https://img.example/p1.png\"}", "pictures": ["https://img.example/a.png"],
         "description": "含 600 魂币"},
        {"id": "p2", "icon": "{\"secure_url\": ", "price": 100},
        {"id": "p3", "icon": null, "state": 2}]}})");
    ASSERT_TRUE(reply && reply->data);
    ASSERT_EQ(reply->data->products.size(), 3u);
    const auto& first = *reply->data->products[0];
    // For the state, null and a missing key differ: null gives -1, while the second product has no
    // such key and gets 0. Price and stock turn null into 0.
    EXPECT_EQ(first.state, -1);
    EXPECT_EQ(first.price, 0);
    EXPECT_EQ(first.stock, 0);
    // The key "description" is read into desc.
    EXPECT_EQ(first.desc, "含 600 魂币");
    ASSERT_TRUE(first.icon);
    // The icon is JSON inside a JSON text, with its quotes escaped, so it is parsed a second time
    // before secure_url can be read.
    EXPECT_EQ(first.icon->secure_url, "https://img.example/p1.png");
    const auto& broken = *reply->data->products[1];
    EXPECT_FALSE(broken.icon);  // the text is no JSON: no icon, the product is still read
    EXPECT_EQ(broken.price, 100);
    EXPECT_EQ(broken.state, 0);  // no key
    EXPECT_EQ(reply->data->products[2]->state, 2);
}

// The icon comes as a text holding JSON: a text that is no icon gives no icon,
// never a failed product.
TEST(GuessModelTest, ProductIconFromAnyText) {
    // Icon and NoIcon both expect a mapped product, with and without its picture. Fails expects no
    // product at all.
    enum Outcome { Icon, NoIcon, Fails };
    struct Row {
        const char* name;
        Value icon;
        Outcome outcome;
        // Rows that expect no icon leave this out. For the empty object it is given as an empty
        // text, since that row does yield an icon, only one without an address.
        const char* url = "";
    };
    // What counts is the kind of the outer value. The text "12" parses to something that is no
    // object and costs only the icon, whereas the bare number 12 is neither text, object nor null
    // and fails the product. The text "null" and a real null both give no icon. An object that was
    // never wrapped in a text is accepted as well.
    const Row rows[] = {
        {"object text", Value(R"({"secure_url": "https://img.example/i.png"})"), Icon, "https://img.example/i.png"},
        {"empty object text", Value("{}"), Icon, ""},
        {"object as it is", Value::parse(R"({"secure_url": "https://img.example/j.png"})"), Icon,
         "https://img.example/j.png"},
        {"list text", Value("[1]"), NoIcon},
        {"truncated", Value(R"({"secure_url": "ht)"), NoIcon},
        {"empty", Value(""), NoIcon},
        {"number text", Value("12"), NoIcon},
        {"null text", Value("null"), NoIcon},
        {"wrong kind inside", Value(R"({"secure_url": {"a": 1}})"), NoIcon},
        {"null", Value(nullptr), NoIcon},
        {"a number, not a text", Value(12), Fails},
    };
    for (const Row& row : rows) {
        // Built as a value and not as JSON text, so each icon reaches the mapper exactly as the
        // row states it, with no escaping in between.
        Value product = Value::object();
        product["id"] = "p1";
        product["icon"] = row.icon;
        Ref<NSError> error;
        // Called directly instead of through guessModelMaps, which would report the row that is
        // meant to fail.
        const auto model = ModelMapper::modelOfClass<OVEsportProducetModel>(product, &error);
        if (row.outcome == Fails) {
            EXPECT_FALSE(model) << row.name;
            // There is no model to look at, so the checks below would follow an empty reference.
            continue;
        }
        ASSERT_TRUE(model) << row.name << ": " << (error ? error->localizedDescription() : std::string());
        // Shows that the rest of the product was read, and not just that some object came back.
        EXPECT_EQ(model->productId, "p1") << row.name;
        if (row.outcome == NoIcon) {
            EXPECT_FALSE(model->icon) << row.name;
        } else {
            ASSERT_TRUE(model->icon) << row.name;
            // Also run for the row "{}", where the icon exists and its address is empty. A present
            // icon is therefore no proof that there is something to load.
            EXPECT_EQ(model->icon->secure_url, row.url) << row.name;
        }
    }
}

TEST(GuessModelTest, RankingsAndHeadToHeads) {
    const auto records = guessModelMaps<OVEsportTeamVSModelRsp>(R"({"data": {"teamGameRecords": [
        {"id": "vs1", "mergeId": "m", "leftTeam": {"id": "t1", "name": "青岚"}, "leftTeamScore": null,
         "rightTeam": {"id": "t2", "name": "北原狼"}, "rightTeamScore": null, "createTime": 1760000000,
         "match": {"id": "m1", "title": "半决赛"}}]}})");
    ASSERT_TRUE(records && records->data);
    ASSERT_EQ(records->data->datas.size(), 1u);
    const auto& vs = *records->data->datas[0];
    // The scores are unsigned and null becomes 0, so a record without a score cannot be told from
    // a real nil-nil by these fields.
    EXPECT_EQ(vs.leftTeamScore, 0u);
    EXPECT_EQ(vs.rightTeamScore, 0u);
    EXPECT_EQ(vs.createTime, 1760000000u);
    EXPECT_TRUE(vs.leftTeam && vs.rightTeam && vs.match);

    const Value raw = guessModelJson(R"({"data": {"rateDateForGame": [
        {"user": {"uid": 71004, "name": "苏一帆"}, "betTimes": 2, "bingoTimes": 1, "bingoRate": 0.5,
         "earning": 345, "spending": 400, "rateOfReturn": -0.1375},
        {"user": {"uid": 71005}, "betTimes": "x1", "earning": {"bad": 1}},
        {"user": {"uid": 71006}, "betTimes": 1}]}})");
    // Takes the raw reply and returns the list directly, with no envelope model as the other
    // replies here have.
    const auto rows = OVEsportAllTypeRanksModel::ranksFromReply(raw);
    ASSERT_EQ(rows.size(), 2u);  // the row that does not map is left out
    EXPECT_EQ(rows[0]->bingoTimes, 1);
    // Taken from the reply as it is and may be negative: 345 earned for 400 spent is -55 / 400 =
    // -0.1375.
    EXPECT_FLOAT_EQ(rows[0]->rateOfReturn, -0.1375f);
    // The last row moves up into the place of the dropped one. It carries only a user and
    // betTimes, so missing figures do not disqualify a row.
    EXPECT_EQ(rows[1]->user->uid, 71006);
    for (const char* text : {R"({"data": {}})", R"({"data": null})", R"({"data": {"rateDateForGame": 3}})", "[]"}) {
        // Data without the key, null data, a number in place of the list and a reply that is
        // itself a list all give an empty ranking. The caller receives no error and cannot tell
        // these from a ranking without players.
        EXPECT_TRUE(OVEsportAllTypeRanksModel::ranksFromReply(guessModelJson(text)).empty()) << text;
    }
}

TEST(GuessModelTest, CommentsMap) {
    const auto reply = guessModelMaps<OVEsportGuessCommentModelRsp>(R"({"data": {"comments": [
        {"id": "c1", "uid": 71001, "user": {"id": "u71001", "name": "江晚吟"}, "replyToUid": null,
         "replyToUser": null, "replyToId": null, "replyToComment": null,
         "betId": {"id": "b1", "name": "全场胜者", "shortName": "胜者"}, "gameId": null,
         "content": "青岚稳了", "likes": 12, "createTime": 1765000100, "type": null},
        {"id": "c2", "uid": 71002, "replyToUid": 71001, "replyToUser": {"uid": 71001},
         "replyToId": "c1", "replyToComment": {"id": "c1", "content": "青岚稳了"}, "likes": 0}]}})");
    ASSERT_TRUE(reply && reply->data);
    ASSERT_EQ(reply->data->datas.size(), 2u);
    const auto& first = *reply->data->datas[0];
    // Null and 0 are the same here, so a uid of 0 marks a comment that answers nobody.
    EXPECT_EQ(first.replyToUid, 0u);  // not a reply
    EXPECT_EQ(first.type, 0);
    // Despite its name, betId holds the whole bet object as raw JSON and not an id; the id itself
    // is one of its keys.
    EXPECT_EQ(first.betId["shortName"], "胜者");
    EXPECT_EQ(first.likes, 12u);
    const auto& second = *reply->data->datas[1];
    EXPECT_EQ(second.replyToUid, 71001u);
    // The quoted comment stays raw JSON and is read by key, while the user it answers becomes a
    // model. Since only c2 is a reply, code that shows the quote has to allow for the null found
    // in c1.
    EXPECT_EQ(second.replyToComment["content"], "青岚稳了");
    ASSERT_TRUE(second.replyToUser);
}
