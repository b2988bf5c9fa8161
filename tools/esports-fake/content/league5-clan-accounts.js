'use strict';
// The league team 霜刃战队 owns the community's team account 60100, so its
// matches show on that team's home page; the player team 星火 (team001)
// already owns 60000 and brings its honours. A team account is a user of
// the server like any other: a red packet from its home page reaches it.

const TEAM_ACCOUNTS = [[60000, '星火'], [60100, '霜刃战队']];

module.exports = (state) => {
  const team = (state.leagueTeams || []).find((t) => t.id === 'pt1');
  if (team) team.uid = 60100;
  for (const [uid, name] of TEAM_ACCOUNTS) {
    if (!state.players[uid]) state.seedPlayer(uid, name, { signature: '', cityId: null });
  }
};
