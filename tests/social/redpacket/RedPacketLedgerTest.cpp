// The esports fake's 魂币 ledger as the app's client reaches it, on a clock
// the test moves: sends it refuses, one payment however many claims, claims
// of another player's packet, the refund after a day, and the bill lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/core/EsportsFakeTest.h"
#include "esports/model/OVEsportUserCashModel.h"
#include "esports/model/OVEsportUserCashModelDataRsp.h"
#include "esports/model/OVEsportUserCashModelRsp.h"
#include "social/redpacket/OVRedPacketMessages.h"
#include "support/TestEnvironment.h"

namespace {

// The expected balances rest on these starting amounts: 2400 - 2000 leaves the sender 400, 1000 +
// 100 leaves the receiver 1100, and 30000 - 20000 leaves the rich player 10000.
constexpr std::int64_t kLedgerSender = 91002;    // 2400 魂币
constexpr std::int64_t kLedgerReceiver = 91001;  // 1000 魂币
constexpr std::int64_t kLedgerOther = 10006;
constexpr std::int64_t kLedgerRich = 91003;      // 30000 魂币

class RedPacketLedgerTest : public esportstest::EsportsFakeTest {
protected:
    // `answered` stays false until one of the two callbacks runs, so a refusal differs from no
    // reply. The failure callback leaves `msg` empty.
    struct Answer {
        bool answered = false;
        bool accepted = false;
        std::string msg;
    };

    // Without `id` the packet gets a fresh one: the nine equal sends of 2000 below must not
    // collide, because a used id is refused. The id is built from kLedgerSender whoever is signed
    // in.
    Answer send(std::int64_t toUid, std::int64_t money, std::optional<std::string> id = std::nullopt) {
        Answer answer;
        // Kept before the request goes out, so that a refused send can be looked up by its id too.
        lastId = id.value_or(OVRedPacketMessages::redPacketId(kLedgerSender, toUid, money, 0));
        OVMatchApiClient::sendRedPacketToUid(
            toUid, "恭喜", lastId, money,
            [&answer](bool ok, const std::optional<std::string>& msg) {
                answer = {true, ok, msg.value_or("")};
            },
            [&answer] { answer.answered = true; });
        // The callbacks write to the local `answer`, so they must have run before it is returned.
        testenv::settle();
        return answer;
    }
    // Does not settle, so that two claims can be under way together. `answer` belongs to the
    // caller and must live until testenv::settle() has run the callbacks.
    void claim(const std::string& id, Answer& answer) {
        OVMatchApiClient::receiveRedPacketWithMd5String(
            id,
            [&answer](bool ok, const std::optional<std::string>& msg) {
                answer = {true, ok, msg.value_or("")};
            },
            [&answer] { answer.answered = true; });
    }
    // Empty when the query fails. The tests see 0 for a packet still waiting, 1 once it is claimed
    // and 2 once it has expired.
    std::optional<std::int64_t> status(const std::string& id) {
        std::optional<std::int64_t> found;
        OVMatchApiClient::queryRedPacketStatusWithMD5(id, [&](std::int64_t s) { found = s; }, [] {});
        testenv::settle();
        return found;
    }
    // Asks for up to 20 lines from the start, newest first. A failed request or a reply of another
    // type gives an empty list as well.
    std::vector<Ref<OVEsportUserCashModel>> bill() {
        std::vector<Ref<OVEsportUserCashModel>> lines;
        OVMatchApiClient::queryMoneyCashsWithOffset(
            0, 20,
            [&](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                const auto rsp = std::dynamic_pointer_cast<OVEsportUserCashModelRsp>(reply);
                if (rsp && rsp->data) lines = rsp->data->cashs;
            },
            [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
        testenv::settle();
        return lines;
    }
    // Moves both clocks (the run loop's and the fake's) on.
    void passSeconds(double seconds) {
        // The run loop goes first because the fake takes its new time from it. A failed ASSERT
        // here leaves only this method, not the test.
        RunLoop::main().advance(seconds);
        ASSERT_TRUE(fake().setClock(RunLoop::main().now()));
    }

    std::string lastId;
};

TEST_F(RedPacketLedgerTest, ADayTakesAtMostTwentyThousand) {
    ASSERT_TRUE(signIn(kLedgerRich, "长风"));
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(send(kLedgerReceiver, 2000).accepted) << i;
    ASSERT_TRUE(send(kLedgerReceiver, 1990).accepted);
    // 19990 sent: ten more reach the limit exactly, one more passes it.
    const auto over = send(kLedgerReceiver, 11);
    EXPECT_FALSE(over.accepted);
    EXPECT_EQ(over.msg, "超过当日红包限额");
    ASSERT_TRUE(send(kLedgerReceiver, 10).accepted);
    EXPECT_FALSE(send(kLedgerReceiver, 10).accepted);
    EXPECT_EQ(bill().size(), 11u);
    EXPECT_EQ(bill().front()->soulGoldLeft, 10000);
    // The next day starts a new total.
    passSeconds(24 * 3600);
    ASSERT_TRUE(signIn(kLedgerRich, "长风"));
    EXPECT_TRUE(send(kLedgerReceiver, 2000).accepted);
}

// Each row breaks a single rule, so the message shows which check refused it: 2001, for one, is
// still within the balance of 2400.
struct RefusedSendCase {
    const char* name;
    std::int64_t toUid;
    std::int64_t money;
    const char* msg;
};

TEST_F(RedPacketLedgerTest, RefusedSendsMoveNothing) {
    ASSERT_TRUE(signIn(kLedgerSender, "暮雪"));
    const std::vector<RefusedSendCase> cases{
        {"below ten", kLedgerReceiver, 9, "单个红包金额不少于10魂币"},
        {"zero", kLedgerReceiver, 0, "单个红包金额不少于10魂币"},
        {"above 2000", kLedgerReceiver, 2001, "单个红包金额不能超过2000魂币"},
        {"to oneself", kLedgerSender, 100, "不能给自己发红包"},
        {"to nobody", 99999999, 100, "该玩家不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = send(c.toUid, c.money);
        ASSERT_TRUE(answer.answered);
        EXPECT_FALSE(answer.accepted);
        EXPECT_EQ(answer.msg, c.msg);
        EXPECT_FALSE(status(lastId).has_value());
    }
    // Within the limits but above the balance, after one good send.
    ASSERT_TRUE(send(kLedgerReceiver, 2000).accepted);
    const std::string first = lastId;
    const auto above = send(kLedgerReceiver, 500);
    EXPECT_FALSE(above.accepted);
    EXPECT_EQ(above.msg, "魂币不足");
    // A used id.
    const auto again = send(kLedgerReceiver, 100, first);
    EXPECT_FALSE(again.accepted);
    EXPECT_EQ(again.msg, "红包已存在");
    const auto lines = bill();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->soulGoldDiff, -2000);
    EXPECT_EQ(lines[0]->soulGoldLeft, 400);
    // The type marks a sent packet, as 2001 marks a received one; it is not the amount, which is
    // 2000 here too.
    EXPECT_EQ(lines[0]->type, 2000);
    EXPECT_EQ(lines[0]->md5, first);
}

TEST_F(RedPacketLedgerTest, TwoClaimsAtOncePayOnceAndOnlyTheReceiver) {
    ASSERT_TRUE(signIn(kLedgerSender, "暮雪"));
    ASSERT_TRUE(send(kLedgerReceiver, 100).accepted);
    const std::string id = lastId;

    ASSERT_TRUE(signIn(kLedgerOther, "云岚"));
    Answer stranger;
    claim(id, stranger);
    testenv::settle();
    EXPECT_FALSE(stranger.accepted);
    EXPECT_EQ(stranger.msg, "这不是你的红包");
    EXPECT_EQ(status(id), std::nullopt) << "a stranger cannot look at the packet";

    ASSERT_TRUE(signIn(kLedgerReceiver, "青锋"));
    EXPECT_EQ(status(id), 0) << "the stranger's claim moved nothing";
    Answer first;
    Answer second;
    claim(id, first);
    claim(id, second);
    testenv::settle();
    // An unanswered claim would otherwise pass for the refused one.
    ASSERT_TRUE(first.answered && second.answered);
    // Exactly one is accepted, whichever is handled first.
    EXPECT_NE(first.accepted, second.accepted);
    EXPECT_EQ(status(id), 1);
    const auto lines = bill();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->type, 2001);
    EXPECT_EQ(lines[0]->soulGoldDiff, 100);
    EXPECT_EQ(lines[0]->soulGoldLeft, 1100);
    EXPECT_EQ(lines[0]->md5, id);
}

TEST_F(RedPacketLedgerTest, AfterADayTheClaimIsRefusedAndTheSenderRefunded) {
    ASSERT_TRUE(signIn(kLedgerSender, "暮雪"));
    ASSERT_TRUE(send(kLedgerReceiver, 300).accepted);
    const std::string id = lastId;
    // Stops 10 seconds short of the day; the next 20 seconds end 10 past it.
    passSeconds(24 * 3600 - 10);
    EXPECT_EQ(status(id), 0);
    passSeconds(20);

    ASSERT_TRUE(signIn(kLedgerReceiver, "青锋"));
    Answer late;
    claim(id, late);
    testenv::settle();
    EXPECT_FALSE(late.accepted);
    EXPECT_EQ(late.msg, "红包已过期");
    EXPECT_EQ(status(id), 2);
    EXPECT_TRUE(bill().empty());

    ASSERT_TRUE(signIn(kLedgerSender, "暮雪"));
    // The seeded packets still waiting were refunded on the same look.
    std::vector<std::int64_t> diffs;
    // Filtered by id, because refunds of other packets may stand in the same bill. The refund is
    // newer than the payment, so 300 comes before -300.
    for (const auto& line : bill()) {
        if (line->md5 == id) diffs.push_back(line->soulGoldDiff);
    }
    EXPECT_EQ(diffs, (std::vector<std::int64_t>{300, -300}));
}

}  // namespace
