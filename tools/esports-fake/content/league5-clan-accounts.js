'use strict';
// The league team 霜刃战队 owns the community's team account 60100, so its
// matches show on that team's home page; the player team 星火 (team001)
// already owns 60000 and brings its honours.

module.exports = (state) => {
  const team = (state.leagueTeams || []).find((t) => t.id === 'pt1');
  if (team) team.uid = 60100;
};
