// The league server's schedule service on the news host against the esports
// fake it mirrors: each round the app asks for holds the fake's matches of
// that stage with the same teams, scores, winner, brackets and days, the
// groups are the fake's group stage and the leagues' periods the fake's
// days, whatever the hour the backend and the fake start at. The team
// rankings rank the teams that played each of the fake's leagues by the
// matches they won there, and each league's news and videos name its teams.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DemoServerTestSupport.h"
#include "core/JsonReader.h"
#include "core/RunLoop.h"
#include "core/SharedClock.h"
#include "core/Value.h"
#include "demo-server/DemoServer.h"
#include "foundation/WholeNumber.h"
#include "support/fakes/CommunitySessions.h"
#include "support/fakes/FakeCommunityServer.h"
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
std::tm playersDayPartsOf(const Value& seconds) {
    const auto start = str::wholeNumber<std::int64_t>(seconds.is_string() ? seconds.get<std::string>() : "");
    EXPECT_TRUE(start) << seconds.dump();
    const auto time = static_cast<std::time_t>(start.value_or(0) + 8 * 3600);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return parts;
}

std::int64_t playersDayOf(const Value& seconds) {
    const std::tm parts = playersDayPartsOf(seconds);
    return (parts.tm_year + 1900) * 10000LL + (parts.tm_mon + 1) * 100LL + parts.tm_mday;
}

// "11.20-12.10": a period of the fake's league as the league server writes it.
std::string playersPeriodOf(const Value& first, const Value& last) {
    char text[16];
    const std::tm from = playersDayPartsOf(first);
    const std::tm to = playersDayPartsOf(last);
    std::snprintf(text, sizeof text, "%02d.%02d-%02d.%02d", (from.tm_mon + 1) % 100, from.tm_mday % 100,
                  (to.tm_mon + 1) % 100, to.tm_mday % 100);
    return text;
}

std::string teamNameOf(const Value& team) { return team.is_object() ? team["name"].get<std::string>() : ""; }

Value getNewsHostJSON(int port, const std::string& pathAndQuery) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const auto result = client.Get(pathAndQuery);
    if (!result || result->status != 200) return Value();
    return JsonReader::parse(result->body).value_or(Value());
}

// Team name -> points, as a ranking's rows give them under `key`.
std::map<std::string, std::int64_t> rankedPoints(const Value& rows, const char* key) {
    std::map<std::string, std::int64_t> points;
    std::int64_t last = INT64_MAX;
    for (const auto& row : rows) {
        const std::int64_t value = row.value(key, std::int64_t{-1});
        EXPECT_LE(value, last) << "most points first: " << rows.dump();
        last = value;
        EXPECT_TRUE(points.emplace(row.value("name", std::string()), value).second) << "a team twice: " << rows.dump();
    }
    return points;
}

class DemoLeagueScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        ASSERT_TRUE(fake().start(&whyNot)) << whyNot;
        // Seeded and read on the backend's day, on the backend's clock too
        // (the run loop's), the fake's seasons stand where the backend's do.
        const double day = demotest::demoTestConfig().now;
        RunLoop::main().useVirtualClock(day);
        ASSERT_TRUE(fake().reseedAt(day));
        ASSERT_TRUE(fake().setClock(day));
    }

    void TearDown() override { stackFake_ = nullptr; }

    // The shared fake, or the one of a running stack a test started.
    static testsupport::EsportsFake& fake() { return stackFake_ ? *stackFake_ : testsupport::EsportsFake::shared(); }
    static inline testsupport::EsportsFake* stackFake_ = nullptr;

    static Value fakeData(const std::string& query) {
        const Value reply = postScheduleJSON(fake().port(), "/api/graphql", Value{{"query", query}}.dump());
        EXPECT_TRUE(reply.is_object() && reply.value("error", -1) == 0) << reply.dump();
        return reply.is_object() ? reply["data"] : Value();
    }

    static Value newsHostOf(const demo::DemoServer& server, const std::string& query, const Value& body) {
        const int port = server.ports().at(demo::DemoServer::kNews);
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

    // The fake's leagues: id, league-server id, state, news and video
    // channels, name and teams.
    static Value fakeGames() {
        return fakeData("{ games { id RPLGameID state newsChannel videoChannel name attendedTeams { name } } }")["games"];
    }

    // Three points a match won, of every team in an ended match of the fake's league.
    static std::map<std::string, std::int64_t> fakePoints(const std::string& league) {
        std::map<std::string, std::int64_t> points;
        const Value data = fakeData("{ schedules(game: \"" + league +
                                    "\") { match { leftTeam { name } rightTeam { name } winnerTeam { name } state } } }");
        for (const auto& stage : data["schedules"]) {
            for (const auto& m : stage["match"]) {
                if (m["state"] != 2 || !m["winnerTeam"].is_object()) continue;
                for (const char* side : {"leftTeam", "rightTeam"}) points[teamNameOf(m[side])] += 0;
                points[teamNameOf(m["winnerTeam"])] += 3;
            }
        }
        return points;
    }

    static void expectRankingsAreTheFakes(const demo::DemoServer& server);
    static void expectLeagueStatesAreTheFakes(const demo::DemoServer& server);
    static void expectLeagueNewsTellsTheFakesMatches(const demo::DemoServer& server, double now);
    static void expectLeagueNewsNamesItsTeams(const demo::DemoServer& server);
    static void expectRoundsAreTheFakes(const demo::DemoServer& server);
    static void expectGroupsAreTheFakes(const demo::DemoServer& server);
    static void expectPeriodsAreTheFakes(const demo::DemoServer& server);
};

void DemoLeagueScheduleTest::expectRoundsAreTheFakes(const demo::DemoServer& server) {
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
        const Value rows =
            newsHostOf(server, "queryMatchListInGameRound", Value{{"game_id", c.league}, {"round_id", c.round}});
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

void DemoLeagueScheduleTest::expectGroupsAreTheFakes(const demo::DemoServer& server) {
    const Value groups = fakeData("{ groups(schedule: \"s1\") { name teams { team { name } score isPromoted } } }")["groups"];
    const Value byName = newsHostOf(server, "queryGroupsInRound", Value{{"game_id", 3}})["group_list"];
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
    EXPECT_TRUE(newsHostOf(server, "queryGroupsInRound", Value{{"game_id", 2}})["group_list"].empty());
}

void DemoLeagueScheduleTest::expectPeriodsAreTheFakes(const demo::DemoServer& server) {
    const Value games = fakeData("{ games { id regularStartTime regularEndTime playoffsStartTime playoffsEndTime } }")["games"];
    const Value leagues = newsHostOf(server, "queryGameList", Value::object());
    ASSERT_TRUE(leagues.is_array());
    // The league server's ids of the fake's leagues.
    for (const auto& [id, fakeId] : {std::pair{3, "g1"}, std::pair{2, "g2"}, std::pair{4, "g3"}}) {
        SCOPED_TRACE(fakeId);
        Value league;
        for (const auto& found : leagues) {
            if (found["id"] == id) league = found;
        }
        Value game;
        for (const auto& found : games) {
            if (found["id"] == fakeId) game = found;
        }
        ASSERT_TRUE(league.is_object() && game.is_object());
        EXPECT_EQ(league["regular_season_duration"], playersPeriodOf(game["regularStartTime"], game["regularEndTime"]));
        EXPECT_EQ(league["playoffs_duration"], playersPeriodOf(game["playoffsStartTime"], game["playoffsEndTime"]));
    }
    const Value groups = newsHostOf(server, "queryGroupsInRound", Value{{"game_id", 3}});
    EXPECT_EQ(groups["duration"], playersPeriodOf(games[0]["regularStartTime"], games[0]["regularEndTime"]));
}

void DemoLeagueScheduleTest::expectRankingsAreTheFakes(const demo::DemoServer& server) {
    std::map<std::int64_t, std::map<std::string, std::int64_t>> seasons;  // by league-server id
    std::map<std::string, std::int64_t> year;
    std::int64_t inProgress = 0;
    for (const auto& game : fakeGames()) {
        // A league the league server does not hold has no id there.
        const auto id = game.value("RPLGameID", std::int64_t{0});
        if (id <= 0) continue;
        if (game["state"] == 1) inProgress = id;
        seasons[id] = fakePoints(game["id"].get<std::string>());
        std::set<std::string> teams;
        for (const auto& team : game["attendedTeams"]) teams.insert(teamNameOf(team));
        for (const auto& [name, points] : seasons[id]) {
            EXPECT_TRUE(teams.count(name)) << name << " played no match of " << game["id"].dump();
            year[name] += points;
        }
    }
    // Between leagues (or in one not played yet) the ranking without a league is empty.
    ASSERT_GT(seasons[3].size(), 3u);
    // The league asked for; none (the news tab's 赛况) is the one in progress.
    for (const std::int64_t asked : {3, 2, 4, 0, 99}) {
        SCOPED_TRACE(asked);
        const Value rows = newsHostOf(server, "queryClansQuarterRank", Value{{"id", asked}});
        ASSERT_TRUE(rows.is_array());
        const auto season = seasons.find(asked == 0 ? inProgress : asked);
        const auto expected = season == seasons.end() ? decltype(year)() : season->second;
        EXPECT_EQ(rankedPoints(rows, "quarter_score"), expected);
        for (const auto& row : rows) EXPECT_EQ(row["score"], year[row["name"].get<std::string>()]) << row.dump();
    }
    const Value yearly = getNewsHostJSON(server.ports().at(demo::DemoServer::kNews), "/8001/query/queryClansYearRank");
    ASSERT_TRUE(yearly.is_object() && yearly["data"].is_array()) << yearly.dump();
    EXPECT_EQ(rankedPoints(yearly["data"], "score"), year);
}

void DemoLeagueScheduleTest::expectLeagueNewsNamesItsTeams(const demo::DemoServer& server) {
    const Value games = fakeGames();
    std::set<std::string> everyTeam;
    for (const auto& game : games) {
        for (const auto& team : game["attendedTeams"]) everyTeam.insert(teamNameOf(team));
    }
    std::size_t channels = 0;
    for (const auto& game : games) {
        std::set<std::string> teams;
        for (const auto& team : game["attendedTeams"]) teams.insert(teamNameOf(team));
        for (const char* key : {"newsChannel", "videoChannel"}) {
            const std::int64_t channel = game.value(key, std::int64_t{0});
            if (channel <= 0) continue;
            ++channels;
            SCOPED_TRACE(game["id"].get<std::string>() + " " + key);
            const Value page = getNewsHostJSON(server.ports().at(demo::DemoServer::kNews),
                                               "/search.jsp?kdid=" + std::to_string(channel) + "&pn=1&pc=50");
            ASSERT_TRUE(page.is_object() && page["indexdata"].is_array()) << page.dump();
            EXPECT_FALSE(page["indexdata"].empty());
            for (const auto& item : page["indexdata"]) {
                const std::string title = item["newstitle"].get<std::string>();
                EXPECT_NE(title.find(game["name"].get<std::string>()), std::string::npos) << title;
                // Whole names: "霜刃" of another league is not named by "霜刃战队".
                std::set<std::string> found;
                for (const auto& name : everyTeam) {
                    if (title.find(name) != std::string::npos) found.insert(name);
                }
                std::size_t named = 0;
                for (const auto& name : found) {
                    const bool part = std::any_of(found.begin(), found.end(), [&](const std::string& longer) {
                        return longer != name && longer.find(name) != std::string::npos;
                    });
                    if (part) continue;
                    EXPECT_TRUE(teams.count(name)) << title << " names " << name;
                    ++named;
                }
                EXPECT_GT(named, 0u) << title;
            }
        }
    }
    EXPECT_GE(channels, 4u);
}

void DemoLeagueScheduleTest::expectLeagueStatesAreTheFakes(const demo::DemoServer& server) {
    const Value leagues = newsHostOf(server, "queryGameList", Value::object());
    ASSERT_TRUE(leagues.is_array());
    std::size_t compared = 0;
    for (const auto& game : fakeGames()) {
        const auto id = game.value("RPLGameID", std::int64_t{0});
        if (id <= 0) continue;
        SCOPED_TRACE(game["id"].dump());
        for (const auto& league : leagues) {
            if (league["id"] != id) continue;
            EXPECT_EQ(league["state"], game["state"]);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3u);
}

// A league's 赛事新闻 tells each of the fake's knock-out matches that has begun:
// live with its score while it is played, its result once it has ended, and
// each group the fake has closed with the teams it sent through; its 赛事视频
// has each ended match's highlights an hour after its end. Nothing else.
void DemoLeagueScheduleTest::expectLeagueNewsTellsTheFakesMatches(const demo::DemoServer& server, double now) {
    std::size_t told = 0;
    for (const auto& game : fakeGames()) {
        const auto newsChannel = game.value("newsChannel", std::int64_t{0});
        if (newsChannel <= 0) continue;
        const std::string league = game["name"].get<std::string>();
        SCOPED_TRACE(league);
        std::multiset<std::pair<std::string, std::string>> news;
        std::multiset<std::string> videos;
        const Value stages = fakeData("{ schedules(game: \"" + game["id"].get<std::string>() +
                                      "\") { id type match { state description endTime leftTeam { name } rightTeam { name } "
                                      "winnerTeam { name } leftTeamScore rightTeamScore } } }")["schedules"];
        for (const auto& stage : stages) {
            if (stage["type"] == 0) {
                const Value groups = fakeData("{ groups(schedule: \"" + stage["id"].get<std::string>() +
                                              "\") { name teams { team { name } isPromoted } } }")["groups"];
                for (const auto& group : groups) {
                    std::vector<std::string> through;
                    for (const auto& row : group["teams"]) {
                        if (row["isPromoted"] == true) through.push_back(teamNameOf(row["team"]));
                    }
                    if (through.size() != 2) continue;
                    news.emplace(league + group["name"].get<std::string>() + "战罢：" + through[0] + "、" + through[1] +
                                     "携手出线",
                                 "小组赛收官");
                }
                continue;
            }
            for (const auto& m : stage["match"]) {
                const std::string one = teamNameOf(m["leftTeam"]);
                const std::string two = teamNameOf(m["rightTeam"]);
                const std::string score =
                    std::to_string(m["leftTeamScore"].get<std::int64_t>()) + ":" + std::to_string(m["rightTeamScore"].get<std::int64_t>());
                const std::string description = m["description"].get<std::string>();
                if (m["state"] == 1) news.emplace(league + "直播中：" + one + "对阵" + two, description + "，目前比分 " + score);
                if (m["state"] != 2) continue;
                const std::string winner = teamNameOf(m["winnerTeam"]);
                const std::string loser = winner == one ? two : one;
                news.emplace(league + "：" + winner + "战胜" + loser, one + " " + score + " " + two + "，" + winner + "拿下" + description);
                const auto end = str::wholeNumber<std::int64_t>(m["endTime"].get<std::string>()).value_or(0);
                if (static_cast<double>(end + 3600) <= now) videos.insert(league + "集锦：" + winner + "对阵" + loser);
            }
        }
        const int port = server.ports().at(demo::DemoServer::kNews);
        const auto page = [&](std::int64_t channel) {
            const Value reply = getNewsHostJSON(port, "/search.jsp?kdid=" + std::to_string(channel) + "&pn=1&pc=50");
            EXPECT_TRUE(reply.is_object() && reply["indexdata"].is_array()) << reply.dump();
            return reply.is_object() ? reply["indexdata"] : Value::array();
        };
        std::multiset<std::pair<std::string, std::string>> shownNews;
        for (const auto& item : page(newsChannel)) {
            shownNews.emplace(item["newstitle"].get<std::string>(), item["newslead"].get<std::string>());
        }
        std::multiset<std::string> shownVideos;
        for (const auto& item : page(game.value("videoChannel", std::int64_t{0}))) {
            shownVideos.insert(item["newstitle"].get<std::string>());
        }
        EXPECT_EQ(shownNews, news);
        EXPECT_EQ(shownVideos, videos);
        told += news.size();
    }
    EXPECT_GT(told, 0u);
}

TEST_F(DemoLeagueScheduleTest, EachRoundHoldsTheFakesMatchesOfItsStage) { expectRoundsAreTheFakes(demoServer()); }

TEST_F(DemoLeagueScheduleTest, TheRankingsRankEachLeaguesTeamsByTheMatchesTheyWon) {
    expectRankingsAreTheFakes(demoServer());
}

TEST_F(DemoLeagueScheduleTest, ALeaguesNewsAndVideosNameItsTeams) { expectLeagueNewsNamesItsTeams(demoServer()); }

TEST_F(DemoLeagueScheduleTest, TheGroupsAreTheFakesGroupStage) { expectGroupsAreTheFakes(demoServer()); }

// The backend and the fake started together at any hour of a day: a match's
// day, a league's period and the tables read the same on both sides.
TEST_F(DemoLeagueScheduleTest, RoundsGroupsAndPeriodsAgreeWithTheFakeAtEveryHour) {
    constexpr double kHour = 3600;
    const double day = demotest::demoTestConfig().now;  // 00:00 UTC
    for (const double now : {day + 0.5 * kHour, day + 8 * kHour, day + 13 * kHour, day + 16 * kHour - 10,
                             day + 24 * kHour - 60,
                             // 01:23 UTC four days on: a final at 00:00 of its day in UTC+8
                             day + 4 * 24 * kHour + 83 * 60}) {
        SCOPED_TRACE(static_cast<std::int64_t>(now));
        ASSERT_TRUE(fake().reseedAt(now));
        ASSERT_TRUE(fake().setClock(now));
        demo::DemoServer::Config config = demotest::demoTestConfig();
        config.now = now;
        config.clock = [now] { return now; };
        const auto server = std::make_unique<demo::DemoServer>(config);
        expectRoundsAreTheFakes(*server);
        expectGroupsAreTheFakes(*server);
        expectPeriodsAreTheFakes(*server);
        expectRankingsAreTheFakes(*server);
    }
}

// One stack as scripts/run starts it: the backend and the esports fake on one
// shared clock file, each seeded once at its start, then read while the clock
// moves on (+0, +4 h, +1 d, +2 d, +30 d). At each moment the league pages,
// their news, the rankings and the league states agree between the two; the
// bets on matches that have ended are settled on their results, and a
// player's stakes are paid, with the purse and its bill lines in agreement.
TEST_F(DemoLeagueScheduleTest, ARunningStackTellsOneStoryAsItsSharedClockMovesOn) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("demo-stack-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string error;
    const auto clock = SharedClock::open(folder / "device-clock", &error);
    ASSERT_TRUE(clock) << error;
    // Ten minutes past the demo moment: the first semi-final in its second hour.
    const double start = testsupport::EsportsFake::kDemoLeagueClock + 600;
    clock->set(start);
    demo::DemoServer::Config config = demotest::demoTestConfig();
    config.now = start;
    config.clock = [&clock] { return clock->now(); };
    const auto server = std::make_unique<demo::DemoServer>(config);
    testsupport::EsportsFake stack;
    testsupport::EsportsFake::Options options;
    options.communityURL = "http://127.0.0.1:" + std::to_string(server->ports().at(demo::DemoServer::kCommunity)) +
                           testsupport::FakeCommunityServer::kSessionCheckPath;
    options.clockFile = (folder / "device-clock").string();
    options.tokenLifetime = 86400;
    ASSERT_TRUE(stack.start(&error, options)) << error;
    stackFake_ = &stack;

    // The tour's esports player signs in through the backend's session, as the app does.
    constexpr std::int64_t kPlayer = 10006;
    const auto signIn = [&] {
        const Value data = fakeData("mutation { userLogin(sid: \"" + server->sessions().open(kPlayer) +
                                    "\", latitude: 0, longitude: 0) { status token } }");
        return data["userLogin"].value("token", std::string());
    };
    const auto purseOf = [&](const std::string& token) {
        const Value user = fakeData("{ user(token: \"" + token + "\") { soulGold account } }")["user"];
        return std::pair{user.value("soulGold", std::int64_t{-1}), user.value("account", std::int64_t{-1})};
    };
    const auto oddsOf = [&](const std::string& bet, int option) {
        return fakeData("{ bet(id: \"" + bet + "\") { betOptions { odds } } }")["bet"]["betOptions"][option]["odds"]
            .get<double>();
    };
    const auto stake = [&](const std::string& token, const std::string& bet, int option, int money, int cost) {
        char odds[32];
        std::snprintf(odds, sizeof odds, "%.2f", oddsOf(bet, option));
        const Value reply = fakeData("mutation { user: betOrder(token: \"" + token + "\", money: " + std::to_string(money) +
                                     ", betId: \"" + bet + "\", betOptionId: \"opt-" + bet.substr(4) + "-" +
                                     std::to_string(option + 1) + "\", odds: " + odds + ", cost: " + std::to_string(cost) +
                                     ", X: 0, Y: 0) { status msg } }");
        EXPECT_EQ(reply["user"]["status"], 0) << reply.dump();
    };
    std::string token = signIn();
    ASSERT_FALSE(token.empty());
    const auto opening = purseOf(token);
    // The first visit's reward, 100 soul coins on the featured bet (the
    // second semi-final) and 50 coupons on the guess home's first match.
    fakeData("mutation { attendActivity(type: 1, token: \"" + token + "\") { status } }");
    stake(token, "bet-1001", 0, 100, 1);
    stake(token, "bet-2001", 1, 50, 0);

    constexpr double kHour = 3600;
    constexpr double kDay = 24 * kHour;
    struct Moment {
        const char* name;
        double later;
        std::int64_t winterState;   // the winter league (3) on the league list
        std::int64_t collegeState;  // the college league (4)
        std::int64_t firstSemiState;
        bool finalNamed;
    };
    const Moment moments[] = {
        {"+0", 0, 1, 0, 1, false},       {"+4 h", 4 * kHour, 1, 0, 2, false}, {"+1 d", kDay, 1, 0, 2, false},
        {"+2 d", 2 * kDay, 1, 0, 2, true}, {"+30 d", 30 * kDay, 2, 1, 2, true},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        const double now = start + moment.later;
        clock->set(now);
        expectRoundsAreTheFakes(*server);
        expectGroupsAreTheFakes(*server);
        expectPeriodsAreTheFakes(*server);
        expectRankingsAreTheFakes(*server);
        expectLeagueStatesAreTheFakes(*server);
        expectLeagueNewsTellsTheFakesMatches(*server, now);

        // What the moment is, on the backend's own pages.
        std::map<std::int64_t, std::int64_t> states;
        for (const auto& league : newsHostOf(*server, "queryGameList", Value::object())) {
            states[league["id"].get<std::int64_t>()] = league["state"].get<std::int64_t>();
        }
        EXPECT_EQ(states[3], moment.winterState);
        EXPECT_EQ(states[4], moment.collegeState);
        const Value semis = newsHostOf(*server, "queryMatchListInGameRound", Value{{"game_id", 3}, {"round_id", 2}});
        ASSERT_EQ(semis.size(), 2u);
        EXPECT_EQ(semis[0]["win_team"] != 0, moment.firstSemiState == 2) << semis[0].dump();
        const Value final = newsHostOf(*server, "queryMatchListInGameRound", Value{{"game_id", 3}, {"round_id", 1}});
        ASSERT_EQ(final.size(), 1u);
        EXPECT_EQ(final[0]["team1"]["name"] != "" && final[0]["team2"]["name"] != "", moment.finalNamed) << final.dump();

        // A bet is decided once its match has ended, on its result.
        const Value bets = fakeData("{ bets { id status match { id state winnerTeam { id } } betOptions { isCorrect team { id } } } }")["bets"];
        for (const auto& bet : bets) {
            if (!bet["match"].is_object()) continue;
            SCOPED_TRACE(bet["id"].get<std::string>());
            const bool ended = bet["match"]["state"] == 2;
            EXPECT_EQ(bet["status"] == 3 || bet["status"] == 4, ended) << bet.dump();
            if (bet["status"] != 3) continue;
            for (const auto& option : bet["betOptions"]) {
                if (option["isCorrect"] == true) {
                    EXPECT_EQ(option["team"]["id"], bet["match"]["winnerTeam"]["id"]) << bet.dump();
                }
            }
        }

        // The player's purse: the opening, the reward, the stakes and what
        // the settled ones paid; every change with its line in the bill.
        token = signIn();
        ASSERT_FALSE(token.empty());
        std::int64_t soulGold = opening.first + 100 - 100;
        std::int64_t account = opening.second - 50;
        const Value history = fakeData("{ historyOfBet(token: \"" + token +
                                       "\") { bet { id status betOptions { id isCorrect } } orderList { money cost odds betOption { id } } } }")["historyOfBet"];
        for (const auto& entry : history) {
            const std::string bet = entry["bet"]["id"].get<std::string>();
            if ((bet != "bet-1001" && bet != "bet-2001") || entry["bet"]["status"] != 3) continue;
            for (const auto& order : entry["orderList"]) {
                bool won = false;
                for (const auto& option : entry["bet"]["betOptions"]) {
                    won = won || (option["id"] == order["betOption"]["id"] && option["isCorrect"] == true);
                }
                if (!won) continue;
                const auto hundredths = static_cast<std::int64_t>(std::llround(order["odds"].get<double>() * 100));
                (order["cost"] == 1 ? soulGold : account) += hundredths * order["money"].get<std::int64_t>() / 100;
            }
        }
        const auto purse = purseOf(token);
        EXPECT_EQ(purse, std::pair(soulGold, account));
        const Value lines = fakeData("{ cashs(token: \"" + token +
                                     "\", offset: 0, limit: 100) { soulGoldDiff accountDiff soulGoldLeft accountLeft } }")["cashs"];
        EXPECT_TRUE(lines.is_array() && !lines.empty()) << lines.dump();
        if (!lines.is_array() || lines.empty()) continue;
        EXPECT_EQ(std::pair(lines[0]["soulGoldLeft"].get<std::int64_t>(), lines[0]["accountLeft"].get<std::int64_t>()), purse);
        std::int64_t soulGoldMoved = 0;
        std::int64_t accountMoved = 0;
        for (const auto& line : lines) {
            soulGoldMoved += line["soulGoldDiff"].get<std::int64_t>();
            accountMoved += line["accountDiff"].get<std::int64_t>();
        }
        EXPECT_EQ(std::pair(opening.first + soulGoldMoved, opening.second + accountMoved), purse) << lines.dump();
    }
    // By the last moment the stake on the second semi-final and the one on
    // the guess home's match have been decided.
    const Value decided = fakeData("{ a: bet(id: \"bet-1001\") { status } b: bet(id: \"bet-2001\") { status } }");
    EXPECT_EQ(decided["a"]["status"], 3);
    EXPECT_EQ(decided["b"]["status"], 3);
    stackFake_ = nullptr;
    stack.stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
