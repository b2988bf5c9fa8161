// Stand-in until the leagues' resolvers land: no matches yet. The leagues'
// own file replaces this one.
module.exports = () => ({
  Query: {
    matches: () => [],
    match: () => null,
  },
});
