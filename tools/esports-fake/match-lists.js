'use strict';
// Which matches the lists show. The schedule page's check league has stages
// of its own but is no league of the lists (content/league2-schedule.js): its
// matches stay out of every list that does not ask for that league by name,
// so that a player never meets them.

function listedLeague(state, match) {
  return !match.gameId || !state.leagueSchedules.some((s) => s.gameId === match.gameId)
    || state.leagues.some((g) => g.id === match.gameId);
}

module.exports = { listedLeague };
