// The league server's schedule service on the news host: the leagues the
// esports fake seeds, by the league-server ids they carry (RPLGameID), with
// the groups of the professional league's group stage and the matches of its
// knock-out rounds, all from the league table the fake seeds from
// (DemoLeagueTable), on the fake's dates (DemoSeason) and as they stand on
// the servers' clock when asked: a match to come, live or ended, a final
// with its teams once its semi-finals have ended, a league not begun, in
// progress or over. Bodies come as JSON ({"game_id": 3, "round_id": 8}) or
// as forms. From the same records and the same clock: the team rankings of a
// league's season and of the year (points for the matches each team won)
// and the leagues' own news and videos.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/JsonReader.h"
#include "core/Value.h"
#include "demo-server/DemoContent.h"
#include "demo-server/DemoLeagueTable.h"
#include "demo-server/DemoSeason.h"
#include "demo-server/DemoServer.h"
#include "foundation/NSURL.h"
#include "foundation/WholeNumber.h"
#include "support/servers/HttpTestServer.h"

namespace demo {

namespace {

constexpr double kRplHour = 3600.0;

const DemoLeagueTable& demoRplTable() { return DemoLeagueTable::shipped(); }

// "11.20-12.10": a period of a league from its `first` and `last` days.
std::string leaguePeriod(const DemoSeason& season, int first, int last) {
    return season.monthDay(DemoLeagueTable::dayOf(first)) + "-" + season.monthDay(DemoLeagueTable::dayOf(last));
}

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

const DemoLeagueTable::League* demoRplLeagueOf(std::int64_t id) { return demoRplTable().leagueOfServerId(id); }

// Whether a stage of the table is listed under the league server's round.
bool demoRplStageAnswers(const std::string& stage, std::int64_t round) {
    const auto* found = demoRplTable().stage(stage);
    return found && std::find(found->serverRounds.begin(), found->serverRounds.end(), round) != found->serverRounds.end();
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
    const double at = now();
    Value leagues = Value::array();
    for (const auto& league : demoRplTable().leagues()) {
        leagues.push_back(Value{{"id", league.serverId},
                                {"name", league.name},
                                {"desc", league.description},
                                {"logo", imageURL("/esports/league/" + league.id + "-logo.png")},
                                {"state", DemoLeagueTable::stateOf(league, season, at)},
                                {"regular_season_duration", leaguePeriod(season, league.days[0], league.days[1])},
                                {"playoffs_duration", leaguePeriod(season, league.days[2], league.days[3])}});
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", leagues}});
}

namespace {
// A team by its table id; none ("") is a team not decided yet, without a
// name or a logo.
Value demoRplTeamJSON(const DemoServer& server, const std::string& team) {
    const std::int64_t id = DemoLeagueTable::teamServerId(team);
    if (id <= 0) return Value{{"id", 0}, {"name", ""}, {"logo", ""}};
    return Value{{"id", id},
                 {"name", demoRplTable().teamName(team)},
                 {"logo", server.imageURL("/esports/team/" + team + ".png")}};
}
}  // namespace

testsupport::CannedReply DemoServer::leagueGroupsReply(const std::string& body) const {
    const auto* league = demoRplLeagueOf(leagueScheduleFormNumber(body, "game_id"));
    const DemoSeason season(config_.now);
    Value groupList = Value::object();
    // Only a league with a group stage has groups (the winter league); the
    // points are three a win of the group's matches ended by now.
    for (const auto& group : demoRplTable().groups()) {
        const auto* stage = demoRplTable().stage(group.stage);
        if (!league || !stage || stage->league != league->id) continue;
        bool ended = false;
        const auto rows = demoRplTable().table(group, season, now(), &ended);
        Value teams = Value::array();
        for (std::size_t t = 0; t < rows.size(); ++t) {
            Value team = demoRplTeamJSON(*this, rows[t].first);
            team["score"] = rows[t].second;
            team["is_promoted"] = ended && t < group.promoted;
            teams.push_back(team);
        }
        groupList[group.name] = teams;
    }
    Value data{{"group_list", groupList}, {"duration", league ? leaguePeriod(season, league->days[0], league->days[1]) : ""}};
    return leagueScheduleJsonReply(Value{{"code", 0}, {"data", data}});
}

testsupport::CannedReply DemoServer::leagueRoundMatchesReply(const std::string& body) const {
    const auto* league = demoRplLeagueOf(leagueScheduleFormNumber(body, "game_id"));
    const std::int64_t round = leagueScheduleFormNumber(body, "round_id");
    const DemoSeason season(config_.now);
    const double at = now();
    std::vector<const DemoLeagueTable::Match*> listed;
    for (const auto& match : demoRplTable().matches()) {
        if (league && match.league == league->id && demoRplStageAnswers(match.stage, round)) listed.push_back(&match);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto* a, const auto* b) {
        return DemoLeagueTable::startOf(*a) < DemoLeagueTable::startOf(*b);
    });
    Value matches = Value::array();
    for (const auto* match : listed) {
        const auto standing = demoRplTable().at(*match, season, at);
        const Value team1 = demoRplTeamJSON(*this, standing.left);
        const Value team2 = demoRplTeamJSON(*this, standing.right);
        const Value winner = standing.winner.empty() ? Value(0) : standing.winner == standing.left ? team1["id"] : team2["id"];
        // Bracket words only where there are two brackets.
        const auto* stage = demoRplTable().stage(match->stage);
        const bool brackets = stage && stage->type == 2;
        const char* bracket = !brackets ? "" : match->bracket == 0 ? "胜者组" : "败者组";
        matches.push_back(Value{{"game_id", league->serverId},
                                {"game_name", league->name},
                                {"begin_time", season.dateNumber(DemoLeagueTable::startOf(*match))},
                                {"end_time", 0},
                                {"team1", team1},
                                {"team2", team2},
                                {"score1", standing.leftScore},
                                {"score2", standing.rightScore},
                                {"group", bracket},
                                {"round", brackets ? "(第" + std::to_string(match->bracketRound + 1) + "轮)" : ""},
                                {"win_team", winner},
                                {"promotion_team", winner},
                                {"desc", match->description},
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

// The league the league server is playing now; a ranking asked without a
// league (the news tab's 赛况) is of this one, and of none between leagues.
const DemoLeagueTable::League* demoRplLeagueInProgress(const DemoSeason& season, double now) {
    for (const auto& league : demoRplTable().leagues()) {
        if (DemoLeagueTable::stateOf(league, season, now) == 1) return &league;
    }
    return nullptr;
}

// Every match of a league ended by now as {winner, loser}, by their
// league-server ids: its group stage's and its knock-out rounds'.
std::vector<std::pair<std::int64_t, std::int64_t>> demoRplResults(const std::string& league, const DemoSeason& season,
                                                                  double now) {
    std::vector<std::pair<std::int64_t, std::int64_t>> results;
    for (const auto& match : demoRplTable().matches()) {
        if (match.league != league) continue;
        const auto standing = demoRplTable().at(match, season, now);
        if (standing.state != 2) continue;
        results.emplace_back(DemoLeagueTable::teamServerId(standing.winner), DemoLeagueTable::teamServerId(standing.loser));
    }
    return results;
}

// Points of every team that played an ended match of the league: three a win.
std::map<std::int64_t, std::int64_t> demoRplPoints(const std::string& league, const DemoSeason& season, double now) {
    std::map<std::int64_t, std::int64_t> points;
    for (const auto& [winner, loser] : demoRplResults(league, season, now)) {
        points[winner] += kRplPointsPerWin;
        points[loser] += 0;
    }
    return points;
}

std::string demoRplTeamName(std::int64_t id) { return demoRplTable().teamName("pt" + std::to_string(id)); }

}  // namespace

testsupport::CannedReply DemoServer::leagueRankingReply(const std::string& body, bool year) const {
    // The season's points are those of the league asked for; the year's add
    // up every league of the server, all of one year's seasons.
    const DemoSeason season(config_.now);
    const double at = now();
    const std::int64_t asked = year ? 0 : leagueScheduleFormNumber(body, "id");
    const auto* league = asked == 0 ? demoRplLeagueInProgress(season, at) : demoRplLeagueOf(asked);
    std::map<std::int64_t, std::int64_t> yearPoints;
    for (const auto& each : demoRplTable().leagues()) {
        for (const auto& [team, points] : demoRplPoints(each.id, season, at)) yearPoints[team] += points;
    }
    const auto seasonPoints = league ? demoRplPoints(league->id, season, at) : std::map<std::int64_t, std::int64_t>();
    const auto& ranked = year ? yearPoints : seasonPoints;
    std::vector<std::pair<std::int64_t, std::int64_t>> order(ranked.begin(), ranked.end());
    // Most points first; teams level keep their league-server order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Value teams = Value::array();
    for (const auto& [team, points] : order) {
        const auto inSeason = seasonPoints.find(team);
        teams.push_back(Value{{"id", team},
                              {"name", demoRplTeamName(team)},
                              {"logo_id", kRplTeamLogoBase + team},
                              {"score", yearPoints.at(team)},
                              {"quarter_score", inSeason == seasonPoints.end() ? 0 : inSeason->second}});
    }
    return leagueScheduleJsonReply(Value{{"code", 0}, {"msg", ""}, {"data", teams}});
}

std::vector<std::pair<std::string, std::string>> DemoServer::leagueTeamPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& team : demoRplTable().teams()) {
        const std::int64_t id = DemoLeagueTable::teamServerId(team.id);
        if (id > 0) pictures.emplace_back(DemoContent::teamLogoPath(kRplTeamLogoBase + id), team.name);
    }
    return pictures;
}

namespace {

// A story of a league's news or video channel, newest first by `at`. Its id
// is its own, whatever stories come before it: 330000, the league, 500 for
// a video, then the story's number in its league (a knock-out match's live
// and result stories and highlights by the match's place in the table, a
// group's by its place).
struct DemoRplStory {
    double at;
    std::int64_t number;
    std::string title;
    std::string lead;
    bool video;
};

constexpr std::int64_t kRplStoryBase = 330000;
constexpr std::int64_t kRplGroupStory = 400;

std::string demoRplStoryId(const DemoLeagueTable::League& league, bool video, std::int64_t number) {
    return std::to_string(kRplStoryBase + league.serverId * 1000 + (video ? 500 : 0) + number);
}

// The league's stories told by now: each knock-out match live now (with its
// score) or ended (its result, and an hour after its end its highlights),
// and each group that has ended with the teams it sent through.
std::vector<DemoRplStory> demoRplStories(const DemoLeagueTable::League& league, const DemoSeason& season, double now) {
    const auto& table = demoRplTable();
    std::vector<DemoRplStory> stories;
    std::int64_t number = 0;
    for (const auto& match : table.matches()) {
        if (match.league != league.id) continue;
        const auto* stage = table.stage(match.stage);
        if (!stage || stage->type == 0) continue;
        const std::int64_t place = number++;
        const auto standing = table.at(match, season, now);
        if (standing.state == 0) continue;
        const std::string one = table.teamName(standing.left);
        const std::string two = table.teamName(standing.right);
        const std::string score = std::to_string(standing.leftScore) + ":" + std::to_string(standing.rightScore);
        if (standing.state == 1) {
            stories.push_back({season.at(DemoLeagueTable::startOf(match)), 3 * place,
                               league.name + "直播中：" + one + "对阵" + two, match.description + "，目前比分 " + score,
                               false});
            continue;
        }
        const std::string winner = table.teamName(standing.winner);
        const std::string loser = table.teamName(standing.loser);
        const double end = season.at(DemoLeagueTable::endOf(match));
        stories.push_back({end, 3 * place + 1, league.name + "：" + winner + "战胜" + loser,
                           one + " " + score + " " + two + "，" + winner + "拿下" + match.description, false});
        if (now >= end + kRplHour) {
            stories.push_back({end + kRplHour, place, league.name + "集锦：" + winner + "对阵" + loser, "全场精彩回放", true});
        }
    }
    std::int64_t groupPlace = 0;
    for (const auto& group : table.groups()) {
        const auto* stage = table.stage(group.stage);
        if (!stage || stage->league != league.id) continue;
        const std::int64_t place = kRplGroupStory + groupPlace++;
        bool ended = false;
        const auto rows = table.table(group, season, now, &ended);
        const double at = season.at(DemoLeagueTable::dayOf(league.days[1]));
        if (!ended || rows.size() < 2 || at > now) continue;
        stories.push_back({at, place,
                           league.name + group.name + "战罢：" + table.teamName(rows[0].first) + "、" +
                               table.teamName(rows[1].first) + "携手出线",
                           "小组赛收官", false});
    }
    std::stable_sort(stories.begin(), stories.end(), [](const auto& a, const auto& b) { return a.at > b.at; });
    return stories;
}

// Every story a league may tell, for its pictures: each match's three and each group's.
std::vector<std::pair<std::string, bool>> demoRplStoryIds(const DemoLeagueTable::League& league) {
    std::vector<std::pair<std::string, bool>> ids;
    std::int64_t number = 0;
    for (const auto& match : demoRplTable().matches()) {
        const auto* stage = demoRplTable().stage(match.stage);
        if (match.league != league.id || !stage || stage->type == 0) continue;
        const std::int64_t place = number++;
        ids.emplace_back(demoRplStoryId(league, false, 3 * place), false);
        ids.emplace_back(demoRplStoryId(league, false, 3 * place + 1), false);
        ids.emplace_back(demoRplStoryId(league, true, place), true);
    }
    std::int64_t groupPlace = 0;
    for (const auto& group : demoRplTable().groups()) {
        const auto* stage = demoRplTable().stage(group.stage);
        if (stage && stage->league == league.id) ids.emplace_back(demoRplStoryId(league, false, kRplGroupStory + groupPlace++), false);
    }
    return ids;
}

std::string demoRplStoryPicture(const std::string& id) { return "/news/" + id + ".png"; }

}  // namespace

std::optional<std::vector<DemoNewsItem>> DemoServer::leagueNewsOf(const std::string& kdid) const {
    for (const auto& league : demoRplTable().leagues()) {
        for (const bool video : {false, true}) {
            const std::int64_t channel = video ? league.videoChannel : league.newsChannel;
            if (channel <= 0 || std::to_string(channel) != kdid) continue;
            std::vector<DemoNewsItem> items;
            for (const auto& story : demoRplStories(league, DemoSeason(config_.now), now())) {
                if (story.video != video) continue;
                const std::string id = demoRplStoryId(league, video, story.number);
                items.push_back({id, story.title, story.lead, DemoContent::dateText(story.at), demoRplStoryPicture(id), {}, {}});
            }
            return items;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> DemoServer::leagueNewsPictures() {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& league : demoRplTable().leagues()) {
        if (league.newsChannel <= 0 && league.videoChannel <= 0) continue;
        for (const auto& [id, video] : demoRplStoryIds(league)) pictures.emplace_back(demoRplStoryPicture(id), league.name);
    }
    return pictures;
}

std::vector<std::string> DemoServer::leagueNewsChannels() {
    std::vector<std::string> channels;
    for (const auto& league : demoRplTable().leagues()) {
        for (const std::int64_t channel : {league.newsChannel, league.videoChannel}) {
            if (channel > 0) channels.push_back(std::to_string(channel));
        }
    }
    return channels;
}

}  // namespace demo
