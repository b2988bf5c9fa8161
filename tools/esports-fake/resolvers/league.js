// Stand-in until the leagues' resolvers land: the matches to guess on with
// their bets. The leagues' own file replaces this one.
module.exports = (ctx) => {
  const teamById = (id) => (ctx.state.leagueTeams || []).find((t) => t.id === id) || null;
  return {
    Query: {
      matches: (_, args) => {
        const list = (ctx.state.leagueMatches || []).filter((m) => !args.game || m.gameId === args.game);
        const from = Math.max(0, args.offset || 0);
        return list.slice(from, from + Math.max(0, args.limit ?? list.length));
      },
      match: (_, { id }) => (ctx.state.leagueMatches || []).find((m) => m.id === id) || null,
    },
    Match: {
      leftTeam: (m) => teamById(m.leftTeamId),
      rightTeam: (m) => teamById(m.rightTeamId),
      game: (m) => (ctx.state.leagues || []).find((g) => g.id === m.gameId) || null,
      bet: (m) => (ctx.state.bets || []).filter((b) => b.matchId === m.id),
    },
  };
};
