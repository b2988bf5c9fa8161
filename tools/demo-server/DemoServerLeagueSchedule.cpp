// The league server's schedule service on the news host: the leagues the
// esports fake seeds (tools/esports-fake/content/league.js), by the
// league-server ids they carry (RPLGameID), with the groups of the
// professional league's group stage and the matches of its rounds, on the
// fake's dates (DemoSeason). Bodies come as JSON ({"game_id": 3,
// "round_id": 1}) or as forms.
#include <array>
#include <string>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoSeason.h"
#include "demo-server/DemoServer.h"
#include "foundation/NSURL.h"
#include "foundation/WholeNumber.h"
#include "support/servers/HttpTestServer.h"

namespace demo {

namespace {

struct DemoRplLeague {
    std::int64_t id;
    const char* esportsId;
    const char* name;
    const char* desc;
    std::int64_t state;
    // First and last days of the regular season and the playoffs, from the
    // professional leagues' season start.
    std::array<int, 4> days;
};

// The same three leagues as the esports fake, in its order.
const std::array<DemoRplLeague, 3> kDemoRplLeagues{{
    {3, "g1", "星穹职业联赛·冬季赛", "七大服务器顶尖战队的年度巅峰对决。", 1, {0, 20, 21, 30}},
    {2, "g2", "王座杯·秋季邀请赛", "双败淘汰，强者不止一次机会。", 2, {-60, -45, -44, -40}},
    {4, "g3", "云栖高校联赛", "高校战队报名中，赛程公布前请先阅读规则。", 0, {40, 60, 61, 65}},
}};

// "11.20-12.10": a period of a league from its `first` and `last` days.
std::string leaguePeriod(const DemoSeason& season, int first, int last) {
    return season.monthDay(DemoSeason::kLeagueSeason + first * DemoSeason::kDay) + "-" +
           season.monthDay(DemoSeason::kLeagueSeason + last * DemoSeason::kDay);
}

// The fake's first twelve teams ("pt1" … "pt12").
const std::array<const char*, 12> kDemoRplTeams{
    "霜刃战队", "赤焰龙骑", "星陨之刃", "青岚电竞", "夜枭俱乐部", "雷鸣之翼",
    "苍穹游侠", "曜石军团", "白鹭战队", "玄武重甲", "流光幻影", "北辰星",
};

testsupport::CannedReply leagueScheduleJsonReply(const Value& body) {
    return testsupport::CannedReply{200, "application/json; charset=utf-8", body.dump(), false, {}};
}

std::int64_t leagueScheduleFormNumber(const std::string& body, const std::string& name) {
    // The app sends JSON; a form body is read too.
    if (const auto json = JsonReader::parse(body); json && json->is_object()) {
        const auto it = json->find(name);
        return it != json->end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    }
    const auto url = NSURL::URLWithString("http://form.invalid/?" + body);
    if (!url) return 0;
    for (const auto& item : url->queryItems()) {
        if (item.name != name) continue;
        return str::wholeNumber<std::int64_t>(item.value).value_or(0);
    }
    return 0;
}

// The day of a round's match from the season start: the eight-team round
// over two days, the semi-finals a day apart, the final.
double roundDay(std::int64_t round, std::size_t match) {
    const auto m = static_cast<double>(match);
    return round == 1 ? 21 + static_cast<double>(match >> 1) : round == 2 ? 26 + m : 30;
}

const DemoRplLeague* demoRplLeagueOf(std::int64_t id) {
    for (const auto& league : kDemoRplLeagues) {
        if (league.id == id) return &league;
    }
    return nullptr;
}

}  // namespace

void DemoServer::routeLeagueSchedule() {
    news_->handle("POST", "/8001/query/queryGameList",
                  [this](const testsupport::RecordedRequest&) { return leagueListReply(); });
    news_->handle("POST", "/8001/query/queryGroupsInRound",
                  [this](const testsupport::RecordedRequest& request) { return leagueGroupsReply(request.body); });
    news_->handle("POST", "/8001/query/queryMatchListInGameRound", [this](const testsupport::RecordedRequest& request) {
        return leagueRoundMatchesReply(request.body);
    });
}

testsupport::CannedReply DemoServer::leagueListReply() const {
    const DemoSeason season(config_.now);
    Value leagues = Value::array();
    for (const auto& league : kDemoRplLeagues) {
        leagues.push_back(Value{{"id", league.id},
                                {"name", league.name},
                                {"desc", league.desc},
                                {"logo", imageURL(std::string("/esports/league/") + league.esportsId + "-logo.png")},
                                {"state", league.state},
                                {"regular_season_duration", leaguePeriod(season, league.days[0], league.days[1])},
                                {"playoffs_duration", leaguePeriod(season, league.days[2], league.days[3])}});
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", leagues}});
}

namespace {
Value demoRplTeamJSON(const DemoServer& server, std::size_t index) {
    return Value{{"id", static_cast<std::int64_t>(index + 1)},
                 {"name", kDemoRplTeams[index % kDemoRplTeams.size()]},
                 {"logo", server.imageURL("/esports/team/pt" + std::to_string(index % kDemoRplTeams.size() + 1) + ".png")}};
}
}  // namespace

testsupport::CannedReply DemoServer::leagueGroupsReply(const std::string& body) const {
    const auto* league = demoRplLeagueOf(leagueScheduleFormNumber(body, "game_id"));
    Value groupList = Value::object();
    if (league && league->state != 0) {
        const char* names[] = {"A组", "B组", "C组", "D组"};
        const std::size_t groups = league->id == 3 ? 4 : 1;
        for (std::size_t g = 0; g < groups; ++g) {
            Value teams = Value::array();
            for (std::size_t t = 0; t < 4; ++t) {
                Value team = demoRplTeamJSON(*this, (g * 4 + t) % kDemoRplTeams.size());
                team["score"] = static_cast<std::int64_t>(9 - 3 * t);
                team["is_promoted"] = t < 2;
                teams.push_back(team);
            }
            groupList[names[g]] = teams;
        }
    }
    Value data{{"group_list", groupList},
               {"duration", league ? leaguePeriod(DemoSeason(config_.now), league->days[0], league->days[1]) : ""}};
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", data}});
}

testsupport::CannedReply DemoServer::leagueRoundMatchesReply(const std::string& body) const {
    const auto* league = demoRplLeagueOf(leagueScheduleFormNumber(body, "game_id"));
    const std::int64_t round = leagueScheduleFormNumber(body, "round_id");
    Value matches = Value::array();
    if (league && league->state != 0 && round >= 1 && round <= 3) {
        // Round 1 ended, round 2 in progress, round 3 not started, on the
        // days of the fake's eight-team round, semi-finals and final.
        const DemoSeason season(config_.now);
        const std::size_t pairs = round == 1 ? 4 : (round == 2 ? 2 : 1);
        for (std::size_t m = 0; m < pairs; ++m) {
            const bool ended = round == 1;
            const bool live = round == 2 && m == 0;
            Value team1 = demoRplTeamJSON(*this, 2 * m);
            Value team2 = round == 3 ? Value{{"id", 0}, {"name", "待定"}, {"logo", ""}} : demoRplTeamJSON(*this, 2 * m + 1);
            matches.push_back(Value{{"game_id", league->id},
                                    {"game_name", league->name},
                                    {"begin_time", season.dateNumber(DemoSeason::kLeagueSeason +
                                                                     DemoSeason::kDay * roundDay(round, m))},
                                    {"end_time", 0},
                                    {"team1", team1},
                                    {"team2", team2},
                                    {"score1", ended ? 2 : (live ? 1 : 0)},
                                    {"score2", ended ? static_cast<std::int64_t>(m % 2) : 0},
                                    {"group", m % 2 ? "败者组" : "胜者组"},
                                    {"round", "(第" + std::to_string(round) + "轮)"},
                                    {"win_team", ended ? team1["id"] : Value(0)},
                                    {"promotion_team", ended ? team1["id"] : Value(0)},
                                    {"desc", "BO3"},
                                    {"bet_url", ""}});
        }
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", matches}});
}

}  // namespace demo
