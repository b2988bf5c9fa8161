// The guessing and comment operations against the esports fake: every
// operation with ordinary and hostile texts (each document validates, the
// fake reads back the very text, the reply maps), and the fake's state
// moving as the player stakes and comments.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportBetMatchModelDataRsp.h"
#include "esports/model/OVEsportBetMatchModelRsp.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportGuessCommentModelDataRsp.h"
#include "esports/model/OVEsportGuessCommentModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"
#include "esports/model/OVEsportOrderModel.h"
#include "foundation/GraphQLText.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace {

using esportstest::EsportsFakeTest;

// How one call ended.
struct GuessOutcome {
    // Both flags start false and are set by separate callbacks, so a call that never ended can be
    // told from one that failed, and one that reported both ways is visible too.
    bool succeeded = false;
    bool failed = false;
    Ref<NSObject> reply;
    Ref<NSError> error;
    bool ok = false;  // status/message operations
    std::optional<std::string> message;

    OVBaseApiClient::Success success() {
        // The callbacks capture this, so the outcome must stay at its address until the call has
        // ended. That is why the tests settle before an outcome leaves its scope.
        return [this](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& object) {
            succeeded = true;
            reply = object;
        };
    }
    OVBaseApiClient::Failure failure() {
        return [this](const Ref<HTTPRequestOperation>&, const Ref<NSError>& e) {
            // The error is kept so that a failed expectation can print its description.
            failed = true;
            error = e;
        };
    }
    OVEsportGraphQL::StatusMessageSuccess statusSuccess() {
        return [this](bool isOk, const std::optional<std::string>& msg) {
            // Here succeeded says that the status callback ran, and ok what it reported. An
            // operation the server refused can thus have succeeded true and ok false.
            succeeded = true;
            ok = isOk;
            message = msg;
        };
    }
    OVEsportGraphQL::PlainFailure plainFailure() {
        // This failure form has no error argument, so error stays null and a reader of it has to
        // check first.
        return [this] { failed = true; };
    }
    Value raw() const {
        // Gives the plain JSON of a reply that was not mapped to a model. With no reply, or a
        // reply of another class, the cast yields null and the result is a null Value.
        auto object = std::dynamic_pointer_cast<ValueObject>(reply);
        return object ? object->value : Value();
    }
};

// One row of the table that EveryOperationSendsHostileTextsIntact walks through. The name appears
// in failure traces, and call starts the operation with the text in the arguments under test.
struct GuessOperation {
    const char* name;
    // The GraphQL field expected first in the document. It can differ from what the operation is
    // called: the bets of a match are asked for through "match".
    const char* field;
    // Arguments that must reach the fake as the typed text.
    std::vector<const char*> textArgs;
    std::function<void(const std::string& text, GuessOutcome& outcome)> call;
};

// Built on first use and kept for the rest of the run, so the returned reference stays valid. A
// new operation joins the test by adding a row. Rows with an empty argument list take no text, but
// are still checked for a valid document and a mapped reply.
const std::vector<GuessOperation>& guessOperations() {
    static const std::vector<GuessOperation> operations = {
        {"guess match list", "matches", {"game"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportGuessMatchListWithOffset(0, 10, t, o.success(), o.failure());
         }},
        {"hot bets", "bets", {"game"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportHotBetWithGame(t, o.success(), o.failure());
         }},
        {"bet list", "bets", {},
         [](const std::string&, GuessOutcome& o) {
             OVMatchApiClient::queryEsportGuessBetListWithOffset(0, 10, o.success(), o.failure());
         }},
        {"one bet", "bet", {"id"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportBetWithBetId(t, o.success(), o.failure());
         }},
        {"bets of a match", "match", {"id"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportBetWithMatchId(t, o.success(), o.failure());
         }},
        {"rich lists of a match", "bets", {"match"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportMatchEarnRankWithMatchId(t, o.success(), o.failure());
         }},
        {"stake", "betOrder", {"betId", "betOptionId"},
         [](const std::string& t, GuessOutcome& o) {
             // The same text serves as bet id and option id, so one call checks the escaping of
             // both. The ids need not exist, as the test asks for a reply and not for an accepted
             // stake.
             OVMatchApiClient::doEsportOrderWithMoney(100, t, t, 1.85f, 28.19, 112.98, 1, o.success(), o.failure());
         }},
        {"stake with a token", "betOrder", {"username"},
         [](const std::string& t, GuessOutcome& o) {
             // The token is dereferenced without a check, so this row needs a signed-in player.
             // The test asserts signIn before it walks the table.
             OVMatchApiClient::doEsportOrderWithToken(*OVEsportGraphQL::storedToken(), t, 100, "bet-1001",
                                                      "opt-1001-1", 1.85f, 0, 0, 0, o.success(), o.failure());
         }},
        {"history", "historyOfBet", {"bet"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryMyEsportHistoryofBetWithOffset(0, t, 10, o.success(), o.failure());
         }},
        {"orders on a bet", "orders", {"bet"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryMyEsportOrderWithBetId(t, o.success(), o.failure());
         }},
        {"bets with profit", "counting", {},
         [](const std::string&, GuessOutcome& o) {
             OVMatchApiClient::queryMyEsportOrderWithOffset(0, 10, o.success(), o.failure());
         }},
        {"products", "products", {},
         [](const std::string&, GuessOutcome& o) {
             OVMatchApiClient::queryEsportProductWithSuccess(o.success(), o.failure());
         }},
        {"one product", "product", {"id"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryEsportProductWithProductId(t, o.success(), o.failure());
         }},
        {"earnings ranking", "earnestRanks", {},
         [](const std::string&, GuessOutcome& o) {
             OVMatchApiClient::queryEsportEarnRankWithSuccess(o.success(), o.failure());
         }},
        {"rate-of-return ranking", "rateOfReturnRanks", {},
         [](const std::string&, GuessOutcome& o) {
             OVMatchApiClient::queryIncodeRateRankWithSuccess(o.success(), o.failure());
         }},
        {"ranking of a kind", "rateDateForGame", {"gameid"},
         [](const std::string& t, GuessOutcome& o) {
             // Kind 3 lies in the valid range of 0 to 5. The text must not be empty, because an
             // empty id drops the gameid argument that the row expects to read back.
             OVMatchApiClient::queryEsportRankWithType(3, t, o.success(), o.failure());
         }},
        {"own place in a ranking", "rateDateForGame", {"gameid"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryMineEsportRankWithType(5, t, o.success(), o.failure());
         }},
        {"experts' orders", "orderOfExperts", {"bet", "team"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryOrderOfExpertsWithBet(t, t, 0, 100, o.success(), o.failure());
         }},
        {"head-to-heads", "teamGameRecords", {"leftTeam", "rightTeam"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::queryTeamGameRecordsWithLeftTeam(t, t, 0, 20, o.success(), o.failure());
         }},
        {"comment", "comment", {"betId", "content"},
         [](const std::string& t, GuessOutcome& o) {
             // Topic number 0 stands for betId. The empty last id makes this a plain comment, so
             // the uid 42 is not sent and is not among the checked arguments.
             OVMatchApiClient::addCommentWithTopicId(t, 0, t, 42, "", o.statusSuccess(), o.plainFailure());
         }},
        {"answer", "comment", {"gameId", "replyToId"},
         [](const std::string& t, GuessOutcome& o) {
             // Here the topic is given by its argument name instead of its number. The content is
             // fixed, so just the topic id and the answered comment's id carry the text.
             OVMatchApiClient::addCommentWithTopicId(t, std::string("gameId"), "同意", 71001, t, o.statusSuccess(),
                                                     o.plainFailure());
         }},
        {"delete a comment", "delComment", {"id"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::deleteEsportComment(t, o.statusSuccess(), o.plainFailure());
         }},
        {"like a comment", "addLikes", {"id"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::favorEsportGuessComment(t, o.statusSuccess(), o.plainFailure());
         }},
        {"report a comment", "reportComment", {"id", "description"},
         [](const std::string& t, GuessOutcome& o) {
             OVMatchApiClient::reportEsportComment(t, 2, t, o.statusSuccess(), o.plainFailure());
         }},
        {"comment list", "comments", {"unprofessionalGameId"},
         [](const std::string& t, GuessOutcome& o) {
             // Topic number 2 is sent as unprofessionalGameId, which covers the last of the three
             // key names in this table.
             OVMatchApiClient::queryCommentListWithTopic(t, 2, 0, 20, 1, o.success(), o.failure());
         }},
    };
    return operations;
}

// Each helper starts one request, waits for it and returns plain values, so a test reads as a
// series of finished steps. They work on the player signed in by the test.
class GuessFakeTest : public EsportsFakeTest {
protected:
    // The player's soul coins and coupons at the fake.
    std::pair<std::int64_t, std::int64_t> purse() {
        GuessOutcome outcome;
        // Asks the fake directly instead of reading local models, so a change in the numbers is a
        // change in the fake's own state.
        OVEsportGraphQL::post("{ user(token: " + graphql::str(OVEsportGraphQL::storedToken().value_or("")) +
                                  ") { soulGold account } }",
                              outcome.success(), outcome.failure());
        // Has to come before the return: the callbacks write into the local outcome, which is gone
        // once the helper ends.
        testenv::settle();
        const Value user = outcome.raw()["data"]["user"];
        // Without a user in the reply the result is -1 for both, which the minimum checks in the
        // stake test then reject.
        if (!user.is_object()) return {-1, -1};
        return {user["soulGold"].get<std::int64_t>(), user["account"].get<std::int64_t>()};
    }

    // Stakes without a position and returns the reply's user object, holding the status and, when
    // the odds have moved, the new odds. A cost of 1 pays with coins, 0 with coupons. A refused
    // stake also arrives through the success callback, so callers must look at the status.
    Value stake(std::int64_t money, const std::string& bet, const std::string& option, float odds, std::int64_t cost) {
        GuessOutcome outcome;
        OVMatchApiClient::doEsportOrderWithMoney(money, bet, option, odds, 0, 0, cost, outcome.success(),
                                                 outcome.failure());
        testenv::settle();
        EXPECT_TRUE(outcome.succeeded);
        return outcome.raw()["data"]["user"];
    }

    // Reads the first twenty comments on a bet, newest first.
    std::vector<Ref<OVEsportGuessCommentModel>> comments(const std::string& bet) {
        GuessOutcome outcome;
        OVMatchApiClient::queryCommentListWithTopic(bet, 0, 0, 20, 0, outcome.success(), outcome.failure());
        testenv::settle();
        auto reply = std::dynamic_pointer_cast<OVEsportGuessCommentModelRsp>(outcome.reply);
        EXPECT_TRUE(reply && reply->data);
        // A missing or unmapped reply has already failed the test above; the empty list lets the
        // caller go on without touching a null pointer.
        return reply && reply->data ? reply->data->datas : std::vector<Ref<OVEsportGuessCommentModel>>();
    }
};

TEST_F(GuessFakeTest, EveryOperationSendsHostileTextsIntact) {
    ASSERT_TRUE(signIn(42, "青锋"));
    // The quote, backslash, line break and closing bracket would each end or break a string
    // literal if written unescaped. "(null)" is ordinary text and must arrive as such, and "青岚"
    // covers multi-byte characters.
    const std::vector<std::string> texts = {"青岚", "a\"b", "back\\slash", "line\nbreak", "(null)", "\"){x}"};
    for (const auto& operation : guessOperations()) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(operation.name) + " with [" + text + "]");
            // The fake keeps its requests over the whole loop, so the count beforehand is also the
            // index of the request this call is about to add.
            const std::size_t before = requests().size();
            GuessOutcome outcome;
            operation.call(text, outcome);
            testenv::settle();
            // Held in a variable because request and field below are references into it.
            const Value seen = requests();
            // Exactly one new request is allowed: none would make the index below invalid, and two
            // would mean the operation sent something twice.
            ASSERT_EQ(seen.size(), before + 1);
            const Value& request = seen[before];
            EXPECT_EQ(request["listener"], "main");
            EXPECT_EQ(request["valid"], true) << request["error"].dump() << "\n" << request["document"].dump();
            ASSERT_TRUE(request["fields"].is_array() && !request["fields"].empty());
            const Value& field = request["fields"][0];
            EXPECT_EQ(field["name"], operation.field);
            // Compares the argument as the fake parsed it, not as the document spells it. A text
            // a"b travels as a\"b and must read back as a"b.
            for (const char* arg : operation.textArgs) EXPECT_EQ(field["args"][arg], text) << arg;
            // This says that a reply came and was mapped, not that the server agreed: ids such as
            // "(null)" name nothing, and the status is left unchecked here.
            EXPECT_TRUE(outcome.succeeded) << (outcome.error ? outcome.error->localizedDescription() : "");
            EXPECT_FALSE(outcome.failed);
        }
    }
}

TEST_F(GuessFakeTest, AStakeTakesTheCoinsItNames) {
    ASSERT_TRUE(signIn(42, "青锋"));
    // The starting amounts are read, not assumed, so the later checks work on differences and hold
    // if the fake's starting purse changes.
    const auto [coins, coupons] = purse();
    // The purse has to cover the 100 coins and 50 coupons staked below. ASSERT ends the test here,
    // as the later sums would mean nothing otherwise.
    ASSERT_GE(coins, 300);
    ASSERT_GE(coupons, 50);

    const Value placed = stake(100, "bet-1001", "opt-1001-1", 1.85f, 1);
    EXPECT_EQ(placed["status"], 0);
    // Just the coins have moved. The coupon stake below is the mirror image, and together they
    // show that the cost argument picks the purse.
    EXPECT_EQ(purse(), std::make_pair(coins - 100, coupons));
    const Value withCoupons = stake(50, "bet-1001", "opt-1001-2", 2.1f, 0);
    EXPECT_EQ(withCoupons["status"], 0);
    EXPECT_EQ(purse(), std::make_pair(coins - 100, coupons - 50));

    // Refused stakes take nothing.
    struct Refusal {
        const char* name;
        std::int64_t money;
        const char* bet;
        const char* option;
        std::int64_t status;
    };
    // One row per ground for refusal. Status 1 is about the amount, too much or too little, and
    // status 2 about a bet that is not open. Since 100 coins are already staked, coins + 1 is more
    // than the player holds.
    for (const Refusal& r : {Refusal{"more than the coins", coins + 1, "bet-1002", "opt-1002-1", 1},
                             Refusal{"ended", 100, "bet-1006", "opt-1006-1", 2},
                             Refusal{"not started", 100, "bet-1004", "opt-1004-1", 2},
                             Refusal{"below the limit", 1, "bet-1002", "opt-1002-1", 1}}) {
        const Value refused = stake(r.money, r.bet, r.option, 1.55f, 1);
        EXPECT_EQ(refused["status"], r.status) << r.name;
    }
    // Checked once after the four refusals, against the amounts left by the two accepted stakes.
    EXPECT_EQ(purse(), std::make_pair(coins - 100, coupons - 50));

    // The history of that bet holds both orders.
    GuessOutcome history;
    // The limit of 1 counts bets, not orders: the single entry returned still holds both orders
    // placed on it.
    OVMatchApiClient::queryMyEsportHistoryofBetWithOffset(0, "bet-1001", 1, history.success(), history.failure());
    testenv::settle();
    auto reply = std::dynamic_pointer_cast<OVEsportMyBetHistoryModelRsp>(history.reply);
    ASSERT_TRUE(reply && reply->data);
    ASSERT_EQ(reply->data->bets.size(), 1u);
    const auto& entry = *reply->data->bets[0];
    // The total adds coins and coupons together: 100 + 50 = 150.
    EXPECT_EQ(entry.totalCost, 150);
    ASSERT_EQ(entry.order.size(), 2u);
    EXPECT_EQ(entry.order[0]->money, 100);
    EXPECT_EQ(entry.order[0]->cost, 1);
    // The stake times its odds: 100 * 1.85 = 185. The orders stand in the order they were placed,
    // so the coin stake is the first.
    EXPECT_EQ(entry.order[0]->expectedReturn(), 185);
    EXPECT_EQ(entry.order[1]->cost, 0);
}

TEST_F(GuessFakeTest, ChangedOddsAreConfirmedAgainAtTheNewOdds) {
    ASSERT_TRUE(signIn(42, "青锋"));
    // The option stands at 1.85, so a stake naming 1.5 is not placed. The reply carries status
    // -1009 and the current odds, for the player to confirm.
    const Value changed = stake(100, "bet-1001", "opt-1001-1", 1.5f, 1);
    EXPECT_EQ(changed["status"], -1009);
    ASSERT_TRUE(changed["odds"].is_number());
    const float odds = changed["odds"].get<float>();
    // Compares with a tolerance of a few float steps, as the odds have been through JSON and back.
    EXPECT_FLOAT_EQ(odds, 1.85f);
    // The odds go back just as they were read from the reply, which shows that the round trip
    // through JSON is exact enough for the fake to accept them.
    EXPECT_EQ(stake(100, "bet-1001", "opt-1001-1", odds, 1)["status"], 0);
}

TEST_F(GuessFakeTest, APostedCommentIsListedDeletedAndLikedOnce) {
    ASSERT_TRUE(signIn(42, "青锋"));
    // Quotes, a line break and a backslash in one text, which has to survive both the way out in
    // the document and the way back in the list.
    const std::string content = "他说：\"稳了\"\n第二行 \\ 反斜杠";
    GuessOutcome posted;
    OVMatchApiClient::addCommentWithTopicId("bet-1002", 0, content, 0, "", posted.statusSuccess(),
                                            posted.plainFailure());
    testenv::settle();
    ASSERT_TRUE(posted.succeeded);
    EXPECT_TRUE(posted.ok);
    EXPECT_EQ(posted.message, std::optional<std::string>("评论成功"));

    auto listed = comments("bet-1002");
    // The exact count relies on the fake starting without comments on this bet.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->content, content);
    EXPECT_EQ(listed[0]->uid, 42u);
    EXPECT_EQ(listed[0]->replyToUid, 0u);

    GuessOutcome answer;
    // Takes the id from the first listing, before listed is replaced below. With that id given,
    // the uid is sent too, and the player answers his own comment.
    OVMatchApiClient::addCommentWithTopicId("bet-1002", 0, "同意", 42, listed[0]->id, answer.statusSuccess(),
                                            answer.plainFailure());
    testenv::settle();
    EXPECT_TRUE(answer.ok);
    listed = comments("bet-1002");
    ASSERT_EQ(listed.size(), 2u);
    // The newest comment comes first, so the answer is now at 0 and the original has moved to 1.
    // The answer must point at the original's id.
    EXPECT_EQ(listed[0]->replyToUid, 42u);
    EXPECT_EQ(listed[0]->replyToId, listed[1]->id);

    // The same player likes the same comment twice: the first is accepted and the second refused,
    // so a like counts once per player.
    for (bool expected : {true, false}) {
        GuessOutcome like;
        OVMatchApiClient::favorEsportGuessComment(listed[1]->id, like.statusSuccess(), like.plainFailure());
        testenv::settle();
        EXPECT_EQ(like.ok, expected);
    }
    // Walks the list read earlier, so deleting at the fake does not disturb the loop. The answer
    // goes first, then the comment it answers, and each deletion must succeed by itself.
    for (const auto& comment : listed) {
        GuessOutcome removed;
        OVMatchApiClient::deleteEsportComment(comment->id, removed.statusSuccess(), removed.plainFailure());
        testenv::settle();
        EXPECT_TRUE(removed.ok);
    }
    EXPECT_TRUE(comments("bet-1002").empty());
}

// A topic, ranking kind or match id the operation cannot send: nothing goes
// out and the failure comes.
TEST_F(GuessFakeTest, ArgumentsThatCannotBeSentFailWithoutARequest) {
    ASSERT_TRUE(signIn(42, "青锋"));
    const std::size_t before = requests().size();
    // The size is fixed up front. The callbacks point at their elements, and growing the vector
    // afterwards would move the elements and leave those pointers dangling.
    std::vector<GuessOutcome> outcomes(6);
    // Topic 3 is one past the known numbers and has no key name; the next call names an argument
    // outside the three directly.
    OVMatchApiClient::addCommentWithTopicId("bet-1001", 3, "好", 0, "", outcomes[0].statusSuccess(),
                                            outcomes[0].plainFailure());
    OVMatchApiClient::addCommentWithTopicId("bet-1001", std::string("uid"), "好", 0, "",
                                            outcomes[1].statusSuccess(), outcomes[1].plainFailure());
    OVMatchApiClient::queryCommentListWithTopic("bet-1001", -1, 0, 20, 0, outcomes[2].success(),
                                                outcomes[2].failure());
    // Ranking kinds end at 5, so 6 and -1 lie just outside. The last call has an empty match id,
    // which is refused before sending.
    OVMatchApiClient::queryEsportRankWithType(6, "", outcomes[3].success(), outcomes[3].failure());
    OVMatchApiClient::queryMineEsportRankWithType(-1, "", outcomes[4].success(), outcomes[4].failure());
    OVMatchApiClient::queryEsportBetWithMatchId("", outcomes[5].success(), outcomes[5].failure());
    testenv::settle();
    // The index in the message tells which of the calls above went wrong.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_TRUE(outcomes[i].failed) << i;
        EXPECT_FALSE(outcomes[i].succeeded) << i;
    }
    // Together with the failures above, this shows that the refusal happens before anything is
    // sent, not in the fake's reply.
    EXPECT_EQ(requests().size(), before);
}

TEST_F(GuessFakeTest, BetsOfAMatchComeInsideTheMatch) {
    // A match of the guess list that carries bets, asked for on its own.
    GuessOutcome list;
    // Looks for a suitable match in the list instead of naming an id, so the test does not depend
    // on which of the fake's matches carry bets.
    OVMatchApiClient::queryEsportGuessMatchListWithOffset(0, 20, list.success(), list.failure());
    testenv::settle();
    auto matches = std::dynamic_pointer_cast<OVEsportMatchModelRsp>(list.reply);
    ASSERT_TRUE(matches && matches->data);
    Ref<OVEsportMatchModel> withBets;
    for (const auto& match : matches->data->matches) {
        if (match && !match->bet.empty()) {
            withBets = match;
            break;
        }
    }
    // Ends the test if no listed match has bets, as the code below dereferences the pointer.
    ASSERT_TRUE(withBets);

    GuessOutcome outcome;
    OVMatchApiClient::queryEsportBetWithMatchId(withBets->matchId, outcome.success(), outcome.failure());
    testenv::settle();
    auto reply = std::dynamic_pointer_cast<OVEsportBetMatchModelRsp>(outcome.reply);
    // The bets come as part of a match object, not as a list of their own, so each level is
    // checked before it is used.
    ASSERT_TRUE(reply && reply->data && reply->data->match);
    EXPECT_EQ(reply->data->match->matchId, withBets->matchId);
    // Equal sizes make index 0 valid on both sides, since withBets was chosen for having at least
    // one bet.
    ASSERT_EQ(reply->data->match->bet.size(), withBets->bet.size());
    EXPECT_EQ(reply->data->match->bet[0]->betId, withBets->bet[0]->betId);
    // The options must come along as well: without them a bet could be shown but not staked on.
    EXPECT_FALSE(reply->data->match->bet[0]->betOptions.empty());
}

}  // namespace
