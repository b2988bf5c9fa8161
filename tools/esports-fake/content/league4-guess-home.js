// Guess-home seeds: the year-round open cup (g4) with four teams, their
// earlier meetings in it and two matches of theirs close ahead whose start
// times follow the fake's clock (set to the tour's clock by scripts/run),
// each with bets, one of them hot with a banner; so the guess home shows
// rows that count down by the second. The open runs from the players' new
// year (or its earliest meeting, were that before) until the winter
// league's final is long over, so its matches are inside its period on any
// clock; the first-generation seeds (league5-firstgen-bets.js) play in it
// too. Seeded after the leagues, whose matches and teams it joins.
const { DAY, playersYearStart } = require('../season-clock');
// The professional leagues' season at the demo moment (league.js); seeded on
// another clock it moves as league.js's does.
const DEMO_LEAGUE_SEASON = 1796083200 - 11 * DAY;
// The open's earliest meeting lies 59 days before that season; it ends 40
// days after it, ten days after the winter league.
const OPEN_CUP_DAYS_BEFORE = 62;
const OPEN_CUP_DAYS_AFTER = 40;

const guessHomeTeams = [
  { id: 'gt1', name: '赤焰' },
  { id: 'gt2', name: '苍狼' },
  { id: 'gt3', name: '银翼' },
  { id: 'gt4', name: '玄武' },
];

// The open's first day: the players' year's, or one before its earliest
// meeting when that lies in the year before.
function openCupStart(now, season) {
  return Math.min(playersYearStart(now), season - OPEN_CUP_DAYS_BEFORE * DAY);
}

module.exports = (state, ctx) => {
  if (!Array.isArray(state.leagueMatches) || !Array.isArray(state.leagueTeams) || !Array.isArray(state.bets)) return;
  for (const [i, team] of guessHomeTeams.entries()) {
    state.leagueTeams.push({ id: team.id, name: team.name, logo: ctx.picture(`team/pt${i + 1}.png`), uid: 0,
      avgKill: 14.5, winRate: 0.5, status: 0 });
  }
  const season = DEMO_LEAGUE_SEASON + ctx.seasons.shift;
  const openStart = openCupStart(ctx.now(), season);
  const openEnd = season + OPEN_CUP_DAYS_AFTER * DAY;
  state.leagues.push({
    id: 'g4', name: '青锋杯·四季公开赛', description: '四季常开的公开赛，各路战队随时同场竞技。',
    logo: ctx.picture('league/g4-logo.png'), banner: ctx.picture('league/g4-banner.png'),
    regularStartTime: String(openStart), regularEndTime: String(openEnd - 10 * DAY),
    playoffsStartTime: String(openEnd - 9 * DAY), playoffsEndTime: String(openEnd),
    startTime: String(openStart), endTime: String(openEnd),
    state: 1, newsChannel: 0, videoChannel: 0, ruleURL: 'https://esports.example/rules/g4.html',
    RPLGameID: 0, professionalLeague: 1, type: 1, AgainstPlanURL: '', totalComment: 0,
    teamIds: guessHomeTeams.map((t) => t.id), nowScheduleId: null,
  });
  const near = [
    { id: 'gm1', left: 'gt1', right: 'gt2', startIn: 50 * 60 },
    { id: 'gm2', left: 'gt3', right: 'gt4', startIn: 5 * 3600 + 20 * 60 },
  ];
  for (const seed of near) {
    const match = {
      id: seed.id, scheduleId: null, gameId: 'g4', leftTeamId: seed.left, rightTeamId: seed.right,
      winnerTeamId: null, group: 0, groupRound: 0, BORound: 3, description: 'BO3',
      leftTeamScore: 0, rightTeamScore: 0, winnerPromot: false, state: 0, videoURL: '', liveURL: '',
      toLatestBetUrl: `orvyn://esports/bet?match=${seed.id}`, syncKelData: false,
    };
    // Read at each request: the start stays the same distance from the clock's seed time.
    const seededAt = ctx.now();
    Object.defineProperty(match, 'startTime', { enumerable: true, get: () => String(seededAt + seed.startIn) });
    Object.defineProperty(match, 'endTime', { enumerable: true, get: () => String(seededAt + seed.startIn + 3 * 3600) });
    state.leagueMatches.push(match);
  }
  // The four teams met twice each in the open's autumn group stage: their
  // recent records and head-to-head, two group days apart.
  const cupDays = season - 58 * DAY;
  const pairs = [['gt1', 'gt2'], ['gt3', 'gt4'], ['gt1', 'gt3'], ['gt2', 'gt4'], ['gt1', 'gt4'], ['gt2', 'gt3']];
  const scores = [[2, 1], [0, 2], [2, 0], [1, 2], [2, 1], [2, 0], [1, 2], [2, 1], [0, 2], [2, 1], [2, 0], [1, 2]];
  scores.forEach(([leftTeamScore, rightTeamScore], i) => {
    const [left, right] = i < pairs.length ? pairs[i] : pairs[i - pairs.length].slice().reverse();
    const start = cupDays + Math.floor(i / 2) * DAY + (i % 2 ? 20 : 17) * 3600;
    state.leagueMatches.push({
      id: `gh${i + 1}`, scheduleId: null, gameId: 'g4', leftTeamId: left, rightTeamId: right,
      winnerTeamId: leftTeamScore > rightTeamScore ? left : right, group: 0, groupRound: 0, BORound: 3,
      description: '小组赛', leftTeamScore, rightTeamScore, winnerPromot: false, state: 2, videoURL: '', liveURL: '',
      toLatestBetUrl: '', syncKelData: false, startTime: String(start), endTime: String(start + 3 * 3600),
    });
  });

  const addBet = (n, matchId, name, shortName, odds, isHot) => {
    const id = `bet-${n}`;
    state.bets.push({
      id, name, shortName, type: 0, totalIn: 0, maxBet: 1000, minBet: 10, frequency: 1, status: -1,
      startTime: String(ctx.now() - 3600), endTime: String(ctx.now() + 86400), isHot,
      banner: isHot ? { url: ctx.picture(`bet-banner-${n}.png`) } : null,
      matchId,
      options: odds.map((value, side) => ({ id: `opt-${n}-${side + 1}`, title: side === 0 ? '左方胜' : '右方胜',
        odds: value, people: 0, totalBet: 0, isCorrect: false, side: side === 0 ? 'left' : 'right' })),
    });
  };
  addBet(2001, 'gm1', '赤焰 vs 苍狼：全场胜者', '全场胜者', [1.65, 2.25], true);
  addBet(2002, 'gm1', '赤焰 vs 苍狼：首条暴君归属', '首条暴君', [1.9, 1.9], false);
  addBet(2003, 'gm2', '银翼 vs 玄武：全场胜者', '全场胜者', [2.4, 1.58], false);
};
