#pragma once
// The professional leagues of the esports fake, read from the table the fake
// seeds them from (tools/esports-fake/league-table.json): teams, leagues,
// stages, groups and matches, written for the demo moment. Where they stand
// is read from a clock when asked, by the fake's rule (match-clock.js): a
// match is to come before its start, live until its end (with its live score
// when it has one), ended after it with the table's result; a final named
// without its teams is played by the winners of the matches it follows once
// those have ended; a league is not begun, in progress or ended by its days.
// The times move with the seasons (DemoSeason), as the fake moves them. The
// rule is written here and in the fake alike; DemoLeagueScheduleTest holds
// the two together as a shared clock moves on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo-server/DemoSeason.h"

namespace demo {

class DemoLeagueTable {
public:
    struct Team {
        std::string id;  // "pt7"
        std::string name;
    };
    struct League {
        std::string id;  // the fake's, "g1"
        std::int64_t serverId = 0;  // the league server's (the fake's RPLGameID)
        std::string name;
        std::string description;
        // First and last days of the regular season and of the playoffs,
        // from the professional season's start.
        std::array<int, 4> days{};
        std::int64_t newsChannel = 0;
        std::int64_t videoChannel = 0;
    };
    struct Stage {
        std::string id;
        std::string league;
        std::string name;
        // 0 groups, 1 knock-out, 2 double elimination, 3 final.
        std::int64_t type = 0;
        // The rounds of the league server's schedule service that list it.
        std::vector<std::int64_t> serverRounds;
    };
    struct Group {
        std::string id;
        std::string stage;
        std::string name;
        std::vector<std::string> teams;  // in the order that breaks ties
        std::size_t promoted = 0;
    };
    struct Match {
        std::string id;
        std::string league;
        std::string stage;
        std::string left;  // empty: decided by `teamsFrom`
        std::string right;
        std::vector<std::string> teamsFrom;
        int day = 0;  // its start, from the professional season's start
        int hour = 0;
        int hours = 0;
        std::string description;
        std::optional<std::array<std::int64_t, 2>> live;
        std::array<std::int64_t, 2> result{};
        int bracket = 0;  // of a double elimination: 0 winners', 1 losers'
        int bracketRound = 0;
    };
    // A match where it stands: 0 to come, 1 live, 2 ended; its teams (empty
    // while not known), its scores and its winner (empty until it ended).
    struct Standing {
        int state = 0;
        std::string left;
        std::string right;
        std::int64_t leftScore = 0;
        std::int64_t rightScore = 0;
        std::string winner;
        std::string loser;
    };

    // The project's table, read once; throws std::runtime_error when it
    // cannot be read or does not hold together.
    static const DemoLeagueTable& shipped();
    static std::string shippedPath();
    // A table from its JSON text; nullopt with `error` when it is no table.
    static std::optional<DemoLeagueTable> parse(const std::string& text, std::string* error);

    const std::vector<Team>& teams() const { return teams_; }
    const std::vector<League>& leagues() const { return leagues_; }
    const std::vector<Stage>& stages() const { return stages_; }
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Match>& matches() const { return matches_; }
    const League* leagueOfServerId(std::int64_t serverId) const;
    const Stage* stage(const std::string& id) const;
    const Match* match(const std::string& id) const;
    // "" for an unknown team.
    std::string teamName(const std::string& id) const;
    // The league server's id of a team: the number of its "pt" id; 0 for none.
    static std::int64_t teamServerId(const std::string& id);

    // Times written for the demo moment (DemoSeason::at moves them).
    static double startOf(const Match& match);
    static double endOf(const Match& match);
    static double dayOf(int day);
    // Where a match stands at `now` (Unix seconds) on the seasons of `season`.
    Standing at(const Match& match, const DemoSeason& season, double now) const;
    // 0 not begun, 1 in progress, 2 ended.
    static std::int64_t stateOf(const League& league, const DemoSeason& season, double now);
    // A group's teams by points (three a win of its ended matches), ties in
    // its order, with whether they went through: only once all its matches
    // have ended.
    std::vector<std::pair<std::string, std::int64_t>> table(const Group& group, const DemoSeason& season,
                                                            double now, bool* ended) const;

private:
    Standing at(const Match& match, const DemoSeason& season, double now, int depth) const;

    std::vector<Team> teams_;
    std::vector<League> leagues_;
    std::vector<Stage> stages_;
    std::vector<Group> groups_;
    std::vector<Match> matches_;
};

}  // namespace demo
