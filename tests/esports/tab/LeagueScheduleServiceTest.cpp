// The league server's schedule service: the three queries as sent (POST,
// path, form fields) and their replies mapped, including the group dictionary
// and the state a league-server match is read in.
#include <gtest/gtest.h>

#include "EsportsTabTestSupport.h"
#include "core/JsonReader.h"
#include "network/mapping/ModelMapper.h"
#include "gamedata/OVPersonalGameApiClient.h"
#include "gamedata/OVRplMatchGroupInGameRoundModelRsp.h"
#include "gamedata/OVRplMatchGroupInRoundModelRsp.h"
#include "gamedata/OVRplMatchListModelRsp.h"
#include "support/TestEnvironment.h"

namespace esportstab {
namespace {

using State = OVRplMatchGroupInGameRoundModel::State;

// The scores are read first: at 0:0 a match has not started, even with winner 5 set. Once either
// side has scored, a winner of 0 means it is in progress and any other winner in the table means
// it has ended.
TEST(LeagueScheduleModels, ARoundMatchIsReadByItsScoresAndWinner) {
    struct Case {
        std::int64_t score1, score2, winner;
        State state;
    };
    for (const auto& c : std::vector<Case>{{0, 0, 0, State::NotStarted}, {0, 0, 5, State::NotStarted},
                                           {1, 0, 0, State::InProgress}, {2, 1, 5, State::Ended},
                                           {0, 2, 6, State::Ended}}) {
        OVRplMatchGroupInGameRoundModel match;
        match.score1 = c.score1;
        match.score2 = c.score2;
        match.win_team = c.winner;
        EXPECT_EQ(match.state(), c.state) << c.score1 << ":" << c.score2 << " winner " << c.winner;
    }
}

// Groups come out in the order of the reply, with B ahead of C, and are not sorted. The A group is
// dropped because its value is a string instead of a list. Inside C, the null and the empty array
// are dropped and one team remains.
TEST(LeagueScheduleModels, GroupsKeepTheirOrderAndDropWhatDoesNotMap) {
    const auto json = JsonReader::parse(R"({"code":0,"data":{"group_list":{
        "B组":[{"id":1,"name":"甲","logo":"l","score":9,"is_promoted":true},{"id":"2","name":"乙","score":null}],
        "A组":"none",
        "C组":[null,[],{"id":3,"name":"丙","is_promoted":false}]},"duration":"12.01-12.21"}})");
    ASSERT_TRUE(json);
    auto rsp = ModelMapper::modelOfClass<OVRplMatchGroupInRoundModelRsp>(*json);
    ASSERT_TRUE(rsp);
    const auto groups = rsp->groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, "B组");
    ASSERT_EQ(groups[0].second.size(), 2u);
    EXPECT_TRUE(groups[0].second[0]->is_promoted);
    // The id arrives as the string "2" and is read as a number, and the null score beside it
    // becomes 0.
    EXPECT_EQ(groups[0].second[1]->id, 2);
    EXPECT_EQ(groups[0].second[1]->score, 0);
    EXPECT_EQ(groups[1].first, "C组");
    ASSERT_EQ(groups[1].second.size(), 1u);
    EXPECT_EQ(rsp->duration(), "12.01-12.21");
}

// Null and an object full of nulls differ: team1 is null and stays unset, while team2 is an object
// whose null id reads as 0. Null scores read as 0 too, so the match counts as not started.
TEST(LeagueScheduleModels, NullsReadAsNothing) {
    const auto json = JsonReader::parse(R"({"code":null,"data":[{"game_id":null,"team1":null,"team2":{"id":null},
        "score1":null,"score2":null,"win_team":null,"begin_time":null,"bet_url":null},{"game_id":"x"}]})");
    ASSERT_TRUE(json);
    auto rsp = ModelMapper::modelOfClass<OVRplMatchGroupInGameRoundModelRsp>(*json);
    ASSERT_TRUE(rsp);
    ASSERT_FALSE(rsp->data.empty());
    EXPECT_FALSE(rsp->data[0]->team1);
    ASSERT_TRUE(rsp->data[0]->team2);
    EXPECT_EQ(rsp->data[0]->team2->id, 0);
    EXPECT_EQ(rsp->data[0]->state(), State::NotStarted);
}

class LeagueScheduleQueries : public EsportsTabTest {};

TEST_F(LeagueScheduleQueries, TheThreeQueriesPostTheirFieldsAndMapTheirReplies) {
    auto& host = FakeLeagueNewsHost::shared();
    // Programmed after SetUp, which leaves the three paths answering 404, and before any query is
    // sent.
    host.setLeagueReply("queryGameList", 200,
                        R"({"code":0,"data":[{"id":3,"name":"联赛","desc":"d","logo":"","state":1,)"
                        R"("regular_season_duration":"r","playoffs_duration":"p"}]})");
    host.setLeagueReply("queryGroupsInRound", 200, R"({"code":0,"data":{"group_list":{},"duration":""}})");
    // The second piece needs its own raw-string delimiter: the round text ends in a closing
    // bracket followed by a quote, which would end a plain raw string early.
    host.setLeagueReply("queryMatchListInGameRound", 200,
                        R"({"code":0,"data":[{"game_id":3,"team1":{"id":1,"name":"甲","logo":""},)"
                        R"json("team2":{"id":0,"name":"待定","logo":""},"score1":0,"score2":0,"round":"(第1轮)"}]})json");
    // The callbacks fill these through references, so the requests have to finish while the
    // variables are still in scope; settle below sees to that before anything is read.
    Ref<NSObject> list, groups, matches;
    OVPersonalGameApiClient::queryGameListSuccess([&](const auto&, const Ref<NSObject>& r) { list = r; }, nullptr);
    OVPersonalGameApiClient::queryGroupsInRoundWithGameId(3, [&](const auto&, const Ref<NSObject>& r) { groups = r; },
                                                          nullptr);
    OVPersonalGameApiClient::queryMatchListInGameRoundWithGameId(
        3, 2, [&](const auto&, const Ref<NSObject>& r) { matches = r; }, nullptr);
    testenv::settle();
    auto leagues = as<OVRplMatchListModelRsp>(list);
    ASSERT_TRUE(leagues);
    ASSERT_EQ(leagues->data.size(), 1u);
    EXPECT_EQ(leagues->data[0]->regular_season_duration, "r");
    // An empty group dictionary still maps to a response object and is not treated as a failure.
    EXPECT_TRUE(as<OVRplMatchGroupInRoundModelRsp>(groups));
    auto round = as<OVRplMatchGroupInGameRoundModelRsp>(matches);
    ASSERT_TRUE(round);
    ASSERT_EQ(round->data.size(), 1u);
    EXPECT_EQ(round->data[0]->team2->name, "待定");

    std::map<std::string, std::string> bodies;
    // Keyed by path, so the order in which the queries arrived does not matter and a later body
    // replaces an earlier one. Requests with other methods, such as news searches, are skipped.
    for (const auto& request : host.server().requests()) {
        if (request.method == "POST") bodies[request.path] = request.body;
    }
    // The fields travel as a JSON object, and a query without fields still sends an empty one. The
    // texts are compared exactly, so key order and spacing count.
    EXPECT_EQ(bodies["/8001/query/queryGameList"], "{}");
    EXPECT_EQ(bodies["/8001/query/queryGroupsInRound"], R"({"game_id":3})");
    EXPECT_EQ(bodies["/8001/query/queryMatchListInGameRound"], R"({"game_id":3,"round_id":2})");
}

}  // namespace
}  // namespace esportstab
