// Leagues, post-match data and amateur matches against the esports fake:
// every operation as a table with ordinary and hostile texts (each document
// is valid there, the fake reads back exactly the typed texts, the reply
// maps), the seeded content through the reply classes, the empty league id
// that sends nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "esports/api/OVEsportGraphQL.h"
#include "esports/api/OVMatchApiClient.h"
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchDetailModelRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchMineModelRsp.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchMineModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"
#include "esports/model/OVEsportMatchUnpScheduleModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportSubMatchModelDataRsp.h"
#include "esports/model/OVEsportSubMatchModelRsp.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "support/servers/EsportsFake.h"

namespace {

using Success = OVEsportGraphQL::Success;
using Failure = OVEsportGraphQL::Failure;

// What one call brought back.
struct LeagueCallResult {
    // Both flags stay false when neither callback has run, so a call that never ended can be told
    // from one that failed.
    bool succeeded = false;
    bool failed = false;
    // Set only on success. Its class depends on the operation: a typed reply or the plain JSON in
    // a ValueObject.
    Ref<NSObject> reply;
    // Set only on failure, so it has to be checked before its text is read.
    Ref<NSError> error;
};

class LeagueApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seeded matches get their state from the clock. Starting at this fixed moment keeps
        // one semi-final under way and the final still to come, whatever the real date.
        RunLoop::main().resetForTesting(testsupport::EsportsFake::kDemoLeagueClock);
        std::string whyNot;
        // Without the fake no test here means anything, so the setup stops with the reason it was
        // given.
        ASSERT_TRUE(testsupport::EsportsFake::prepareForTest(&whyNot)) << whyNot;
        // The shared data would otherwise carry a token or other state over from an earlier test.
        OVPostApiData::resetSharedInstanceForTesting();
    }

    // What the fake has received since it was last reset. The tests read it to see what was really
    // sent, not only what came back.
    static Value requests() { return testsupport::EsportsFake::shared().requests(); }

    // Runs one operation to its end.
    static LeagueCallResult call(const std::function<void(Success, Failure)>& operation) {
        // The callbacks write into this local by reference. That holds because the run loop is
        // settled before the function returns, so the reply comes while the local still exists.
        LeagueCallResult result;
        operation(
            [&result](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
                result.succeeded = true;
                result.reply = reply;
            },
            [&result](const Ref<HTTPRequestOperation>&, const Ref<NSError>& error) {
                result.failed = true;
                result.error = error;
            });
        // Turns an asynchronous operation into a plain call: the loop runs until the work is done,
        // and the caller can read the result on the next line.
        testenv::settle();
        return result;
    }

    // For operations whose reply is mapped to a class. It reports a failure but cannot end the
    // test, since a function that returns a value cannot use the ASSERT macros. It returns null
    // when the reply is missing or of another class, so callers check the result and its data
    // before going on.
    template <class Rsp>
    static Ref<Rsp> mapped(const std::function<void(Success, Failure)>& operation) {
        const auto result = call(operation);
        EXPECT_TRUE(result.succeeded) << (result.error ? result.error->localizedDescription() : "");
        auto reply = std::dynamic_pointer_cast<Rsp>(result.reply);
        EXPECT_TRUE(reply);
        // The cast may have given null, and the expectation before it does not stop the function.
        if (reply) {
            EXPECT_EQ(reply->esport_error, 0);
        }
        return reply;
    }

    // For operations that hand back the JSON unmapped. With a wrong or missing reply it returns an
    // empty value, so the caller goes on with something it can still index or pass along.
    static Value raw(const std::function<void(Success, Failure)>& operation) {
        const auto result = call(operation);
        EXPECT_TRUE(result.succeeded) << (result.error ? result.error->localizedDescription() : "");
        auto reply = std::dynamic_pointer_cast<ValueObject>(result.reply);
        EXPECT_TRUE(reply);
        return reply ? reply->value : Value();
    }
};

// One operation of the table: how to call it with a text, which root field it
// asks for, the arguments the fake must read, and whether the reply maps.
struct LeagueOperationRow {
    const char* name;
    // Puts the text into each text argument the operation has. The numbers are fixed in the row.
    std::function<void(const std::string& text, Success, Failure)> call;
    const char* rootField;
    // A function of the text, because the expected arguments contain it, in some rows with a
    // suffix.
    std::function<Value(const std::string& text)> arguments;
    // Checks the reply's class and not its content, as most of the texts name nothing that exists
    // in the fake.
    std::function<bool(const Ref<NSObject>& reply)> replyIsRight;
};

// A null or foreign reply fails the cast and gives false before the error field is read.
template <class Rsp>
bool leagueReplyIs(const Ref<NSObject>& reply) {
    auto typed = std::dynamic_pointer_cast<Rsp>(reply);
    return typed && typed->esport_error == 0;
}

// An unmapped reply is right when it is an object with "data". What stands under it is left open,
// since an unknown id may bring nothing.
bool leagueReplyIsRaw(const Ref<NSObject>& reply) {
    auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
    return raw && raw->value.is_object() && raw->value.contains("data");
}

// The fake lists arguments in the schema's order; any order will do here.
// The fake's records keep a token only as its fingerprint.
std::string leagueRecordedToken(const std::string& token) {
    // Turns an expected token into the form the fake records, so the two can be compared like any
    // other argument.
    return testsupport::EsportsFake::shared().recordedSecret(token);
}

// Equal sizes plus every expected key with an equal value mean that the two sets are the same. An
// argument sent in excess fails on size: three seen against two expected is false. contains is
// asked first, so the constant value is not indexed with a key it lacks.
bool leagueSameArguments(const Value& seen, const Value& expected) {
    if (!seen.is_object() || seen.size() != expected.size()) return false;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!seen.contains(it.key()) || seen[it.key()] != *it) return false;
    }
    return true;
}

// Gives a ready document the same shape of call as the client's operations, so both kinds fit into
// one table.
void postLeagueText(const std::string& document, Success success, Failure failure) {
    OVEsportGraphQL::post(document, std::move(success), std::move(failure));
}

// A new operation is covered by adding a row here; the loop that runs the table needs no change.
// The fixed numbers in a row differ where they can, so that two arguments passed in the wrong
// order show up in the comparison.
std::vector<LeagueOperationRow> leagueOperationRows() {
    using C = OVMatchApiClient;
    return {
        {"league list", [](const std::string&, Success s, Failure f) { C::queryEsportGameListSuccess(s, f); }, "games",
         [](const std::string&) { return Value::object(); }, leagueReplyIs<OVEsportGameModelRsp>},
        {"one league",
         [](const std::string& t, Success s, Failure f) { C::queryEsportProfessionalMatchDetalWithGameId(t, s, f); },
         "game", [](const std::string& t) { return Value{{"id", t}}; }, leagueReplyIsRaw},
        {"stages", [](const std::string& t, Success s, Failure f) { C::queryEsportScheduleListWithGameId(t, s, f); },
         "schedules", [](const std::string& t) { return Value{{"game", t}}; }, leagueReplyIs<OVEsportScheduModelRsp>},
        {"groups", [](const std::string& t, Success s, Failure f) { C::queryEsportGroupListWithScheduleId(t, s, f); },
         "groups", [](const std::string& t) { return Value{{"schedule", t}}; }, leagueReplyIs<OVEsportGroupModelRsp>},
        {"stage matches",
         [](const std::string& t, Success s, Failure f) { C::queryEsportMatchListWithScheduleId(t, s, f); }, "matches",
         [](const std::string& t) { return Value{{"schedule", t}}; }, leagueReplyIs<OVEsportMatchModelRsp>},
        {"post-match data",
         [](const std::string& t, Success s, Failure f) { C::queryEsportMatchOffDataWithMatchId(t, 2, s, f); },
         "teamMatchDatas", [](const std::string& t) { return Value{{"match", t}, {"round", 2}}; }, leagueReplyIsRaw},
        {"amateur list",
         [](const std::string& t, Success s, Failure f) { C::queryFoundMatchWithCityId(t, -1, 3, 20, 20, 0, s, f); },
         "unprofessionalGames",
         [](const std::string& t) {
             // The last number of the call decides between list and map. With 0 the offset and
             // limit are sent and "map" is not. The next row passes 1 and expects "map" and
             // neither paging argument. A state or type of -1 is sent as it is.
             return Value{{"id", t}, {"state", -1}, {"type", 3}, {"offset", 20}, {"limit", 20}};
         },
         leagueReplyIs<OVEsportFoundMatchModelRsp>},
        {"amateur map",
         [](const std::string& t, Success s, Failure f) { C::queryFoundMatchWithCityId(t, 1, -1, 0, 0, 1, s, f); },
         "unprofessionalGames",
         [](const std::string& t) { return Value{{"id", t}, {"state", 1}, {"type", -1}, {"map", 1}}; },
         leagueReplyIs<OVEsportFoundMatchModelRsp>},
        {"city matches",
         [](const std::string& t, Success s, Failure f) { C::querySubMatchWithFatherGameId(t, t + "2", 0, 20, s, f); },
         "subUnprofessionalGames",
         [](const std::string& t) { return Value{{"id", t}, {"cityId", t + "2"}, {"offset", 0}, {"limit", 20}}; },
         leagueReplyIs<OVEsportSubMatchModelRsp>},
        {"amateur detail", [](const std::string& t, Success s, Failure f) { C::queryFoundMatchWithMatchId(t, s, f); },
         "unprofessionalGame", [](const std::string& t) { return Value{{"id", t}}; },
         leagueReplyIs<OVEsportFoundMatchDetailModelRsp>},
        {"a player's matches",
         [](const std::string& t, Success s, Failure f) { C::queryMyEsportMatchWithToken(t, 42, 20, 10, s, f); },
         "attendingUnprofessionalGames",
         [](const std::string& t) {
             // The token is compared in its recorded form, the rest as sent. The offset of 20 and
             // the limit of 10 differ, so swapping them would be noticed.
             return Value{{"token", leagueRecordedToken(t)}, {"offset", 20}, {"limit", 10}, {"uid", 42}};
         },
         leagueReplyIs<OVEsportFoundMatchMineModelRsp>},
        {"rounds",
         [](const std::string& t, Success s, Failure f) { C::queryUnpMatchSchedulesWithMatchId(t, 0, 20, s, f); },
         "unprofessionalSchedules", [](const std::string& t) { return Value{{"id", t}, {"offset", 0}, {"limit", 20}}; },
         leagueReplyIs<OVEsportMatchUnpScheduleModelRsp>},
        {"enrolment",
         [](const std::string& t, Success s, Failure f) {
             // Each of the four texts gets its own digit: for "a" the call receives a1, a2, a3 and
             // a4. If two of them changed places, the comparison would fail.
             C::queryEnrollMatchWithToken(t + "1", t + "2", t + "3", t + "4", s, f);
         },
         "signUpUnprofessionalGame",
         [](const std::string& t) {
             // Only the token goes through the recorded form. The other three must arrive exactly
             // as typed.
             return Value{{"token", leagueRecordedToken(t + "1")}, {"teamId", t + "2"},
                          {"unprofessionalGameId", t + "3"}, {"attendDate", t + "4"}};
         },
         leagueReplyIsRaw},
        // The match texts other families send are written here too.
        {"guessing list",
         [](const std::string& t, Success s, Failure f) {
             // The call takes the offset before the limit, so 10 is the offset and 5 the limit.
             postLeagueText(OVEsportMatchModel::getGuessJsonParamWForGame(t, 10, 5), s, f);
         },
         "matches", [](const std::string& t) { return Value{{"game", t}, {"limit", 5}, {"offset", 10}}; },
         leagueReplyIsRaw},
        {"guessing detail",
         [](const std::string& t, Success s, Failure f) {
             // The model only writes the document and sends nothing itself, so it needs the helper
             // to be posted.
             postLeagueText(OVEsportMatchModel::getGuessDetailJsonParamWForMatch(t), s, f);
         },
         "match", [](const std::string& t) { return Value{{"id", t}}; }, leagueReplyIsRaw},
        {"recent matches",
         [](const std::string& t, Success s, Failure f) {
             // An offset of 0 is still written into the document and is expected among the
             // arguments.
             postLeagueText(OVEsportMatchModel::getMatchJsonParamWithTeamId(t, 42, 0, 20), s, f);
         },
         "matches", [](const std::string& t) { return Value{{"team", t}, {"uid", 42}, {"limit", 20}, {"offset", 0}}; },
         leagueReplyIsRaw},
    };
}

TEST_F(LeagueApiTest, EveryOperationWithOrdinaryAndHostileTexts) {
    // Each text would break a document that was put together without escaping. The quotes end the
    // string early, the backslash at the end swallows the closing quote, and raw line breaks are
    // not allowed inside a string. The last text would close the string and the argument list and
    // open a selection. "(null)" must go out as ordinary text.
    const std::vector<std::string> texts = {"霜刃战队", "say \"hi\"", "back\\slash\\", "line\nbreak\r\ttab",
                                            "(null)", "\"){x}"};
    // Sixteen operations with six texts each make 96 calls. The league list takes no text and
    // simply runs six times.
    for (const auto& row : leagueOperationRows()) {
        for (const auto& text : texts) {
            // The text is dumped as JSON, so line breaks and tabs are readable in a failure
            // message.
            SCOPED_TRACE(std::string(row.name) + " with " + Value(text).dump());
            // Clears the record of the call before, which is what lets the check below expect
            // exactly one request.
            testsupport::EsportsFake::shared().reset();
            const auto result = call([&](Success s, Failure f) { row.call(text, s, f); });
            ASSERT_TRUE(result.succeeded) << (result.error ? result.error->localizedDescription() : "");
            // Checked apart from success: a call can succeed and still hand over a reply of the
            // wrong class.
            EXPECT_TRUE(row.replyIsRight(result.reply));
            const Value seen = requests();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0]["listener"], "main");
            // The fake parses the document itself. Its error text is printed because it tells
            // which part of the document was not accepted.
            EXPECT_EQ(seen[0]["valid"], true) << seen[0]["error"];
            // One root field only: a text that had broken out of its string could have added
            // another.
            ASSERT_EQ(seen[0]["fields"].size(), 1u);
            EXPECT_EQ(seen[0]["fields"][0]["name"], row.rootField);
            // The arguments are read back by the fake after parsing, so equality means the text
            // went through escaping and parsing unchanged.
            EXPECT_TRUE(leagueSameArguments(seen[0]["fields"][0]["args"], row.arguments(text)))
                << seen[0]["fields"][0]["args"].dump();
        }
    }
}

TEST_F(LeagueApiTest, AnEmptyLeagueIdSendsNothing) {
    const auto result =
        call([](Success s, Failure f) { OVMatchApiClient::queryEsportProfessionalMatchDetalWithGameId("", s, f); });
    // The two flags are checked separately: the success callback must stay silent and the failure
    // callback must run.
    EXPECT_FALSE(result.succeeded);
    ASSERT_TRUE(result.failed);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->domain(), OVEsportGraphQL::kErrorDomain);
    // The client's own code, so a caller can tell a missing id from a request that went wrong on
    // the way.
    EXPECT_EQ(result.error->code(), OVMatchApiClient::kErrorNoLeagueId);
    // The operation has been settled by now, so a request sent late would be counted too.
    EXPECT_EQ(requests().size(), 0u);
}

TEST_F(LeagueApiTest, LeaguesStagesGroupsAndMatches) {
    auto games = mapped<OVEsportGameModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryEsportGameListSuccess(s, f); });
    ASSERT_TRUE(games && games->data);
    // The winter league, the autumn cup, the college league and the year-round open.
    ASSERT_EQ(games->data->games.size(), 4u);
    // The first league is the running one, and the steps below take their ids from it and not from
    // fixed texts.
    const auto& running = games->data->games[0];
    EXPECT_EQ(running->state, 1);
    EXPECT_EQ(running->professionalLeague, 1);
    ASSERT_TRUE(running->nowSchedule);
    // The semi-finals: a knock-out (1), no double elimination's brackets.
    EXPECT_EQ(running->nowSchedule->type, 1);
    EXPECT_EQ(running->attendedTeams.size(), 16u);
    EXPECT_EQ(games->data->games[2]->professionalLeague, 0);
    EXPECT_EQ(games->data->games[2]->state, 0);
    EXPECT_FALSE(games->data->games[2]->ruleURL.empty());

    // The single league is asked by the id from the list. An equal name shows that both operations
    // speak of the same record.
    const Value one = raw([&](Success s, Failure f) {
        OVMatchApiClient::queryEsportProfessionalMatchDetalWithGameId(running->game_id, s, f);
    });
    EXPECT_EQ(one["data"]["game"]["name"], running->name);

    auto stages = mapped<OVEsportScheduModelRsp>(
        [&](Success s, Failure f) { OVMatchApiClient::queryEsportScheduleListWithGameId(running->game_id, s, f); });
    ASSERT_TRUE(stages && stages->data);
    std::vector<std::int64_t> types;
    for (const auto& stage : stages->data->schedules) types.push_back(stage->type);
    // The order matters below: index 0 is the group stage, 1 the quarter-finals, 2 the semi-finals
    // and 3 the final.
    EXPECT_EQ(types, (std::vector<std::int64_t>{0, 1, 1, 3}));
    const auto& groupStage = stages->data->schedules[0];
    // Four groups of four, each a round robin of six meetings.
    EXPECT_EQ(groupStage->match.size(), 24u);

    auto groups = mapped<OVEsportGroupModelRsp>([&](Success s, Failure f) {
        OVMatchApiClient::queryEsportGroupListWithScheduleId(groupStage->scheduId, s, f);
    });
    ASSERT_TRUE(groups && groups->data);
    // Asserted, not just expected, because the lines after it index into the groups and their
    // teams.
    ASSERT_EQ(groups->data->groups.size(), 4u);
    ASSERT_EQ(groups->data->groups[0]->teams.size(), 4u);
    EXPECT_TRUE(groups->data->groups[0]->teams[0]->team);
    // Only the two ends of the group are compared: the first team goes on, the fourth does not.
    EXPECT_TRUE(groups->data->groups[0]->teams[0]->isPromoted);
    EXPECT_FALSE(groups->data->groups[0]->teams[3]->isPromoted);

    // An unknown stage is not an error: the reply succeeds and has its data, with an empty list of
    // groups. A screen can therefore show "nothing here" without a failure path.
    auto none = mapped<OVEsportGroupModelRsp>(
        [&](Success s, Failure f) { OVMatchApiClient::queryEsportGroupListWithScheduleId("no-such-stage", s, f); });
    ASSERT_TRUE(none && none->data);
    EXPECT_TRUE(none->data->groups.empty());

    auto quarterFinals = mapped<OVEsportMatchModelRsp>([&](Success s, Failure f) {
        OVMatchApiClient::queryEsportMatchListWithScheduleId(stages->data->schedules[1]->scheduId, s, f);
    });
    ASSERT_TRUE(quarterFinals && quarterFinals->data);
    ASSERT_EQ(quarterFinals->data->matches.size(), 4u);
    std::vector<std::int64_t> states;
    for (const auto& match : quarterFinals->data->matches) {
        EXPECT_EQ(match->BORound, 5);
        states.push_back(match->state);
        // A winner is there exactly when the state is 2, and both directions are checked: a
        // finished match without a winner fails, and so does a winner in an unfinished one.
        EXPECT_EQ(match->winnerTeam != nullptr, match->state == 2);
    }
    EXPECT_EQ(states, (std::vector<std::int64_t>{2, 2, 2, 2}));

    // On the clock: one semi-final under way, the other and the final to come.
    states.clear();
    // Stage 2 adds two semi-finals and stage 3 the final, so three states are collected in the
    // order in which they are played.
    for (std::size_t stage : {2u, 3u}) {
        auto matches = mapped<OVEsportMatchModelRsp>([&](Success s, Failure f) {
            OVMatchApiClient::queryEsportMatchListWithScheduleId(stages->data->schedules[stage]->scheduId, s, f);
        });
        ASSERT_TRUE(matches && matches->data);
        for (const auto& match : matches->data->matches) {
            states.push_back(match->state);
            // None of these matches is finished, so no winner may be set, not even for the one
            // under way.
            EXPECT_FALSE(match->winnerTeam);
        }
    }
    EXPECT_EQ(states, (std::vector<std::int64_t>{1, 0, 0}));
}

TEST_F(LeagueApiTest, PostMatchDataOfEachGame) {
    // Any played match will do; the first one of the first stage is taken. The two checks that
    // follow make sure there is one before it is indexed.
    auto stages = mapped<OVEsportScheduModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryEsportScheduleListWithGameId("g1", s, f); });
    ASSERT_TRUE(stages && stages->data && !stages->data->schedules.empty());
    ASSERT_FALSE(stages->data->schedules[0]->match.empty());
    const auto match = stages->data->schedules[0]->match[0];
    // Each game gives one side a point, so the scores add up to the number of games: 2 to 1 means
    // three were played.
    const std::int64_t played = match->leftTeamScore + match->rightTeamScore;
    ASSERT_GE(played, 2);
    // Goes one round past the last game. With three games played, rounds 1 to 3 must bring data
    // and round 4 none.
    for (std::int64_t round = 1; round <= played + 1; ++round) {
        SCOPED_TRACE(round);
        const Value reply = raw([&](Success s, Failure f) {
            OVMatchApiClient::queryEsportMatchOffDataWithMatchId(match->matchId, round, s, f);
        });
        const auto teams = OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(reply);
        // A game that was not played gives a good reply without teams, not an error, so the rest
        // of the checks is skipped for it.
        if (round > played) {
            EXPECT_TRUE(teams.empty());
            continue;
        }
        ASSERT_EQ(teams.size(), 2u);
        // Different flags mean that exactly one of the two teams won.
        EXPECT_NE(teams[0]->isWin, teams[1]->isWin);
        EXPECT_EQ(teams[0]->duration, teams[1]->duration);
        ASSERT_EQ(teams[0]->personalData.size(), 5u);
        // The team's total has to agree with its five players: their kills are added up and
        // compared with killAmount.
        std::int64_t kills = 0;
        for (const auto& player : teams[0]->personalData) kills += player->kill;
        EXPECT_EQ(kills, teams[0]->killAmount);
    }
}

TEST_F(LeagueApiTest, AmateurListsPageAndMapPoints) {
    std::size_t listed = 0;
    // There is no end condition here, as the total is not known beforehand. A page with fewer than
    // 20 matches ends the loop. If the total were a multiple of 20, one more and empty page would
    // end it.
    for (std::int64_t offset = 0;; offset += 20) {
        auto page = mapped<OVEsportFoundMatchModelRsp>([&](Success s, Failure f) {
            OVMatchApiClient::queryFoundMatchWithCityId("c-lanzhou", -1, -1, offset, 20, 0, s, f);
        });
        ASSERT_TRUE(page && page->data);
        listed += page->data->foundMatchData.size();
        if (page->data->foundMatchData.size() < 20) break;
        // Stops a fake that ignores the offset and returns full pages for ever: the sixth full
        // page, at offset 100, fails the test.
        ASSERT_LT(offset, 100);
    }
    // More than 20 shows that a second page was really fetched, so the paging itself was put to
    // use.
    EXPECT_GT(listed, 20u);

    // The same query as a map: offset and limit are 0 and the last argument is 1. All the points
    // come in one reply, so their number can be set against the total that was paged.
    auto points = mapped<OVEsportFoundMatchModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryFoundMatchWithCityId("c-lanzhou", -1, -1, 0, 0, 1, s, f); });
    ASSERT_TRUE(points && points->data);
    EXPECT_EQ(points->data->foundMatchData.size(), listed - 1);  // the national match has no place
    // A point without a place could not be put on a map, so each must bring its place as an
    // object.
    for (const auto& match : points->data->foundMatchData) EXPECT_TRUE(match->placeBelong.is_object());

    auto schoolMatches = mapped<OVEsportFoundMatchModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryFoundMatchWithCityId("c-lanzhou", -1, 2, 0, 20, 0, s, f); });
    ASSERT_TRUE(schoolMatches && schoolMatches->data);
    ASSERT_EQ(schoolMatches->data->foundMatchData.size(), 1u);
    // This is the match missing from the map points. It has no place of its own, and its city
    // matches are asked for below by its id.
    const auto national = schoolMatches->data->foundMatchData[0];
    EXPECT_TRUE(national->placeBelong.is_null());

    auto cityMatches = mapped<OVEsportSubMatchModelRsp>([&](Success s, Failure f) {
        OVMatchApiClient::querySubMatchWithFatherGameId(national->id_, "c-lanzhou", 0, 20, s, f);
    });
    ASSERT_TRUE(cityMatches && cityMatches->data);
    ASSERT_EQ(cityMatches->data->foundMatchData.size(), 1u);
    // The city match names the national one as its father, which ties the answer to the id that
    // was asked and not only to the city.
    EXPECT_EQ(cityMatches->data->foundMatchData[0]->fatherGame, national->id_);
}

TEST_F(LeagueApiTest, AmateurDetailAndRounds) {
    auto detail = mapped<OVEsportFoundMatchDetailModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryFoundMatchWithMatchId("am5", s, f); });
    ASSERT_TRUE(detail && detail->data && detail->data->matchDetailModel);
    // Held on its own, since the checks that follow read several of its lists.
    const auto match = detail->data->matchDetailModel;
    EXPECT_EQ(match->state, 3);
    EXPECT_EQ(match->reward.size(), 3u);
    EXPECT_EQ(match->city["name"], "云岚城");
    // The city is kept as plain JSON and not mapped to a class, so its name is read by key.
    EXPECT_EQ(match->unprofessionalMatch.size(), 5u);

    auto rounds = mapped<OVEsportMatchUnpScheduleModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryUnpMatchSchedulesWithMatchId("am5", 0, 20, s, f); });
    ASSERT_TRUE(rounds && rounds->data);
    ASSERT_EQ(rounds->data->unprofessionalSchedules.size(), 3u);
    // The first round has two matches and also two lucky teams, which are listed apart from the
    // matches.
    EXPECT_EQ(rounds->data->unprofessionalSchedules[0]->unprofessionalMatch.size(), 2u);
    EXPECT_EQ(rounds->data->unprofessionalSchedules[0]->luckyTeams.size(), 2u);

    // A match at an earlier stage: its only round already has its lucky teams but no matches yet.
    // The round must still come through, with an empty list of matches.
    auto drawn = mapped<OVEsportMatchUnpScheduleModelRsp>(
        [](Success s, Failure f) { OVMatchApiClient::queryUnpMatchSchedulesWithMatchId("am4", 0, 20, s, f); });
    ASSERT_TRUE(drawn && drawn->data);
    ASSERT_EQ(drawn->data->unprofessionalSchedules.size(), 1u);
    EXPECT_TRUE(drawn->data->unprofessionalSchedules[0]->unprofessionalMatch.empty());
    EXPECT_EQ(drawn->data->unprofessionalSchedules[0]->luckyTeams.size(), 2u);
}

}  // namespace
