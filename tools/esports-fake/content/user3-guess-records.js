// Guess-record seeds: a settled bet on an ended league match with its
// stakes (the demo player's guess record, the rankings and the bet's rich
// list; the demo player's winnings are in the balance) and talk, the demo player's refunded stake on the cancelled bet, and
// honours of the league teams for the bet pages' analysis. Seeded last: the
// demo player (teams.js), the bets and the leagues exist by then.
const guessDemoUid = 10006;
const leagueHonourTitles = ['星陨杯', '山海联赛', '风暴邀请赛', '群星挑战赛'];
const leagueHonourRanks = ['冠军', '亚军', '季军', '四强'];

module.exports = (state, ctx) => {
  if (!Array.isArray(state.bets) || typeof state.placeBetOrder !== 'function') return;
  // Stakes and talk of the last days, so the record shows their times as recent.
  const base = ctx.now();
  const teamName = (id) => ((state.leagueTeams || []).find((t) => t.id === id) || {}).name || '';
  const ended = (state.leagueMatches || []).find((m) => m.state === 2 && m.leftTeamId && m.rightTeamId);
  if (ended) {
    const id = 'bet-3101';
    const settled = {
      id, name: `${teamName(ended.leftTeamId)} vs ${teamName(ended.rightTeamId)}：全场胜者`, shortName: '全场胜者',
      type: 0, totalIn: 0, maxBet: 1000, minBet: 10, frequency: 1, status: -1, isHot: false, banner: null,
      startTime: String(Number(ended.startTime) - 86400), endTime: ended.startTime, matchId: ended.id,
      seedResult: { winner: 0 },
      options: [1.35, 3.1].map((odds, side) => ({ id: `opt-3101-${side + 1}`, title: side === 0 ? '左方胜' : '右方胜',
        odds, people: 0, totalBet: 0, isCorrect: false, side: side === 0 ? 'left' : 'right' })),
    };
    state.bets.push(settled);
    // Stakes in the hours before the match, paid from the purses; the
    // settlement at the end of the seed pays the winners.
    const stake = (uid, side, money, cost, hoursBefore, minutes) => state.seedStake(uid, settled,
      settled.options[side], money, cost, false, Number(ended.startTime) - hoursBefore * 3600 + minutes * 60);
    // The demo player: a winning and a losing stake.
    stake(guessDemoUid, 0, 200, 1, 3, 15);
    stake(guessDemoUid, 1, 50, 0, 3, 20);
    // The regulars: winners by size, so the rich list runs past the medals.
    [[71002, 400], [71004, 300], [71001, 150], [71006, 80], [71005, 60]].forEach(([uid, money], i) => {
      stake(uid, 0, money, 1, 3, 30 + i * 5);
    });
    stake(71003, 1, 120, 1, 3, 60);
    if (Array.isArray(state.comments)) {
      const say = (uid, content, likes, minutes) => {
        state.comments.push({ id: `comment-${state.comments.length + 1}`, seq: state.comments.length + 1, uid,
          topic: { betId: id }, content, likes, createTime: base - 2 * 86400 + minutes * 60, replyToId: null,
          likedBy: [], type: 0 });
      };
      say(71001, '这把运营太稳了，赔率低也值得', 21, 10);
      say(71003, '第二条龙团打得可惜', 9, 20);
      say(10006, '下次还跟左边', 2, 30);
      state.commentSeq = state.comments.length;
    }
  }
  const cancelled = state.bets.find((b) => b.id === 'bet-1007');
  if (cancelled) {
    state.seedStake(guessDemoUid, cancelled, cancelled.options[1], 100, 1, false, Number(cancelled.startTime) + 3 * 3600);
  }
  for (const [i, team] of (state.leagueTeams || []).entries()) {
    if (Array.isArray(team.glory) && team.glory.length) continue;
    team.glory = [0, 1, 2].map((k) => ({
      dateTime: base - (k + 1) * 90 * 86400 - i * 3600,
      title: leagueHonourTitles[(i + k) % leagueHonourTitles.length],
      rank: leagueHonourRanks[(i + k) % leagueHonourRanks.length],
      good: '',
      game: { id: `honour-${k + 1}`, name: leagueHonourTitles[(i + k) % leagueHonourTitles.length] },
    }));
  }
};
