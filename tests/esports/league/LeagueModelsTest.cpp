// The league, stage, group and match models: their key tables with the null
// rules of each field, and the texts of their queries.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportGameModelDataRsp.h"
#include "esports/model/OVEsportGameModelRsp.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportGroupModelDataRsp.h"
#include "esports/model/OVEsportGroupModelRsp.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "esports/model/OVEsportMatchModelRsp.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportScheduModelDataRsp.h"
#include "esports/model/OVEsportScheduModelRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

namespace {

// Turns a test literal into a Value. Text that does not parse is recorded as a non-fatal failure
// that prints the literal, and value_or then yields a default Value instead of reading an empty
// optional, so the test carries on to the mapping step.
Value leagueJson(const std::string& text) {
    auto parsed = JsonReader::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Value());
}

// M appears only in the return type, so each call has to name it. The EXPECT_TRUE here does not
// stop the caller and a null Ref can be returned, which is why the tests assert on the result
// before they read a field through it.
template <class M>
Ref<M> mapLeague(const std::string& text) {
    Ref<NSError> error;
    auto model = ModelMapper::modelOfClass<M>(leagueJson(text), &error);
    EXPECT_TRUE(model) << text;
    return model;
}

// Null and absent are two different inputs for this field: an explicit null becomes -1, while a
// missing key leaves 0. Code that reads state cannot treat the two as one case.
TEST(LeagueModelMapping, LeagueStateNullReadsMinusOneAbsentReadsZero) {
    struct Row {
        const char* json;
        std::int32_t state;
    };
    // The last row shows that a number sent as text is converted too: "1" reads as 1.
    for (const Row& row : {Row{R"({"state": null})", -1}, Row{R"({})", 0}, Row{R"({"state": 2})", 2},
                           Row{R"({"state": "1"})", 1}}) {
        auto league = mapLeague<OVEsportGameModel>(row.json);
        ASSERT_TRUE(league);
        EXPECT_EQ(league->state, row.state) << row.json;
    }
}

// Several keys land in fields of another name: id in game_id, description in desc, RPLGameID in
// rplGameId and AgainstPlanURL in againstPlanUrl. A change to the key table has to keep these
// pairs.
TEST(LeagueModelMapping, LeagueFieldsAndNullNumbers) {
    auto league = mapLeague<OVEsportGameModel>(R"({
        "id": "g1", "name": "星穹职业联赛", "description": "巅峰对决", "logo": "l.png", "banner": "b.png",
        "regularStartTime": "1796083200", "regularEndTime": "1797811200", "playoffsStartTime": "1797897600",
        "playoffsEndTime": "1798675200", "startTime": 1796083200, "endTime": "1798675200",
        "newsChannel": null, "videoChannel": 12, "ruleURL": "https://r", "RPLGameID": null,
        "professionalLeague": 1, "type": null, "AgainstPlanURL": "plan.png", "totalComment": null,
        "nowSchedule": {"id": "s3", "name": "半决赛", "type": 1, "game": {"id": "g1"}},
        "attendedTeams": [{"id": "pt1", "name": "霜刃战队"}, null, {"id": "pt2", "name": "赤焰龙骑"}]})");
    ASSERT_TRUE(league);
    EXPECT_EQ(league->game_id, "g1");
    EXPECT_EQ(league->desc, "巅峰对决");
    EXPECT_EQ(league->regularStartTime, "1796083200");
    EXPECT_EQ(league->startTime, "1796083200");  // a number still reads as its decimal text
    // Null reads 0 for this number and for rplGameId, type and totalComment below, unlike state,
    // where null reads -1.
    EXPECT_EQ(league->newsChannel, 0);
    EXPECT_EQ(league->videoChannel, 12);
    EXPECT_EQ(league->rplGameId, 0);
    EXPECT_EQ(league->professionalLeague, 1);
    EXPECT_EQ(league->type, 0);
    EXPECT_EQ(league->againstPlanUrl, "plan.png");
    EXPECT_EQ(league->totalComment, 0);
    // A league holds a stage and that stage holds a league again, so both references are asserted
    // before they are followed. The inner league carries just an id here.
    ASSERT_TRUE(league->nowSchedule);
    EXPECT_EQ(league->nowSchedule->scheduId, "s3");
    ASSERT_TRUE(league->nowSchedule->game);
    EXPECT_EQ(league->nowSchedule->game->game_id, "g1");
    EXPECT_EQ(league->attendedTeams.size(), 2u);  // the null entry is dropped
}

TEST(LeagueModelMapping, GroupTeamNullScoreAndPromotion) {
    auto group = mapLeague<OVEsportGroupModel>(R"({
        "id": "gr1", "name": "A组", "schedule": {"id": "s1", "name": "小组赛"}, "result": [1, "x", null],
        "teams": [{"team": {"id": "pt1", "name": "霜刃战队"}, "score": null, "isPromoted": null},
                  {"team": null, "score": 6, "isPromoted": true}]})");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->groupId, "gr1");
    ASSERT_TRUE(group->schedule);
    EXPECT_EQ(group->schedule->name, "小组赛");
    // An entry whose team is null still counts, because the entry itself is an object. It stays at
    // index 1 with an empty team reference and its own score of 6, so a reader of teams must check
    // team before using it.
    ASSERT_EQ(group->teams.size(), 2u);
    EXPECT_TRUE(group->teams[0]->team);
    EXPECT_EQ(group->teams[0]->score, 0);
    EXPECT_FALSE(group->teams[0]->isPromoted);
    EXPECT_FALSE(group->teams[1]->team);
    EXPECT_EQ(group->teams[1]->score, 6);
    EXPECT_TRUE(group->teams[1]->isPromoted);
    EXPECT_EQ(group->result.size(), 2u);  // the null element is dropped, the rest kept as received
}

// Covers a match whose numbers, flag and winner are partly null: numbers fall to 0, the flag to
// false, and a null object leaves an empty reference.
TEST(LeagueModelMapping, MatchNullNumbersAndBracketSide) {
    auto match = mapLeague<OVEsportMatchModel>(R"({
        "id": "lm3", "BORound": null, "group": 1, "groupRound": 0, "leftTeamScore": null, "rightTeamScore": 2,
        "winnerPromot": null, "state": null, "syncKelData": true, "description": "BO3",
        "leftTeam": {"id": "pt1"}, "rightTeam": {"id": "pt2"}, "winnerTeam": null,
        "game": {"id": "g1"}, "schedule": {"id": "s1", "name": "小组赛"}, "startTime": "1796151600",
        "videoURL": "v", "liveURL": "l", "toLatestBetUrl": "t"})");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->matchId, "lm3");
    EXPECT_EQ(match->BORound, 0);
    EXPECT_EQ(match->group, 1);  // the losers' bracket ...
    EXPECT_EQ(match->groupRound, 0);  // ... its first round
    EXPECT_EQ(match->leftTeamScore, 0);
    EXPECT_EQ(match->rightTeamScore, 2);
    EXPECT_FALSE(match->winnerPromot);
    EXPECT_EQ(match->state, 0);
    EXPECT_TRUE(match->syncKelData);
    EXPECT_EQ(match->desc, "BO3");
    EXPECT_TRUE(match->leftTeam);
    EXPECT_TRUE(match->rightTeam);
    EXPECT_FALSE(match->winnerTeam);
    ASSERT_TRUE(match->schedule);
    EXPECT_EQ(match->schedule->scheduId, "s1");
    ASSERT_TRUE(match->game);
    EXPECT_EQ(match->game->game_id, "g1");
    EXPECT_EQ(match->toLatestBetUrl, "t");
    // The JSON has no key for this field, so the check pins its default.
    EXPECT_FALSE(match->isHide);
}

// Replies nest as envelope, data, then list, and each level can be empty by itself. The cases
// below remove one level at a time.
TEST(LeagueModelMapping, ReplyEnvelopes) {
    auto games = mapLeague<OVEsportGameModelRsp>(R"({"error": 0, "data": {"games": [{"id": "g1"}, {"id": "g2"}]}})");
    ASSERT_TRUE(games && games->data);
    EXPECT_EQ(games->esport_error, 0);
    ASSERT_EQ(games->data->games.size(), 2u);
    EXPECT_EQ(games->data->games[1]->game_id, "g2");

    // With data null the envelope still maps, but its data reference is empty; the missing error
    // key reads 0. An error of 0 is therefore no proof that data can be followed.
    auto empty = mapLeague<OVEsportScheduModelRsp>(R"({"data": null})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->esport_error, 0);
    EXPECT_FALSE(empty->data);

    // A non-zero error does not make the mapping fail: the model is returned and carries the code
    // 3 for the caller to test.
    auto failed = mapLeague<OVEsportGroupModelRsp>(R"({"error": 3, "data": {"groups": [{"id": "gr1"}]}})");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->esport_error, 3);

    auto stage = mapLeague<OVEsportScheduModelRsp>(
        R"({"data": {"schedules": [{"id": "s1", "type": null, "match": [{"id": "lm1"}, {"id": "lm2"}]}]}})");
    ASSERT_TRUE(stage && stage->data);
    ASSERT_EQ(stage->data->schedules.size(), 1u);
    EXPECT_EQ(stage->data->schedules[0]->type, 0);
    EXPECT_EQ(stage->data->schedules[0]->match.size(), 2u);

    // One level further down, a null list becomes an empty list inside a data object that does
    // exist.
    auto matches = mapLeague<OVEsportMatchModelRsp>(R"({"data": {"matches": null}})");
    ASSERT_TRUE(matches && matches->data);
    EXPECT_TRUE(matches->data->matches.empty());
}

TEST(LeagueQueryTexts, LeagueList) {
    EXPECT_EQ(OVEsportGameModel::getJsonParam(), std::string("{games ") + OVEsportGameModel::kLeagueSelection + "}");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The tests below use the same idiom where the tail of a text does not matter.
    EXPECT_EQ(std::string(OVEsportGameModel::kLeagueSelection).rfind("{id, nowSchedule{id,name,type,", 0), 0u);
}

TEST(LeagueQueryTexts, OneLeagueAndOneMatch) {
    // The id argument is written together with its trailing comma, so the whole fragment can
    // vanish when the id is empty.
    EXPECT_EQ(OVEsportGameModel::getProfessionalDetailJsonParamWithGameId("g1"),
              std::string("{game(id:\"g1\",)") + OVEsportGameModel::kLeagueSelection + "}");
    EXPECT_EQ(OVEsportMatchModel::getGuessDetailJsonParamWForMatch("lm1"),
              std::string("{match(id:\"lm1\",)") + OVEsportMatchModel::kGuessMatchSelection + "}");
    // An empty id leaves the parentheses empty (the operation then sends nothing).
    EXPECT_EQ(OVEsportGameModel::getProfessionalDetailJsonParamWithGameId(""),
              std::string("{game()") + OVEsportGameModel::kLeagueSelection + "}");
    EXPECT_EQ(OVEsportMatchModel::getGuessDetailJsonParamWForMatch("").rfind("{match(){id,", 0), 0u);
}

TEST(LeagueQueryTexts, StageGroupAndMatchTexts) {
    // The stage query embeds the same bracket selection that the match query below uses, so a
    // change to that constant alters both texts.
    EXPECT_EQ(OVEsportScheduModel::getJsonParam("g1"),
              std::string("{schedules(game:\"g1\") {id,name,type,startTime,endTime,game{id},match") +
                  OVEsportMatchModel::kBracketMatchSelection + "}}");
    // Spelled out in full, since no shared constant is involved. The three closing braces end
    // teams, groups and the query.
    EXPECT_EQ(OVEsportGroupModel::getJsonParam("s1"),
              "{groups(schedule:\"s1\") {id,name,schedule{id,name},teams{team{id,name,uid,logo,winRate,avgKill},"
              "score,isPromoted}}}");
    EXPECT_EQ(OVEsportMatchModel::getJsonParam("s2"),
              std::string("{matches(schedule:\"s2\") ") + OVEsportMatchModel::kBracketMatchSelection + "}");
}

TEST(LeagueQueryTexts, OptionalFragmentsOfTheMatchLists) {
    struct Row {
        std::string text;
        std::string start;
    };
    // Each optional fragment brings its own comma, and the spaces between fragments stay when one
    // is left out: with neither team nor uid, two spaces precede limit. A uid of 0 counts as not
    // given. The offset is passed before the limit but written after it, so (20, 10) gives
    // limit:10,offset:20.
    const Row rows[] = {
        {OVEsportMatchModel::getGuessJsonParamWForGame("g1", 20, 10), "{matches(game:\"g1\", limit:10,offset:20){"},
        {OVEsportMatchModel::getGuessJsonParamWForGame("", 0, 10), "{matches( limit:10,offset:0){"},
        {OVEsportMatchModel::getMatchJsonParamWithTeamId("", 0, 0, 20), "{matches(  limit:20,offset:0){"},
        {OVEsportMatchModel::getMatchJsonParamWithTeamId("pt1", 0, 5, 20),
         "{matches(team:\"pt1\",  limit:20,offset:5){"},
        {OVEsportMatchModel::getMatchJsonParamWithTeamId("", 42, 0, 20), "{matches( uid:42, limit:20,offset:0){"},
        {OVEsportMatchModel::getMatchJsonParamWithTeamId("pt1", 42, 0, 20),
         "{matches(team:\"pt1\", uid:42, limit:20,offset:0){"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text.rfind(row.start, 0), 0u) << row.text;
    // The two match lists select different fields: the guess list must not ask for toLatestBetUrl,
    // while the team list asks for it between videoURL and liveURL.
    EXPECT_EQ(OVEsportMatchModel::getGuessJsonParamWForGame("g1", 0, 10).find("toLatestBetUrl"), std::string::npos);
    const std::string recent = OVEsportMatchModel::getMatchJsonParamWithTeamId("pt1", 42, 0, 20);
    EXPECT_NE(recent.find("videoURL,toLatestBetUrl,liveURL"), std::string::npos);
}

TEST(LeagueQueryTexts, IdsWithQuotesStayInsideTheirLiteral) {
    // The id is s"){x}. Its quote must come out with a backslash before it; otherwise the literal
    // would end after s and the characters ){x} would be read as query syntax.
    const std::string text = OVEsportGroupModel::getJsonParam("s\"){x}");
    EXPECT_EQ(text.rfind("{groups(schedule:\"s\\\"){x}\") {", 0), 0u) << text;
}

}  // namespace
