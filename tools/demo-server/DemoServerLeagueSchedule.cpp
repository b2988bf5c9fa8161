// The league server's schedule service on the news host: the leagues the
// esports fake seeds (tools/esports-fake/content/league.js), by the
// league-server ids they carry (RPLGameID), with the groups of the
// professional league's group stage and the matches of its knock-out rounds
// as the fake seeds them (league.js and league2-schedule.js), on the fake's
// dates (DemoSeason) and as they stand on the fake's clock at the backend's
// start (ended, live or to come, as at the demo moment). Bodies
// come as JSON ({"game_id": 3, "round_id": 8}) or as forms. From the same
// records: the team rankings of a league's season and of the year (points
// for the matches each team won) and the leagues' own news and videos.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoContent.h"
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

// The esports fake's three leagues of the league server, in its order (its
// year-round open is no league of the league server's).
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

// The fake's professional teams ("pt1" … "pt20"), by their league-server id
// (the number of their "pt" id).
const std::array<const char*, 20> kDemoRplTeams{
    "霜刃战队", "赤焰龙骑", "星陨之刃", "青岚电竞", "夜枭俱乐部", "雷鸣之翼", "苍穹游侠", "曜石军团",
    "白鹭战队", "玄武重甲", "流光幻影", "北辰星",   "寒星战队", "破晓之光", "紫电青霜", "沧浪之水",
    "烈风营",   "暮色骑士", "天枢战队", "千帆竞渡",
};

// The winter league's groups A to D (league2-schedule.js), four teams each:
// a round robin in which each team beats the ones listed after it, ended
// before the knock-out rounds; the first two go through.
const std::array<std::array<int, 4>, 4> kDemoRplGroups{{
    {1, 2, 13, 14},
    {5, 6, 15, 16},
    {3, 4, 17, 18},
    {7, 8, 19, 20},
}};

// Which knock-out page a match belongs to. The app asks round 8 for the
// eight-team round, 4 ("四强赛") and 2 ("半决赛") for the semi-finals and 1
// for the final; a double-elimination round of four teams is its 四强赛.
enum class DemoRplStage { EightTeams, SemiFinals, Final, DoubleElimination };

bool demoRplStageAnswers(DemoRplStage stage, std::int64_t round) {
    switch (stage) {
    case DemoRplStage::EightTeams: return round == 8;
    case DemoRplStage::SemiFinals: return round == 4 || round == 2;
    case DemoRplStage::Final: return round == 1;
    case DemoRplStage::DoubleElimination: return round == 4;
    }
    return false;
}

// One knock-out match as the fake seeds it, at the demo moment: its teams
// (0 while undecided), its start from the professional season's start, the
// seeded scores (a result, or the live score), whether it has ended or is
// live, and its bracket in a double elimination (0 winners', 1 losers', -1
// none) with the bracket's round.
struct DemoRplRoundMatch {
    std::int64_t league;
    DemoRplStage stage;
    int team1;
    int team2;
    double start;
    std::int64_t score1;
    std::int64_t score2;
    bool ended;
    bool live;
    int bracket;
    int bracketRound;
    const char* desc;
};

constexpr double kRplHour = 3600.0;
constexpr double kRplDay = DemoSeason::kDay;
// The autumn cup's double-elimination round starts 44 days before the season.
constexpr double kRplCupRound = -44 * kRplDay;

const std::array<DemoRplRoundMatch, 13> kDemoRplRoundMatches{{
    {3, DemoRplStage::EightTeams, 1, 6, 21 * kRplDay + 17 * kRplHour, 3, 0, true, false, -1, 0, "BO5"},
    {3, DemoRplStage::EightTeams, 5, 2, 21 * kRplDay + 20 * kRplHour, 3, 1, true, false, -1, 0, "BO5"},
    {3, DemoRplStage::EightTeams, 3, 8, 22 * kRplDay + 17 * kRplHour, 3, 2, true, false, -1, 0, "BO5"},
    {3, DemoRplStage::EightTeams, 7, 4, 22 * kRplDay + 20 * kRplHour, 3, 2, true, false, -1, 0, "BO5"},
    {3, DemoRplStage::SemiFinals, 1, 5, 26 * kRplDay + 19 * kRplHour, 1, 0, false, true, -1, 0, "半决赛第一场"},
    {3, DemoRplStage::SemiFinals, 3, 7, 27 * kRplDay + 19 * kRplHour, 0, 0, false, false, -1, 0, "半决赛第二场"},
    {3, DemoRplStage::Final, 0, 0, 29 * kRplDay + 11 * kRplHour, 0, 0, false, false, -1, 0, "冠军之战"},
    {2, DemoRplStage::DoubleElimination, 5, 6, kRplCupRound + 17 * kRplHour, 2, 0, true, false, 0, 0, "BO3"},
    {2, DemoRplStage::DoubleElimination, 7, 8, kRplCupRound + 20 * kRplHour, 1, 2, true, false, 0, 0, "BO3"},
    {2, DemoRplStage::DoubleElimination, 6, 7, kRplCupRound + kRplDay + 17 * kRplHour, 2, 1, true, false, 1, 0, "BO3"},
    {2, DemoRplStage::DoubleElimination, 5, 8, kRplCupRound + kRplDay + 20 * kRplHour, 2, 1, true, false, 0, 1, "BO3"},
    {2, DemoRplStage::DoubleElimination, 8, 6, kRplCupRound + 2 * kRplDay + 19 * kRplHour, 0, 2, true, false, 1, 1, "BO3"},
    {2, DemoRplStage::Final, 5, 6, kRplCupRound + 3 * kRplDay + 11 * kRplHour, 3, 2, true, false, -1, 0, "冠军之战"},
}};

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
// A team by its league-server id; 0 is a team not decided yet, without a
// name or a logo.
Value demoRplTeamJSON(const DemoServer& server, int id) {
    if (id <= 0 || id > static_cast<int>(kDemoRplTeams.size())) return Value{{"id", 0}, {"name", ""}, {"logo", ""}};
    return Value{{"id", id},
                 {"name", kDemoRplTeams[static_cast<std::size_t>(id - 1)]},
                 {"logo", server.imageURL("/esports/team/pt" + std::to_string(id) + ".png")}};
}
}  // namespace

testsupport::CannedReply DemoServer::leagueGroupsReply(const std::string& body) const {
    const auto* league = demoRplLeagueOf(leagueScheduleFormNumber(body, "game_id"));
    Value groupList = Value::object();
    // Only the winter league has a group stage; the autumn cup began with its
    // double elimination and the college league has not begun.
    if (league && league->id == 3) {
        const std::array<const char*, 4> names{"A组", "B组", "C组", "D组"};
        for (std::size_t g = 0; g < kDemoRplGroups.size(); ++g) {
            Value teams = Value::array();
            const std::size_t size = kDemoRplGroups[g].size();
            for (std::size_t t = 0; t < size; ++t) {
                Value team = demoRplTeamJSON(*this, kDemoRplGroups[g][t]);
                // Three points a win, counted over the group's meetings: each
                // team beat every one listed after it.
                team["score"] = static_cast<std::int64_t>(3 * (size - 1 - t));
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
    const DemoSeason season(config_.now);
    for (const auto& match : kDemoRplRoundMatches) {
        if (!league || match.league != league->id || !demoRplStageAnswers(match.stage, round)) continue;
        const bool scored = match.ended || match.live;
        const Value team1 = demoRplTeamJSON(*this, match.team1);
        const Value team2 = demoRplTeamJSON(*this, match.team2);
        const Value winner = !match.ended ? Value(0) : match.score1 > match.score2 ? team1["id"] : team2["id"];
        // Bracket words only where there are two brackets.
        const char* bracket = match.bracket < 0 ? "" : match.bracket == 0 ? "胜者组" : "败者组";
        matches.push_back(Value{{"game_id", league->id},
                                {"game_name", league->name},
                                {"begin_time", season.dateNumber(DemoSeason::kLeagueSeason + match.start)},
                                {"end_time", 0},
                                {"team1", team1},
                                {"team2", team2},
                                {"score1", scored ? match.score1 : 0},
                                {"score2", scored ? match.score2 : 0},
                                {"group", bracket},
                                {"round", match.bracket < 0 ? "" : "(第" + std::to_string(match.bracketRound + 1) + "轮)"},
                                {"win_team", winner},
                                {"promotion_team", winner},
                                {"desc", match.desc},
                                {"bet_url", ""}});
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", matches}});
}


// ---- the team rankings and the leagues' news, from the same records ----

namespace {

constexpr std::int64_t kRplPointsPerWin = 3;
// Logo ids of the league teams: outside the shipped logo table, so their
// pictures come from the image host (DemoContent::teamLogoPath).
constexpr std::int64_t kRplTeamLogoBase = 9100;

// The news and video channels of the leagues that have them (the fake's
// newsChannel and videoChannel), which the league page's 赛事新闻 and 赛事视频 read.
struct DemoRplChannels {
    std::int64_t league;
    const char* news;
    const char* videos;
};
const std::array<DemoRplChannels, 2> kDemoRplChannels{{{3, "11", "12"}, {2, "21", "22"}}};

// The league the league server is playing now; a ranking asked without a
// league (the news tab's 赛况) is of this one.
std::int64_t demoRplLeagueInProgress() {
    for (const auto& league : kDemoRplLeagues) {
        if (league.state == 1) return league.id;
    }
    return 0;
}

// Every decided match of a league as {winner, loser}: its group stage (each
// team beat the ones its group lists after it) and its ended knock-out matches.
std::vector<std::pair<int, int>> demoRplResults(std::int64_t league) {
    std::vector<std::pair<int, int>> results;
    if (league == 3) {
        for (const auto& group : kDemoRplGroups) {
            for (std::size_t a = 0; a < group.size(); ++a) {
                for (std::size_t b = a + 1; b < group.size(); ++b) results.emplace_back(group[a], group[b]);
            }
        }
    }
    for (const auto& match : kDemoRplRoundMatches) {
        if (match.league != league || !match.ended) continue;
        results.push_back(match.score1 > match.score2 ? std::pair{match.team1, match.team2}
                                                      : std::pair{match.team2, match.team1});
    }
    return results;
}

// Points of every team that played a decided match of the league: three a win.
std::map<int, std::int64_t> demoRplPoints(std::int64_t league) {
    std::map<int, std::int64_t> points;
    for (const auto& [winner, loser] : demoRplResults(league)) {
        points[winner] += kRplPointsPerWin;
        points[loser] += 0;
    }
    return points;
}

std::string demoRplTeamName(int id) {
    return id > 0 && id <= static_cast<int>(kDemoRplTeams.size()) ? kDemoRplTeams[static_cast<std::size_t>(id - 1)] : "";
}

}  // namespace

testsupport::CannedReply DemoServer::leagueRankingReply(const std::string& body, bool year) const {
    // The season's points are those of the league asked for; the year's add
    // up every league of the server, all of one year's seasons.
    const std::int64_t asked = year ? 0 : leagueScheduleFormNumber(body, "id");
    const std::int64_t league = asked == 0 ? demoRplLeagueInProgress() : asked;
    std::map<int, std::int64_t> yearPoints;
    for (const auto& each : kDemoRplLeagues) {
        for (const auto& [team, points] : demoRplPoints(each.id)) yearPoints[team] += points;
    }
    const auto seasonPoints = demoRplPoints(league);
    const auto& ranked = year ? yearPoints : seasonPoints;
    std::vector<std::pair<int, std::int64_t>> order(ranked.begin(), ranked.end());
    // Most points first; teams level keep their league-server order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Value teams = Value::array();
    for (const auto& [team, points] : order) {
        const auto season = seasonPoints.find(team);
        teams.push_back(Value{{"id", team},
                              {"name", demoRplTeamName(team)},
                              {"logo_id", kRplTeamLogoBase + team},
                              {"score", yearPoints.at(team)},
                              {"quarter_score", season == seasonPoints.end() ? 0 : season->second}});
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"msg", ""}, {"data", teams}});
}

std::vector<std::pair<std::string, std::string>> DemoServer::leagueTeamPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (int team = 1; team <= static_cast<int>(kDemoRplTeams.size()); ++team) {
        pictures.emplace_back(DemoContent::teamLogoPath(kRplTeamLogoBase + team), demoRplTeamName(team));
    }
    return pictures;
}

void DemoServer::makeLeagueNews() {
    // Newest first: each started knock-out match (its result, or that it is
    // live) and, for the winter league, who went through each group; the
    // video channel has the ended matches' highlights.
    const DemoSeason season(config_.now);
    for (const auto& channels : kDemoRplChannels) {
        const auto* league = demoRplLeagueOf(channels.league);
        if (!league) continue;
        struct Dated {
            double at;
            std::string title;
            std::string lead;
            bool video;
        };
        std::vector<Dated> stories;
        for (const auto& match : kDemoRplRoundMatches) {
            if (match.league != league->id || !(match.ended || match.live)) continue;
            const double at = season.at(DemoSeason::kLeagueSeason + match.start);
            const std::string one = demoRplTeamName(match.team1);
            const std::string two = demoRplTeamName(match.team2);
            const std::string score = std::to_string(match.score1) + ":" + std::to_string(match.score2);
            if (match.live) {
                stories.push_back({at, std::string(league->name) + "直播中：" + one + "对阵" + two,
                                   std::string(match.desc) + "，目前比分 " + score, false});
                continue;
            }
            const bool first = match.score1 > match.score2;
            const std::string winner = first ? one : two;
            const std::string loser = first ? two : one;
            stories.push_back({at + 3 * kRplHour, std::string(league->name) + "：" + winner + "战胜" + loser,
                               one + " " + score + " " + two + "，" + winner + "拿下" + match.desc, false});
            stories.push_back({at + 4 * kRplHour, std::string(league->name) + "集锦：" + winner + "对阵" + loser,
                               "全场精彩回放", true});
        }
        if (league->id == 3) {
            const std::array<const char*, 4> names{"A组", "B组", "C组", "D组"};
            for (std::size_t g = 0; g < kDemoRplGroups.size(); ++g) {
                stories.push_back({season.at(DemoSeason::kLeagueSeason + league->days[1] * DemoSeason::kDay),
                                   std::string(league->name) + names[g] + "战罢：" +
                                       demoRplTeamName(kDemoRplGroups[g][0]) + "、" +
                                       demoRplTeamName(kDemoRplGroups[g][1]) + "携手出线",
                                   "小组赛收官", false});
            }
        }
        std::stable_sort(stories.begin(), stories.end(), [](const Dated& a, const Dated& b) { return a.at > b.at; });
        for (const bool video : {false, true}) {
            auto& items = leagueNews_[video ? channels.videos : channels.news];
            for (const auto& story : stories) {
                if (story.video != video) continue;
                const std::string id = std::to_string(330000 + league->id * 1000 + (video ? 500 : 0) +
                                                      static_cast<std::int64_t>(items.size()));
                items.push_back({id, story.title, story.lead, DemoContent::dateText(story.at), "/news/" + id + ".png"});
            }
        }
    }
}

}  // namespace demo
