// Seeds of the older bet page that push links open: an open bet of a live
// match with experts backing both sides, five earlier meetings of its teams
// and their figures; a settled bet with a ranking of five and the demo player's
// orders; a bet without a match on the open's champion. The teams
// play in the year-round open (g4, league4-guess-home.js), which holds all
// their matches. Seeded after the leagues, whose league and team pictures
// it reuses.
const { playersYearStart } = require('../season-clock');

// The professional leagues' season at the demo moment (league.js); seeded on
// another clock it moves as league.js's does.
const DEMO_LEAGUE_SEASON = 1796083200 - 11 * 86400;

const firstGenTeams = [
  { id: 'ft1', name: '霜刃', picture: 'pt1', avgKill: 18.5, KDA: 4.2, avgMoney: 61200 },
  { id: 'ft2', name: '炎阳', picture: 'pt2', avgKill: 15.5, KDA: 3.6, avgMoney: 58800 },
  { id: 'ft3', name: '碧落', picture: 'pt3', avgKill: 13.5, KDA: 3.1, avgMoney: 55400 },
];

const firstGenExperts = [
  { uid: 72001, name: '云端解说·北辰', signature: '十年解说，只讲数据' },
  { uid: 72002, name: '主播小满', signature: '每晚八点开播，一起看比赛' },
  { uid: 72003, name: '战术板老周', signature: '' },
  { uid: 72004, name: '退役选手阿澈', signature: '中路是我的家' },
  { uid: 72005, name: '数据党七七', signature: '赔率之下皆是概率' },
];

const firstGenEarners = [
  { uid: 73001, name: '锦鲤本鲤' },
  { uid: 73002, name: '夜航船' },
  { uid: 73003, name: '白衣渡江' },
  { uid: 73004, name: '一念成诗' },
];

module.exports = (state, ctx) => {
  if (!Array.isArray(state.leagueMatches) || !Array.isArray(state.leagueTeams) || !Array.isArray(state.bets)) return;
  const openCup = state.leagues.find((g) => g.id === 'g4');
  if (!openCup) return;
  for (const team of firstGenTeams) {
    openCup.teamIds.push(team.id);
    state.leagueTeams.push({ id: team.id, name: team.name, logo: ctx.picture(`team/${team.picture}.png`), uid: 0,
      // Win rate and appearances are counted from the team's record (resolvers/league.js).
      avgKill: team.avgKill, KDA: team.KDA, avgMoney: team.avgMoney, status: 0 });
  }
  for (const p of [...firstGenExperts, ...firstGenEarners]) {
    if (state.players[p.uid]) continue;
    state.seedPlayer(p.uid, p.name, { signature: p.signature || '', soulGold: 3000, account: 500 });
  }
  const now = ctx.now();
  // Early in the players' year (the open's first days), before every other
  // match, so that the latest-first match lists keep their order while the
  // stakes' times still read as this year's dates ("1月4日", not a cut
  // "2023年1…").
  const yearStart = playersYearStart(now);
  const played = Math.min(yearStart + 3 * 86400, now - 3 * 86400);
  const match = (id, state_, left, right, extra) => Object.assign({
    id, scheduleId: null, gameId: 'g4', leftTeamId: left, rightTeamId: right, winnerTeamId: null, group: 0,
    groupRound: 0, BORound: 3, description: 'BO3', leftTeamScore: 0, rightTeamScore: 0, winnerPromot: false,
    state: state_, videoURL: '', liveURL: '', toLatestBetUrl: '', syncKelData: false,
    startTime: String(played), endTime: String(played + 3 * 3600),
  }, extra);
  // The open bet's match starts two hours after the seed: stakes close then.
  state.leagueMatches.push(
    match('fgm1', 0, 'ft1', 'ft2', { liveURL: 'https://live.wuyin.example/room/8',
      startTime: String(now + 2 * 3600), endTime: String(now + 5 * 3600) }),
    match('fgm2', 2, 'ft1', 'ft3', { winnerTeamId: 'ft1', leftTeamScore: 2, rightTeamScore: 1,
      videoURL: 'https://video.wuyin.example/fgm2.mp4', startTime: String(played - 86400), endTime: String(played - 80000) }),
  );
  // A bet of an ended match closed at its start; the others close in a day
  // or when their match starts.
  const bet = (id, name, shortName, status, matchId, options) => {
    const ended = state.leagueMatches.find((m) => m.id === matchId && m.state === 2);
    const closes = ended ? Number(ended.startTime) : now + 86400;
    const seeded = {
      id, name, shortName, type: 0, totalIn: 0, maxBet: 1000, minBet: 10, frequency: 1, status: -1,
      startTime: String(ended ? closes - 86400 : now - 3600), endTime: String(closes), isHot: false, banner: null,
      matchId, seedResult: status === 3 ? { winner: options.findIndex((o) => o.won) } : null,
      options: options.map((o, i) => ({ id: `opt-${id}-${i + 1}`, title: o.title, odds: o.odds, people: 0, totalBet: 0,
        isCorrect: false, side: i === 0 ? 'left' : 'right', teamId: o.teamId })),
    };
    state.bets.push(seeded);
    return seeded;
  };
  const open = bet('bet-3001', '霜刃 vs 炎阳：全场胜者', '全场胜者', -1, 'fgm1', [
    { title: '霜刃胜', odds: 1.72, teamId: 'ft1' }, { title: '炎阳胜', odds: 2.15, teamId: 'ft2' }]);
  const settled = bet('bet-3002', '霜刃 vs 碧落：全场胜者', '全场胜者', 3, 'fgm2', [
    { title: '霜刃胜', odds: 1.6, teamId: 'ft1', won: true }, { title: '碧落胜', odds: 2.4, teamId: 'ft3' }]);
  // The open's champion: one option for each team still in it (the open
  // eliminates nobody, so all of its teams), these three first.
  const championOdds = { ft1: 2.8, ft2: 3.2, ft3: 4.5 };
  const contenders = ['ft1', 'ft2', 'ft3', ...openCup.teamIds.filter((id) => !championOdds[id])];
  const hot = bet('bet-3003', '四季公开赛冠军归属', '冠军竞猜', -1, null, contenders.map((teamId, i) => ({
    title: `${state.leagueTeams.find((t) => t.id === teamId).name}夺冠`, odds: championOdds[teamId] || 6 + i,
    teamId })));

  // The open bet's odds move under its first stake: the demo confirms them.
  state.oddsMoveOnFirstStake = state.oddsMoveOnFirstStake || {};
  state.oddsMoveOnFirstStake[open.id] = [1.78, 2.08];

  // Stakes come in the hour after each bet opened; they are paid from the
  // players' purses, and the settled bet pays its winners at the end of the seed.
  let minute = 0;
  const place = (uid, target, side, money, cost, expert) => state.seedStake(uid, target, target.options[side], money,
    cost, expert, Number(target.startTime) + 600 + (minute += 1) * 60);
  // Experts on both sides of the open bet: four on the left, two on the right.
  firstGenExperts.slice(0, 4).forEach((p, i) => place(p.uid, open, 0, 100 + i * 50, 1, true));
  firstGenExperts.slice(3).forEach((p, i) => place(p.uid, open, 1, 120 + i * 30, 1, true));
  // The settled bet: four earners on the winning side, and the demo player
  // (10006 of the demo backend) on both sides.
  firstGenEarners.map((p) => p.uid).forEach((uid, i) => place(uid, settled, 0, 500 - i * 80, 1, false));
  place(10006, settled, 0, 150, 1, false);
  place(10006, settled, 1, 60, 0, false);
  place(72002, hot, 2, 200, 1, false);

  // Five earlier meetings of the open bet's teams in the open, this autumn
  // and in the winter league's weeks: their head-to-head and part of their
  // recent records.
  const season = DEMO_LEAGUE_SEASON + ctx.seasons.shift;
  [[9, 2, 1], [3, 0, 2], [-50, 2, 0], [-55, 1, 2], [-59, 2, 1]].forEach(
    ([day, leftTeamScore, rightTeamScore], i) => {
      const [left, right] = i % 2 ? ['ft2', 'ft1'] : ['ft1', 'ft2'];
      const start = season + day * 86400 + 17 * 3600;
      state.leagueMatches.push(match(`fgvs-${i + 1}`, 2, left, right, { leftTeamScore, rightTeamScore,
        winnerTeamId: leftTeamScore > rightTeamScore ? left : right, startTime: String(start),
        endTime: String(start + 3 * 3600) }));
    });

  const say = (uid, content, likes, at) => {
    state.comments.push({ id: `comment-${state.comments.length + 1}`, seq: state.comments.length + 1, uid,
      topic: { betId: open.id }, content, likes, createTime: now - at, replyToId: null, likedBy: [], type: 0 });
  };
  say(72001, '霜刃近期状态火热，这局看好左边', 16, 600);
  say(72002, '炎阳的打野很凶，别小看', 9, 900);
  say(73001, '已经下注，坐等开奖', 4, 1200);
  say(72004, '中路对位才是关键', 2, 1500);
  state.commentSeq = state.comments.length;
};
