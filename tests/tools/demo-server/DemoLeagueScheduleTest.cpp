// The league server's schedule service on the news host against the esports
// fake it mirrors: each round the app asks for holds the fake's matches of
// that stage with the same teams, scores, winner, brackets and days, and the
// groups are the fake's group stage.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "DemoServerTestSupport.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "foundation/WholeNumber.h"
#include "support/servers/EsportsFake.h"

namespace {

using demotest::demoServer;

Value postScheduleJSON(int port, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Post(path, body, "application/json");
    if (!result || result->status != 200) return Value();
    return JsonReader::parse(result->body).value_or(Value());
}

// The day in the players' zone (UTC+8) of a time of the fake: 20261216.
std::int64_t playersDayOf(const Value& seconds) {
    const auto start = str::wholeNumber<std::int64_t>(seconds.is_string() ? seconds.get<std::string>() : "");
    EXPECT_TRUE(start) << seconds.dump();
    const auto time = static_cast<std::time_t>(start.value_or(0) + 8 * 3600);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return (parts.tm_year + 1900) * 10000LL + (parts.tm_mon + 1) * 100LL + parts.tm_mday;
}

std::string teamNameOf(const Value& team) { return team.is_object() ? team["name"].get<std::string>() : ""; }

class DemoLeagueScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        ASSERT_TRUE(fake().start(&whyNot)) << whyNot;
        // Seeded and read on the backend's day, the fake's seasons stand
        // where the backend's do.
        const double day = demotest::demoTestConfig().now;
        ASSERT_TRUE(fake().reseedAt(day));
        ASSERT_TRUE(fake().setClock(day));
    }

    static testsupport::EsportsFake& fake() { return testsupport::EsportsFake::shared(); }

    static Value fakeData(const std::string& query) {
        const Value reply = postScheduleJSON(fake().port(), "/api/graphql", Value{{"query", query}}.dump());
        EXPECT_TRUE(reply.is_object() && reply.value("error", -1) == 0) << reply.dump();
        return reply.is_object() ? reply["data"] : Value();
    }

    static Value newsHost(const std::string& query, const Value& body) {
        const int port = demoServer().ports().at(demo::DemoServer::kNews);
        const Value reply = postScheduleJSON(port, "/8001/query/" + query, body.dump());
        EXPECT_TRUE(reply.is_object() && reply.value("code", -1) == 0) << reply.dump();
        return reply.is_object() ? reply["data"] : Value();
    }

    // The fake's matches of a stage, by start.
    static Value stageMatches(const std::string& league, const std::string& stage) {
        const Value data = fakeData("{ schedules(game: \"" + league +
                                    "\") { id match { leftTeam { name } rightTeam { name } leftTeamScore rightTeamScore "
                                    "winnerTeam { name } group groupRound startTime } } }");
        for (const auto& found : data["schedules"]) {
            if (found["id"] == stage) return found["match"];
        }
        ADD_FAILURE() << "no stage " << stage << " in " << league;
        return Value::array();
    }
};

TEST_F(DemoLeagueScheduleTest, EachRoundHoldsTheFakesMatchesOfItsStage) {
    struct Case {
        std::int64_t league;
        const char* fakeLeague;
        std::int64_t round;
        // The fake's stage the round mirrors; none: the round has no matches.
        std::optional<const char*> stage;
    };
    const Case cases[] = {
        {3, "g1", 8, "s2"},          // the eight-team round, ended
        {3, "g1", 4, "s3"},          // "四强赛": the semi-finals, one live, one to come
        {3, "g1", 2, "s3"},          // "半决赛": the same round
        {3, "g1", 1, "s4"},          // the final, whose teams the semi-finals decide
        {3, "g1", 3, std::nullopt},  // no such round
        {2, "g2", 4, "s5"},          // the autumn cup's double elimination of four
        {2, "g2", 1, "s6"},          // its final
        {2, "g2", 8, std::nullopt},  // four teams: no eight-team round
        {2, "g2", 2, std::nullopt},
        {4, "g3", 1, std::nullopt},  // not begun
        {99, "", 1, std::nullopt},   // no such league
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.league) + " round " + std::to_string(c.round));
        const Value rows = newsHost("queryMatchListInGameRound", Value{{"game_id", c.league}, {"round_id", c.round}});
        ASSERT_TRUE(rows.is_array());
        if (!c.stage) {
            EXPECT_TRUE(rows.empty()) << rows.dump();
            continue;
        }
        const Value matches = stageMatches(c.fakeLeague, *c.stage);
        ASSERT_EQ(rows.size(), matches.size()) << rows.dump();
        bool twoBrackets = false;
        for (const auto& m : matches) twoBrackets = twoBrackets || m["group"].get<std::int64_t>() != 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Value& row = rows[i];
            const Value& m = matches[i];
            SCOPED_TRACE(row.dump());
            EXPECT_EQ(row["game_id"], c.league);
            EXPECT_EQ(row["team1"]["name"], teamNameOf(m["leftTeam"]));
            EXPECT_EQ(row["team2"]["name"], teamNameOf(m["rightTeam"]));
            EXPECT_EQ(row["score1"], m["leftTeamScore"]);
            EXPECT_EQ(row["score2"], m["rightTeamScore"]);
            const std::string winner = teamNameOf(m["winnerTeam"]);
            const std::int64_t winnerId = winner.empty() ? 0
                                          : winner == teamNameOf(m["leftTeam"]) ? row["team1"]["id"].get<std::int64_t>()
                                                                                : row["team2"]["id"].get<std::int64_t>();
            EXPECT_EQ(row["win_team"], winnerId);
            const char* bracket = !twoBrackets ? "" : m["group"].get<std::int64_t>() == 0 ? "胜者组" : "败者组";
            EXPECT_EQ(row["group"], bracket);
            EXPECT_EQ(row["begin_time"], playersDayOf(m["startTime"]));
        }
    }
}

TEST_F(DemoLeagueScheduleTest, TheGroupsAreTheFakesGroupStage) {
    const Value groups = fakeData("{ groups(schedule: \"s1\") { name teams { team { name } score isPromoted } } }")["groups"];
    const Value byName = newsHost("queryGroupsInRound", Value{{"game_id", 3}})["group_list"];
    ASSERT_TRUE(byName.is_object());
    ASSERT_EQ(byName.size(), groups.size());
    for (const auto& group : groups) {
        const std::string name = group["name"].get<std::string>();
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.contains(name));
        const Value& teams = byName[name];
        ASSERT_EQ(teams.size(), group["teams"].size());
        for (std::size_t i = 0; i < teams.size(); ++i) {
            EXPECT_EQ(teams[i]["name"], group["teams"][i]["team"]["name"]);
            EXPECT_EQ(teams[i]["score"], group["teams"][i]["score"]);
            EXPECT_EQ(teams[i]["is_promoted"], group["teams"][i]["isPromoted"]);
        }
    }
    // The autumn cup began with its double elimination: no groups.
    EXPECT_TRUE(newsHost("queryGroupsInRound", Value{{"game_id", 2}})["group_list"].empty());
}

}  // namespace
