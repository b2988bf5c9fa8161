'use strict';
// League teams that own one of the community's team accounts (the clubs of
// the demo backend) carry its uid, so that their matches show on that team's
// home page: 霜刃战队 owns 60100, 青岚电竞 60400. The player team 星火
// (team001) already owns 60000 and brings its honours. A team account is a
// user of the server like any other: a red packet from its home page reaches it.

const LEAGUE_TEAM_ACCOUNTS = { pt1: 60100, pt4: 60400 };
const TEAM_ACCOUNTS = [[60000, '星火'], [60100, '霜刃战队'], [60400, '青岚电竞']];

module.exports = (state) => {
  for (const team of state.leagueTeams || []) {
    if (LEAGUE_TEAM_ACCOUNTS[team.id]) team.uid = LEAGUE_TEAM_ACCOUNTS[team.id];
  }
  for (const [uid, name] of TEAM_ACCOUNTS) {
    if (!state.players[uid]) state.seedPlayer(uid, name, { signature: '', cityId: null });
  }
};
