// Leagues, stages, groups, matches (professional ones and the rounds of
// amateur matches) and post-match statistics, read from the seeded state;
// a match's state, score and statistics follow the fake's clock.

const { matchStateAt, matchAt } = require('../match-clock');
const { listedLeague } = require('../match-lists');

module.exports = (ctx) => {
  const state = () => ctx.state;
  // Teams of matches live with the leagues, the amateur matches or the
  // player teams.
  const teamById = (id) => {
    if (!id) return null;
    for (const list of [state().leagueTeams, state().amateurTeams, state().teams]) {
      const team = (list || []).find((t) => t.id === id);
      if (team) return team;
    }
    return null;
  };
  const leagueById = (id) => state().leagues.find((g) => g.id === id) || null;
  const scheduleById = (id) => state().leagueSchedules.find((s) => s.id === id) || null;
  const allMatches = () => state().leagueMatches.concat(state().amateurMatches || []);
  const page = (list, offset, limit) => {
    const from = Math.max(offset || 0, 0);
    return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(limit, 0));
  };
  const stateOf = (m) => matchStateAt(m, ctx.now());
  const clocked = (m) => matchAt(state(), m, ctx.now());
  const byStart = (a, b) => Number(a.startTime) - Number(b.startTime);
  const listedMatch = (m) => listedLeague(state(), m);
  // A team's record: the matches it played whose result stands by the clock,
  // none still to come or still being played, none of a league no list shows.
  const recordOf = (teamId, list) => list.filter((m) => stateOf(m) === 2
    && [clocked(m).leftTeamId, clocked(m).rightTeamId].includes(teamId));
  // A league team's figures of its record, as a bet's comparison shows them;
  // other teams keep theirs.
  const leagueTeam = (team) => (state().leagueTeams || []).includes(team);
  const recordFigures = (team) => {
    const record = recordOf(team.id, allMatches().filter(listedMatch));
    const won = record.filter((m) => clocked(m).winnerTeamId === team.id).length;
    return { played: record.length, winRate: record.length ? Math.round((won / record.length) * 10000) / 10000 : 0 };
  };
  // A group's table counted from its matches ended by the clock: three
  // points a win, most points first (ties as the group lists its teams);
  // the first `promoted` go through once every match of the group has
  // ended. A group without its teams listed keeps its seeded table.
  const groupTable = (g) => {
    if (!Array.isArray(g.teamIds)) return g.standings || [];
    const inGroup = (id) => g.teamIds.includes(id);
    const matches = state().leagueMatches.filter((m) => m.scheduleId === g.scheduleId
      && inGroup(m.leftTeamId) && inGroup(m.rightTeamId));
    const ended = matches.filter((m) => stateOf(m) === 2);
    const rows = g.teamIds.map((teamId) => ({
      teamId, score: 3 * ended.filter((m) => clocked(m).winnerTeamId === teamId).length, isPromoted: false,
    }));
    const table = rows.sort((a, b) => b.score - a.score);
    if (matches.length && ended.length === matches.length) {
      table.forEach((row, i) => { row.isPromoted = i < (g.promoted || 0); });
    }
    return table;
  };

  return {
    Query: {
      games: () => state().leagues,
      game: (_, { id }) => leagueById(id),
      schedules: (_, { game }) => state().leagueSchedules.filter((s) => s.gameId === game),
      groups: (_, { schedule }) => state().leagueGroups.filter((g) => g.scheduleId === schedule),
      matches: (_, args) => {
        if (args.schedule !== undefined && args.schedule !== null) {
          return state().leagueMatches.filter((m) => m.scheduleId === args.schedule).sort(byStart);
        }
        // A team's recent matches include its amateur ones. No list shows a
        // match of a league no list shows (the schedule page's check league),
        // unless it asks for that league.
        let list = args.team ? allMatches() : state().leagueMatches;
        list = list.filter(args.game ? (m) => m.gameId === args.game : listedMatch);
        // A team's matches are its record.
        if (args.team) list = recordOf(args.team, list);
        if (args.uid) {
          const uid = Number(args.uid);
          list = list.filter((m) => [clocked(m).leftTeamId, clocked(m).rightTeamId].some((id) => {
            const team = teamById(id);
            return team && Number(team.uid) === uid;
          }));
        }
        if (!args.game && !args.team && !args.uid) {
          // The guessing list of every league: what is still to come first,
          // soonest first, so that the first page is the matches open to
          // guess; then the begun and ended ones, latest first.
          const now = ctx.now();
          const ahead = list.filter((m) => Number(m.startTime) > now).sort(byStart);
          const begun = list.filter((m) => Number(m.startTime) <= now).sort((a, b) => byStart(b, a));
          return page(ahead.concat(begun), args.offset, args.limit);
        }
        // Latest first, as a league's guessing list and the recent matches show them.
        return page(list.sort((a, b) => byStart(b, a)), args.offset, args.limit);
      },
      match: (_, { id }) => allMatches().find((m) => m.id === id) || null,
      // Statistics come with the result.
      teamMatchDatas: (_, args) => {
        const match = allMatches().find((m) => m.id === args.match);
        if (!match || stateOf(match) !== 2) return [];
        return state().leagueGameData[`${args.match}#${args.round}`] || [];
      },
    },
    Game: {
      // Not begun (0) before its start, in progress (1) until its end, ended
      // (2) after, on the clock as it is read; one without times keeps its seed's.
      state: (g) => {
        const start = Number(g.startTime);
        const end = Number(g.endTime);
        if (!start || !end) return g.state;
        const now = ctx.now();
        return now < start ? 0 : now < end ? 1 : 2;
      },
      // The latest of its stages begun by the clock; before the first, the seed's.
      nowSchedule: (g) => {
        const begun = state().leagueSchedules.filter((s) => s.gameId === g.id && Number(s.startTime) <= ctx.now())
          .sort(byStart);
        if (begun.length) return begun[begun.length - 1];
        return g.nowScheduleId ? scheduleById(g.nowScheduleId) : null;
      },
      attendedTeams: (g) => (g.teamIds || []).map(teamById).filter(Boolean),
    },
    Schedule: {
      game: (s) => leagueById(s.gameId),
      match: (s) => state().leagueMatches.filter((m) => m.scheduleId === s.id).sort(byStart),
    },
    Group: {
      teams: (g) => groupTable(g),
      result: (g) => g.result || [],
      schedule: (g) => scheduleById(g.scheduleId),
    },
    GroupTeam: {
      team: (t) => teamById(t.teamId),
    },
    Match: {
      leftTeam: (m) => teamById(clocked(m).leftTeamId),
      rightTeam: (m) => teamById(clocked(m).rightTeamId),
      winnerTeam: (m) => teamById(clocked(m).winnerTeamId),
      state: (m) => stateOf(m),
      leftTeamScore: (m) => clocked(m).leftTeamScore,
      rightTeamScore: (m) => clocked(m).rightTeamScore,
      winnerPromot: (m) => clocked(m).winnerPromot,
      game: (m) => (m.gameId ? leagueById(m.gameId) : null),
      schedule: (m) => (m.scheduleId ? scheduleById(m.scheduleId) : null),
      // Bets are kept by the guessing content, each naming its match.
      bet: (m) => (state().bets || []).filter((b) => [b.matchId, b.match, b.match && b.match.id].includes(m.id)),
    },
    Team: {
      winRate: (team) => (leagueTeam(team) ? recordFigures(team).winRate : team.winRate),
      attendCount: (team) => (leagueTeam(team) ? recordFigures(team).played : team.attendCount),
    },
    TeamMatchData: {
      team: (d) => teamById(d.teamId),
    },
  };
};
