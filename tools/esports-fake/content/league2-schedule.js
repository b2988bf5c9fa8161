// The schedule of the demo's professional league (g1): groups A to D of
// four teams with their round-robin matches, an eight-team round, the
// semi-finals and the final, with matches ended, live and not started, their
// live and video pages and bet links. Eight more teams join the league's
// eight; some of the teams have a home page. Runs after league.js and
// changes what it left.

const { HOUR, DAY } = require('../season-clock');
// The professional leagues' season at the demo moment (league.js); seeded on
// another clock it moves as league.js's does.
const DEMO_LEAGUE_SEASON = 1796083200 - 11 * DAY;

const TABLE = require('../league-table.json');

// The table's teams after league.js's twelve.
const MORE_TEAMS = TABLE.teams.slice(12).map(([, name]) => name);

// Teams with a home page (a registered team account).
const TEAM_HOMES = { pt1: 78001, pt3: 78003, pt6: 78006, pt13: 78013 };

// Bet pages of the mobile esports site, which the in-app router opens.
const betLink = (betId) => `http://127.0.0.1/bet/${betId}.html`;

module.exports = (state, ctx) => {
  const teams = state.leagueTeams;
  MORE_TEAMS.forEach((name, i) => {
    const id = `pt${13 + i}`;
    if (teams.some((t) => t.id === id)) return;
    teams.push({
      id, name, logo: ctx.picture(`esports/team/${id}.png`), uid: 0,
      avgKill: 11 + (i * 5) % 7 + 0.5, winRate: Math.round((0.4 + ((i * 11) % 40) / 100) * 100) / 100, status: 0,
    });
  });
  for (const team of teams) {
    if (TEAM_HOMES[team.id]) team.uid = TEAM_HOMES[team.id];
  }

  const SEASON = DEMO_LEAGUE_SEASON + ctx.seasons.shift;
  seedScheduleChecks(state, SEASON);

  const league = state.leagues.find((g) => g.id === 'g1');
  if (!league) return;
  const groupStage = TABLE.groups.filter((g) => g.stage === 's1');
  league.teamIds = groupStage.flatMap((g) => g.teams);

  // The table's four groups, each a round robin of its own teams: the group
  // matches are the only record of the stage, and the tables are counted from
  // them (resolvers/league.js). Each team beats the ones listed after it, so
  // that the first two of each group meet in the eight-team round as it pairs
  // them.
  for (const group of groupStage) {
    state.leagueGroups.push({
      id: group.id, name: group.name, scheduleId: 's1',
      startTime: String(SEASON), endTime: String(SEASON + 20 * DAY), teamIds: group.teams.slice(),
      promoted: group.promoted,
    });
  }
  for (const seed of TABLE.matches.filter((m) => m.stage === 's1')) {
    const start = SEASON + seed.day * DAY + seed.hour * HOUR;
    const [leftTeamScore, rightTeamScore] = seed.result;
    state.leagueMatches.push({
      id: seed.id, scheduleId: 's1', gameId: seed.league, leftTeamId: seed.left, rightTeamId: seed.right,
      winnerTeamId: leftTeamScore > rightTeamScore ? seed.left : seed.right,
      group: 0, groupRound: 0, BORound: seed.bestOf, startTime: String(start), endTime: String(start + seed.hours * HOUR),
      description: seed.description, leftTeamScore, rightTeamScore, winnerPromot: false, state: 2,
      videoURL: `https://esports.example/replay/${seed.id}`, liveURL: '',
      toLatestBetUrl: `orvyn://esports/bet?match=${seed.id}`, syncKelData: true, outcome: seed.result,
    });
  }

  const matchesOf = (scheduleId) => state.leagueMatches.filter((m) => m.scheduleId === scheduleId)
    .sort((a, b) => Number(a.startTime) - Number(b.startTime));
  // A match's bet link opens its newest bet; a match without bets has none.
  // Bets are all seeded by the end.
  const linked = [...matchesOf('s2'), ...matchesOf('s3'), ...matchesOf('s4')];
  state.afterSeeds = state.afterSeeds || [];
  state.afterSeeds.push((seeded) => {
    for (const match of linked) {
      const newest = (seeded.bets || []).filter((b) => b.matchId === match.id)
        .sort((a, b) => Number(b.startTime) - Number(a.startTime))[0];
      match.toLatestBetUrl = newest ? betLink(newest.id) : '';
    }
  });

  // Eight-team round: ended, with their recordings but one.
  const eight = matchesOf('s2');
  if (eight[2]) eight[2].videoURL = '';

  // Semi-finals: one live with both pages, one to come. A knock-out of the
  // eight-team round's winners (league.js's stage type): no losers' bracket.
  const semis = matchesOf('s3');
  if (semis[0]) {
    Object.assign(semis[0], { state: 1, leftTeamScore: 1, rightTeamScore: 0,
      liveURL: `https://esports.example/live/${semis[0].id}`, videoURL: `https://esports.example/replay/${semis[0].id}` });
  }
};

// A league no list shows, for the schedule page's checks: stages of every
// type in one reply (the group stage with five groups, one of three teams),
// a second group stage, a group stage whose groups never came, and a stage
// of a type without a page of its own. It lies 100 days after the demo
// league's season began and moves with it (season-clock.js).
function seedScheduleChecks(state, season) {
  const base = season + 100 * DAY;
  const stages = [
    ['sx1', '循环赛', 0], ['sx2', '八强赛', 1], ['sx3', '半决赛', 2], ['sx4', '总决赛', 3],
    ['sx5', '第二阶段', 0], ['sx6', '附加赛', 0], ['sx7', '表演赛', 7],
  ];
  stages.forEach(([id, name, type], i) => {
    if (state.leagueSchedules.some((s) => s.id === id)) return;
    state.leagueSchedules.push({ id, name, gameId: 'gsx', type,
      startTime: String(base + i * DAY), endTime: String(base + i * DAY + DAY) });
  });
  const group = (id, scheduleId, name, ids, promoted) => state.leagueGroups.push({
    id, name, scheduleId, startTime: String(base), endTime: String(base + DAY),
    standings: ids.map((teamId, i) => ({ teamId, score: 10 - i, isPromoted: i < promoted })),
  });
  group('grx1', 'sx1', 'A组', ['pt1', 'pt2', 'pt3', 'pt4'], 2);
  group('grx2', 'sx1', 'B组', ['pt5', 'pt6', 'pt7'], 1);
  group('grx3', 'sx1', 'C组', ['pt8', 'pt9', 'pt10', 'pt11'], 0);
  group('grx4', 'sx1', 'D组', ['pt12', 'pt13', 'pt14', 'pt15'], 2);
  group('grx5', 'sx1', 'E组', ['pt16', 'pt17', 'pt18', 'pt19'], 2);
  group('grx6', 'sx5', 'F组', ['pt1', 'pt5', 'pt3', 'pt7'], 2);
  let n = 1;
  const match = (scheduleId, left, right, extra) => state.leagueMatches.push(Object.assign({
    id: `mx${n}`, scheduleId, gameId: 'gsx', leftTeamId: left, rightTeamId: right, winnerTeamId: null,
    group: 0, groupRound: 0, BORound: 3, startTime: String(base + (n++) * 3600), endTime: '',
    description: '', leftTeamScore: 0, rightTeamScore: 0, winnerPromot: false, state: 0,
    videoURL: '', liveURL: '', toLatestBetUrl: '', syncKelData: false,
  }, extra));
  match('sx2', 'pt1', 'pt6', { state: 2, leftTeamScore: 2, rightTeamScore: 1, winnerTeamId: 'pt1',
    videoURL: 'https://esports.example/replay/mx1', toLatestBetUrl: betLink('bet-1001') });
  match('sx2', 'pt3', 'pt8', { state: 1, leftTeamScore: 0, rightTeamScore: 1,
    liveURL: 'https://esports.example/live/mx2' });
  match('sx3', 'pt1', 'pt3', { state: 0, group: 1, groupRound: 0, description: '胜者进入总决赛' });
  match('sx4', 'pt1', 'pt8', { state: 0, startTime: '' });
  // Ended before the first one, so that half an hour after the second one
  // starts every match stands as seeded.
  match('sx6', 'pt2', 'pt4', { state: 2, leftTeamScore: 2, rightTeamScore: 0, winnerTeamId: 'pt2',
    startTime: String(base + 1800) });
  match('sx7', 'pt5', 'pt7', { state: 3 });
}
