// Stand-in until the leagues' content lands: two teams and three matches to
// guess on, in the shape the leagues keep them. The leagues' own file
// replaces this one.
module.exports = (state) => {
  state.leagueTeams = [
    { id: 'pt1', name: '青岚', logo: null, avgKill: 14.2, winRate: 0.61 },
    { id: 'pt2', name: '北原狼', logo: null, avgKill: 12.8, winRate: 0.55 },
  ];
  state.leagues = [{ id: 'g1', name: '云梦职业联赛' }];
  state.leagueMatches = [1, 2, 3].map((i) => ({
    id: `lm${i}`, gameId: 'g1', leftTeamId: 'pt1', rightTeamId: 'pt2', state: 0,
    startTime: String(1765100000 + i * 3600), leftTeamScore: 0, rightTeamScore: 0,
  }));
};
