// Guess-record seeds: the demo player's stakes on a settled and a cancelled
// bet (its guess record, its place in the rankings and on the settled bet's
// rich list), more talk on the settled bet, and honours of the league teams
// for the bet pages' analysis. Seeded after the leagues and the guess home.
const leagueHonourTitles = ['星陨杯', '山海联赛', '风暴邀请赛', '群星挑战赛'];
const leagueHonourRanks = ['冠军', '亚军', '季军', '四强'];

module.exports = (state, ctx) => {
  if (!Array.isArray(state.bets) || typeof state.placeBetOrder !== 'function') return;
  const bet = (id) => state.bets.find((b) => b.id === id);
  const settled = bet('bet-1006');
  const cancelled = bet('bet-1007');
  const base = 1765000000;
  if (settled && cancelled) {
    // The demo player (91001): a winning and a losing stake on the settled
    // bet, and a refunded one on the cancelled bet.
    state.placeBetOrder(91001, settled, settled.options[0], 200, 1, false, base - 86400 + 5 * 3600 + 900);
    state.placeBetOrder(91001, settled, settled.options[1], 50, 0, false, base - 86400 + 5 * 3600 + 1200);
    state.placeBetOrder(91001, cancelled, cancelled.options[1], 100, 1, false, base - 86400 + 6 * 3600 + 600);
    // Two more players on the settled bet, so its rich list runs past the medals.
    state.placeBetOrder(71006, settled, settled.options[0], 80, 1, false, base - 86400 + 5 * 3600 + 1500);
    state.placeBetOrder(71005, settled, settled.options[0], 60, 1, false, base - 86400 + 5 * 3600 + 1800);
  }
  if (Array.isArray(state.comments)) {
    const say = (uid, content, likes, at) => {
      state.comments.push({ id: `comment-${state.comments.length + 1}`, seq: state.comments.length + 1, uid,
        topic: { betId: 'bet-1006' }, content, likes, createTime: base + at, replyToId: null, likedBy: [], type: 0 });
    };
    say(71001, '流云这把运营太稳了，赔率低也值得', 21, 700);
    say(71003, '天穹第二条龙团打得可惜', 9, 800);
    say(91002, '下次再跟一波流云', 2, 900);
    state.commentSeq = state.comments.length;
  }
  for (const [i, team] of (state.leagueTeams || []).entries()) {
    if (Array.isArray(team.glory) && team.glory.length) continue;
    team.glory = [0, 1, 2].map((k) => ({
      dateTime: base - (k + 1) * 90 * 86400 - i * 3600,
      title: leagueHonourTitles[(i + k) % leagueHonourTitles.length],
      rank: leagueHonourRanks[(i + k) % leagueHonourRanks.length],
      good: '',
      game: null,
    }));
  }
};
