'use strict';
// What the amateur tour needs of seeds that run after league6-amateur-tour.js
// (teams.js makes the demo player, user.js the honour list): the demo
// player's contest profile is complete (a university, for school matches),
// and he and 70201 hold honours of the ended match 临江冬日网吧赛 (end-cup)
// and of the national match.
//   Honours: gl-end-1 (10006, 冠军), gl-end-2 (70201, 亚军), gl-am1-1 (70201, 季军).

// 2026-12-01 00:00 UTC at the demo moment; it moves as league6-amateur-tour.js's.
const DEMO_SEASON = 1796083200;
const DAY = 86400;

module.exports = (state, ctx) => {
  const SEASON = DEMO_SEASON + ctx.seasons.shift;
  const demo = state.players[state.demoUid || 10006];
  if (demo) demo.universityId = demo.universityId || 'un01';
  const gameOf = (id) => {
    const game = (state.amateurGames || []).find((g) => g.id === id);
    return game ? { id: game.id, title: game.title } : { id, title: '' };
  };
  const honour = (id, uid, gameId, rank, good, dateTime) => ({
    id, title: gameOf(gameId).title, rank, good, uid, dateTime, unprofessionalGame: gameOf(gameId),
  });
  state.glories = (state.glories || []).concat([
    honour('gl-end-1', 10006, 'end-cup', '冠军', '3000 元与奖杯', SEASON - 18 * DAY),
    honour('gl-end-2', 70201, 'end-cup', '亚军', '1500 元', SEASON - 18 * DAY),
    honour('gl-am1-1', 70201, 'am1', '季军', '', SEASON - 60 * DAY),
  ]);
};
