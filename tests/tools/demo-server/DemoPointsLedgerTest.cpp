// The demo's balances and counts as the app reads them, before and after
// each action that moves them: the points of the sign-in (what the gift
// screen shows until "7-8" answers, and while it fails) and of "7-8" are one
// balance that the daily sign-in, a paid rename and a gift move; a team's
// fans on its page and in the team list, a player's fans and the follower's
// count of follows on their homes follow every follow; the unread
// gifts count the gifts received since the list was read. A payment the
// player cannot make is refused and moves nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DemoServerTestSupport.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/OVTweetApiClient.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "network/settings/DeploymentSettings.h"

namespace {

using demotest::demoActAs;
using demotest::demoRawCall;
using demotest::demoServer;

// Team accounts the content's players do not follow.
constexpr std::int64_t kLedgerTeams[] = {60100, 60400};
constexpr const char* kLedgerOpenId = "demo-open-ledger";

Value ledgerCall(const Value& params, const char* method) {
    return demoRawCall(
        [&](auto ok, auto failed) { OVTweetApiClient::basePostWithParam(params, method, ModelClass(), ok, failed); });
}

std::int64_t ledgerInt(const Value& object, const char* key) {
    if (!object.is_object()) return -1;
    const Value& value = object.value(key, Value());
    return value.is_number_integer() ? value.get<std::int64_t>() : -1;
}

// Every figure a screen shows of the signed-in player's points and gifts
// and of the team's fans, each read through the request its screen sends.
struct LedgerFigures {
    std::int64_t signInCredits = 0;    // the session's, from the sign-in's reply
    std::int64_t propertyCredits = 0;  // "7-8"
    std::map<std::int64_t, std::int64_t> teamFans;    // each team page's "12-3"
    std::map<std::int64_t, std::int64_t> listedFans;  // its row in "12-1"
    std::int64_t otherFans = 0;        // "fans" of another player's home ("0-3")
    std::int64_t following = 0;        // "follow" of the player's own home
    std::int64_t giftUnread = 0;       // "gift" of "6-16"
    Value giftNotices;                 // "6-9" (reading it marks it read)
    Value giftSystemNotices;           // "6-8"
};

// Signs the ledger's player in afresh and reads every figure, with the home of `other`.
LedgerFigures readLedger(std::int64_t other) {
    demotest::signInAs(kLedgerOpenId);
    LedgerFigures f;
    const auto user = OVPostApiData::sharedInstance()->userInfo();
    f.signInCredits = user->credits;
    f.otherFans = ledgerInt(ledgerCall(OVTweetApiClient::buildV2_0_3ParamsWithuid(other, 0), "0-3")["data"], "fans");
    f.following = ledgerInt(ledgerCall(OVTweetApiClient::buildV2_0_3ParamsWithuid(user->uid, 0), "0-3")["data"], "follow");
    f.propertyCredits = ledgerInt(ledgerCall(OVTweetApiClient::buildV2_7_8Params(), "7-8")["data"], "credits");
    const Value teams = ledgerCall(OVTweetApiClient::buildV2_12_1ParamWithStart(0, 100, 0), "12-1");
    for (const auto uid : kLedgerTeams) {
        f.teamFans[uid] = ledgerInt(ledgerCall(OVTweetApiClient::buildV2_12_3ParamWithUid(uid), "12-3")["data"], "fans");
        f.listedFans[uid] = -1;
        for (const auto& team : teams["data"]) {
            if (ledgerInt(team, "uid") == uid) f.listedFans[uid] = ledgerInt(team, "fans");
        }
    }
    f.giftUnread = ledgerInt(ledgerCall(OVTweetApiClient::buildV2_6_16Params(), "6-16")["data"], "gift");
    f.giftNotices = ledgerCall(OVTweetApiClient::buildV2_6_9ParamsWithStart(0, 1000), "6-9")["data"];
    f.giftSystemNotices = ledgerCall(OVTweetApiClient::buildV2_6_8ParamsWithStart(0, 1000), "6-8")["data"];
    return f;
}

Value sessionCall(const std::function<void(OVBaseApiClient::Success, OVBaseApiClient::Failure)>& send) {
    demotest::signInAs(kLedgerOpenId);
    return demoRawCall(send);
}

Value dailySignIn() {
    return sessionCall([](auto ok, auto failed) { OVPostApiClient::signInWithBlockSuccess(ok, failed); });
}

Value renameTo(const std::string& name) {
    return sessionCall([&](auto ok, auto failed) { OVPostApiClient::editPersonalName(name, ok, failed); });
}

class DemoPointsLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        demotest::startOnFreshWorld(kLedgerOpenId);
        if (HasFatalFailure()) return;
        demotest::signInAs(kLedgerOpenId);
        player_ = OVPostApiData::sharedInstance()->userInfo()->uid;
        // Another player, whom the content does not have everyone follow.
        for (const auto& other : demoServer().content().players()) {
            if (other.uid != player_ && other.uid % 3 != 0) giver_ = other.uid;
        }
        ASSERT_NE(giver_, 0);
    }
    void TearDown() override { DeploymentSettings::shared().reload(); }

    // A gift of the player's, or to the player from another.
    static Value give(std::int64_t from, std::int64_t to, std::int64_t gift, std::int64_t count) {
        demoActAs(from);
        return ledgerCall(OVTweetApiClient::buildV2_7_1ParamsWithRecUid(to, gift, count, 1, 0, 0, 0), "7-1");
    }

    std::int64_t player_ = 0;
    std::int64_t giver_ = 0;
};

TEST_F(DemoPointsLedgerTest, EveryScreenReadsOneBalanceAndOneCountBeforeAndAfterEachActionThatMovesThem) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::int64_t points;     // how the balance moves
        std::int64_t teamFans;   // how the fans of `team` move (no other team's)
        std::int64_t otherFans;  // how the other player's fans move
        std::int64_t following;  // how many the player follows
        std::int64_t giftsReceived;
        std::int64_t team = kLedgerTeams[0];
        std::int64_t giftCount = 1;  // of each gift received
        const char* giftName = "皇冠";
    };
    const auto answered = [](const Value& reply, std::int64_t code, const char* msg) {
        EXPECT_EQ(reply["code"], code) << reply.dump();
        if (msg) {
            EXPECT_EQ(reply["msg"], msg) << reply.dump();
        }
    };
    const auto follow = [&](std::int64_t uid, bool on) {
        demoActAs(player_);
        const Value params = on ? OVTweetApiClient::buildV2_1_1ParamsWithuid(uid) : OVTweetApiClient::buildV2_1_3ParamsWithuid(uid);
        answered(ledgerCall(params, on ? "1-1" : "1-3"), 0, nullptr);
    };
    const Case cases[] = {
        {"the daily sign-in", [&] { answered(dailySignIn(), 0, nullptr); }, 5, 0, 0, 0, 0},
        {"the same day's second sign-in", [&] { answered(dailySignIn(), 10060, "今天已签到"); }, 0, 0, 0, 0, 0},
        {"three free renames",
         [&] {
             for (const char* name : {"星河一号", "星河二号", "星河三号"}) answered(renameTo(name), 0, "改名成功");
         },
         0, 0, 0, 0, 0},
        {"the fourth rename", [&] { answered(renameTo("星河四号"), 0, "改名成功，消耗500积分"); }, -500, 0, 0, 0, 0},
        {"a rocket given", [&] { answered(give(player_, giver_, 4, 1), 0, nullptr); }, -100, 0, 0, 0, 0},
        {"a player followed", [&] { follow(giver_, true); }, 0, 0, 1, 1, 0},
        {"the team followed", [&] { follow(kLedgerTeams[0], true); }, 0, 1, 0, 1, 0},
        {"the team left", [&] { follow(kLedgerTeams[0], false); }, 0, -1, 0, -1, 0},
        {"another team followed", [&] { follow(kLedgerTeams[1], true); }, 0, 1, 0, 1, 0, kLedgerTeams[1]},
        {"the other team left", [&] { follow(kLedgerTeams[1], false); }, 0, -1, 0, -1, 0, kLedgerTeams[1]},
        {"a crown received after the gifts were read", [&] { answered(give(giver_, player_, 5, 1), 0, nullptr); }, 0, 0, 0,
         0, 1},
        {"two gifts of three flags received",
         [&] {
             for (int i = 0; i < 2; ++i) answered(give(giver_, player_, 3, 3), 0, nullptr);
         },
         0, 0, 0, 0, 2, kLedgerTeams[0], 3, "战旗"},
    };
    LedgerFigures before = readLedger(giver_);
    EXPECT_EQ(before.signInCredits, 5000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        const LedgerFigures after = readLedger(giver_);
        EXPECT_EQ(after.signInCredits, before.signInCredits + c.points);
        EXPECT_EQ(after.propertyCredits, after.signInCredits);
        for (const auto uid : kLedgerTeams) {
            EXPECT_EQ(after.teamFans.at(uid), before.teamFans.at(uid) + (uid == c.team ? c.teamFans : 0)) << uid;
            EXPECT_EQ(after.listedFans.at(uid), after.teamFans.at(uid)) << uid;
        }
        EXPECT_EQ(after.otherFans, before.otherFans + c.otherFans);
        EXPECT_EQ(after.following, before.following + c.following);
        EXPECT_EQ(after.giftUnread, c.giftsReceived);
        const auto received = static_cast<std::size_t>(c.giftsReceived);
        ASSERT_EQ(after.giftNotices.size(), before.giftNotices.size() + received);
        if (received > 0) {
            ASSERT_GE(after.giftSystemNotices.size(), received);
            for (std::size_t k = 0; k < received; ++k) {
                EXPECT_EQ(after.giftNotices[k]["gift_name"], c.giftName);
                EXPECT_EQ(after.giftNotices[k]["snd_uid"], giver_);
                EXPECT_EQ(after.giftSystemNotices[k]["id"], after.giftNotices[k]["id"]);
                EXPECT_EQ(after.giftSystemNotices[k]["content"],
                          "你收到的" + std::to_string(c.giftCount) + "个" + c.giftName + "已计入魅力值，继续加油！");
            }
        } else {
            EXPECT_EQ(after.giftSystemNotices, before.giftSystemNotices);
        }
        before = after;
    }
}

TEST_F(DemoPointsLedgerTest, ARenameThePlayerCannotPayForIsRefusedAndKeepsTheNameAndTheBalance) {
    // Five ships spend every point; three renames are free.
    ASSERT_EQ(give(player_, giver_, 6, 5)["code"], 0);
    for (const char* name : {"星河一号", "星河二号", "星河三号"}) ASSERT_EQ(renameTo(name)["code"], 0) << name;
    ASSERT_EQ(dailySignIn()["code"], 0);
    const LedgerFigures before = readLedger(giver_);
    ASSERT_EQ(before.signInCredits, 5);
    const Value refused = renameTo("星河四号");
    EXPECT_EQ(refused["code"], 10040) << refused.dump();
    EXPECT_EQ(refused["msg"], "积分不足");
    const LedgerFigures after = readLedger(giver_);
    EXPECT_EQ(after.signInCredits, 5);
    EXPECT_EQ(after.propertyCredits, 5);
    const auto user = OVPostApiData::sharedInstance()->userInfo();
    EXPECT_EQ(user->userName, "星河三号");
    EXPECT_EQ(user->nameTimes, 3);
}

}  // namespace
