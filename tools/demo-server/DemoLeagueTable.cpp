/*
 * Reads the professional leagues from one JSON text and works out, for a given clock, which
 * matches are to come, live or ended. parse() fills the table, then checks the names its entries
 * use against each other, and hands the table out only if no check failed. From then on the table
 * stays as read: what changes with time is computed on each call from the clock and the season.
 * at() settles one match, asking the matches it follows first, and table() adds up a group's
 * points from those answers.
 */
#include "demo-server/DemoLeagueTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/BuildPaths.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/WholeNumber.h"

namespace demo {

namespace {

constexpr double kLeagueTableHour = 3600.0;

// Fields of the table's JSON, each checked: a table that does not hold
// together is refused whole with the first field found wrong.
class LeagueTableReader {
public:
    explicit LeagueTableReader(std::string* error) : error_(error) {}
    bool ok() const { return ok_; }

    // A key that is present must hold a string even when optional; only its absence is forgiven. A
    // failure still returns "", so the result counts only if ok() holds at the end.
    std::string text(const Value& object, const char* key, bool optional = false) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
        if (!optional || it != object.end()) fail(key);
        return "";
    }
    // The fallback stands in for an absent key only: a "bracket" holding text fails, although
    // parse() gives it a fallback of 0.
    std::int64_t number(const Value& object, const char* key, std::optional<std::int64_t> fallback = std::nullopt) {
        const auto it = object.find(key);
        if (it != object.end() && it->is_number_integer()) return it->get<std::int64_t>();
        if (it == object.end() && fallback) return *fallback;
        fail(key);
        return 0;
    }
    // A size of 0 accepts any length. One wrong item empties the whole result, so a caller never
    // gets half a list and must go by the size that came back.
    std::vector<std::int64_t> numbers(const Value& object, const char* key, std::size_t size, bool optional = false) {
        std::vector<std::int64_t> out;
        const auto it = object.find(key);
        if (it == object.end() && optional) return out;
        if (it == object.end() || !it->is_array() || (size && it->size() != size)) {
            fail(key);
            return out;
        }
        for (const auto& item : *it) {
            if (!item.is_number_integer()) {
                fail(key);
                return {};
            }
            out.push_back(item.get<std::int64_t>());
        }
        return out;
    }
    std::vector<std::string> texts(const Value& object, const char* key, bool optional = false) {
        std::vector<std::string> out;
        const auto it = object.find(key);
        if (it == object.end() && optional) return out;
        if (it == object.end() || !it->is_array()) {
            fail(key);
            return out;
        }
        for (const auto& item : *it) {
            if (!item.is_string()) {
                fail(key);
                return {};
            }
            out.push_back(item.get<std::string>());
        }
        return out;
    }
    const Value& list(const Value& root, const char* key) {
        // The result is a reference, so a failed lookup needs an array that outlives the call.
        static const Value empty = Value::array();
        const auto it = root.find(key);
        if (it != root.end() && it->is_array()) {
            // Teams are written as arrays and the other entries as objects, so both pass here;
            // parse() tests the shape of a team itself.
            for (const auto& item : *it) {
                if (!item.is_object() && !item.is_array()) fail(key);
            }
            return *it;
        }
        fail(key);
        return empty;
    }
    void fail(const std::string& what) {
        // Once false, ok_ stays false. That lets parse() read on with substitute values and ask a
        // single time at the end.
        if (ok_ && error_) *error_ = "the league table has no valid \"" + what + "\"";
        ok_ = false;
    }

private:
    std::string* error_;
    bool ok_ = true;
};

}  // namespace

std::string DemoLeagueTable::shippedPath() {
    return (std::filesystem::path(buildpaths::sourceDir()) / "tools" / "esports-fake" / "league-table.json").string();
}

const DemoLeagueTable& DemoLeagueTable::shipped() {
    // Built on the first call and shared by later ones. If the builder throws, the static stays
    // unset and the next call tries again.
    static const DemoLeagueTable table = [] {
        std::ifstream file(shippedPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // This text is what gets thrown when the file does not open, since parse() is not run
        // then.
        std::string error = "cannot read " + shippedPath();
        auto parsed = file ? parse(text.str(), &error) : std::nullopt;
        if (!parsed) throw std::runtime_error(error);
        return std::move(*parsed);
    }();
    return table;
}

std::optional<DemoLeagueTable> DemoLeagueTable::parse(const std::string& text, std::string* error) {
    const auto root = JsonReader::parse(text, error);
    if (!root || !root->is_object()) {
        if (root && error) *error = "the league table is no JSON object";
        return std::nullopt;
    }
    LeagueTableReader read(error);
    DemoLeagueTable table;
    for (const auto& team : read.list(*root, "teams")) {
        if (!team.is_array() || team.size() != 2 || !team[0].is_string() || !team[1].is_string()) {
            read.fail("teams");
            break;
        }
        table.teams_.push_back({team[0].get<std::string>(), team[1].get<std::string>()});
    }
    for (const auto& item : read.list(*root, "leagues")) {
        League league{read.text(item, "id"), read.number(item, "leagueServerId"), read.text(item, "name"),
                      read.text(item, "description"), {}, read.number(item, "newsChannel"),
                      read.number(item, "videoChannel")};
        const auto days = read.numbers(item, "days", 4);
        // After a failed read the list is empty and the days stay 0; the recorded failure refuses
        // the table anyway.
        for (std::size_t i = 0; i < days.size(); ++i) league.days[i] = static_cast<int>(days[i]);
        table.leagues_.push_back(std::move(league));
    }
    for (const auto& item : read.list(*root, "stages")) {
        table.stages_.push_back({read.text(item, "id"), read.text(item, "league"), read.text(item, "name"),
                                 read.number(item, "type"), read.numbers(item, "leagueServerRounds", 0)});
    }
    for (const auto& item : read.list(*root, "groups")) {
        table.groups_.push_back({read.text(item, "id"), read.text(item, "stage"), read.text(item, "name"),
                                 read.texts(item, "teams"), static_cast<std::size_t>(read.number(item, "promoted"))});
    }
    for (const auto& item : read.list(*root, "matches")) {
        Match match;
        match.id = read.text(item, "id");
        match.league = read.text(item, "league");
        match.stage = read.text(item, "stage");
        match.teamsFrom = read.texts(item, "teamsFrom", true);
        // The teams may be left out only where teamsFrom names earlier matches, so teamsFrom has
        // to be read before them.
        match.left = read.text(item, "left", !match.teamsFrom.empty());
        match.right = read.text(item, "right", !match.teamsFrom.empty());
        match.day = static_cast<int>(read.number(item, "day"));
        match.hour = static_cast<int>(read.number(item, "hour"));
        match.hours = static_cast<int>(read.number(item, "hours"));
        match.description = read.text(item, "description");
        if (const auto live = read.numbers(item, "live", 2, true); live.size() == 2) match.live = {live[0], live[1]};
        if (const auto result = read.numbers(item, "result", 2); result.size() == 2) {
            match.result = {result[0], result[1]};
            // at() picks the winner by comparing the two scores and knows no draw: a 2 to 2 would
            // count as a win for the right team.
            if (result[0] == result[1]) read.fail("result");
        }
        match.bracket = static_cast<int>(read.number(item, "bracket", 0));
        match.bracketRound = static_cast<int>(read.number(item, "bracketRound", 0));
        // With no length a match would end as it starts and never be live.
        if (match.hours <= 0) read.fail("hours");
        table.matches_.push_back(std::move(match));
    }
    // Every name a match, group or stage uses is the table's own.
    for (const auto& match : table.matches_) {
        if (!table.stage(match.stage)) read.fail("stage");
        for (const auto& team : {match.left, match.right}) {
            if (!team.empty() && table.teamName(team).empty()) read.fail("left");
        }
        // All matches are loaded by now, so a final may stand before its semifinals in the JSON.
        // Only a match following itself is refused here; a longer circle is cut short by the depth
        // limit in at().
        for (const auto& from : match.teamsFrom) {
            if (!table.match(from) || from == match.id) read.fail("teamsFrom");
        }
    }
    for (const auto& group : table.groups_) {
        if (!table.stage(group.stage)) read.fail("stage");
        for (const auto& team : group.teams) {
            if (table.teamName(team).empty()) read.fail("teams");
        }
    }
    if (!read.ok()) return std::nullopt;
    return table;
}

const DemoLeagueTable::League* DemoLeagueTable::leagueOfServerId(std::int64_t serverId) const {
    for (const auto& league : leagues_) {
        // A server id of 0 or below finds nothing, even if a league in the table carries that same
        // number.
        if (league.serverId == serverId && serverId > 0) return &league;
    }
    return nullptr;
}

const DemoLeagueTable::Stage* DemoLeagueTable::stage(const std::string& id) const {
    for (const auto& stage : stages_) {
        if (stage.id == id) return &stage;
    }
    return nullptr;
}

// The pointer leads into this table's own vector and is good only as long as the table lives. When
// an id occurs twice, the first entry wins; stage() works the same way.
const DemoLeagueTable::Match* DemoLeagueTable::match(const std::string& id) const {
    for (const auto& match : matches_) {
        if (match.id == id) return &match;
    }
    return nullptr;
}

// parse() takes an empty name for an unknown team, so a team listed with an empty name cannot be
// used by a match or group.
std::string DemoLeagueTable::teamName(const std::string& id) const {
    for (const auto& team : teams_) {
        if (team.id == id) return team.name;
    }
    return "";
}

std::int64_t DemoLeagueTable::teamServerId(const std::string& id) {
    // "pt7" gives 7; "x7" lacks the prefix and gives 0, as does a "pt" id whose rest is no whole
    // number from 1 up.
    if (id.rfind("pt", 0) != 0) return 0;
    return str::wholeNumber<std::int64_t>(id.substr(2), 1).value_or(0);
}

double DemoLeagueTable::dayOf(int day) { return DemoSeason::kLeagueSeason + day * DemoSeason::kDay; }

// Day 2, hour 19 is 2 * kDay + 68400 seconds after kLeagueSeason; with 3 hours to play, endOf()
// lies 10800 seconds later. Pass both through season.at() before comparing them with a clock.
double DemoLeagueTable::startOf(const Match& match) { return dayOf(match.day) + match.hour * kLeagueTableHour; }

double DemoLeagueTable::endOf(const Match& match) { return startOf(match) + match.hours * kLeagueTableHour; }

DemoLeagueTable::Standing DemoLeagueTable::at(const Match& match, const DemoSeason& season, double now) const {
    return at(match, season, now, 0);
}

DemoLeagueTable::Standing DemoLeagueTable::at(const Match& match, const DemoSeason& season, double now,
                                              int depth) const {
    Standing standing;
    // The start belongs to the match and the end does not: exactly at its start it is live,
    // exactly at its end it has ended.
    standing.state = now < season.at(startOf(match)) ? 0 : now < season.at(endOf(match)) ? 1 : 2;
    standing.left = match.left;
    standing.right = match.right;
    if (!match.teamsFrom.empty()) {
        // The winners of the matches it follows, once they all have ended.
        standing.left.clear();
        standing.right.clear();
        std::vector<std::string> winners;
        for (const auto& id : match.teamsFrom) {
            const Match* earlier = this->match(id);
            // The depth grows by one with each match followed back, so the recursion stops even if
            // matches follow each other in a circle.
            if (!earlier || depth > 4) break;
            const Standing before = at(*earlier, season, now, depth + 1);
            // One earlier match still open is enough to stop: with one semifinal ended and the
            // other live, the final shows neither team.
            if (before.state != 2) break;
            winners.push_back(before.winner);
        }
        // Sides follow the order of teamsFrom: the first match's winner plays left, the second's
        // right. Any number of winners other than two leaves both names empty.
        if (winners.size() == 2) {
            standing.left = winners[0];
            standing.right = winners[1];
        }
    }
    // A live match without live scores keeps 0 to 0, and the final result stays hidden until state
    // 2.
    if (standing.state == 1 && match.live) {
        standing.leftScore = (*match.live)[0];
        standing.rightScore = (*match.live)[1];
    } else if (standing.state == 2) {
        standing.leftScore = match.result[0];
        standing.rightScore = match.result[1];
        // A result of 1 to 3 makes the right team the winner and the left the loser. Both names
        // are empty if the teams are still unknown.
        const bool leftWon = standing.leftScore > standing.rightScore;
        standing.winner = leftWon ? standing.left : standing.right;
        standing.loser = leftWon ? standing.right : standing.left;
    }
    return standing;
}

std::int64_t DemoLeagueTable::stateOf(const League& league, const DemoSeason& season, double now) {
    // Only the first and the last of the four days count here; the gap between regular season and
    // playoffs is still in progress.
    if (now < season.at(dayOf(league.days[0]))) return 0;
    return now < season.at(dayOf(league.days[3])) ? 1 : 2;
}

std::vector<std::pair<std::string, std::int64_t>> DemoLeagueTable::table(const Group& group, const DemoSeason& season,
                                                                         double now, bool* ended) const {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    for (const auto& team : group.teams) rows.emplace_back(team, 0);
    std::size_t played = 0;
    std::size_t own = 0;
    const auto inGroup = [&](const std::string& team) {
        return std::find(group.teams.begin(), group.teams.end(), team) != group.teams.end();
    };
    for (const auto& match : matches_) {
        // Membership goes by the teams written in the table, so a match with its sides left empty
        // for teamsFrom counts for no group unless the group lists an empty name, which parse()
        // refuses.
        if (match.stage != group.stage || !inGroup(match.left) || !inGroup(match.right)) continue;
        ++own;
        const Standing standing = at(match, season, now);
        if (standing.state != 2) continue;
        ++played;
        for (auto& [team, points] : rows) {
            // Only a win brings points: a team with two wins and a loss has 6.
            if (team == standing.winner) points += 3;
        }
    }
    // The sort has to be stable: rows start in the group's own order, and that order decides
    // between equal points.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // A group without matches of its own is never reported as ended, though 0 played equals 0 to
    // play.
    if (ended) *ended = own > 0 && played == own;
    return rows;
}

}  // namespace demo
