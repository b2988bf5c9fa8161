'use strict';
// A league team's win rate and appearances, as a bet's comparison and a team
// page show them, are counted from its record (the matches it played that
// have ended by the clock), and move with it.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake, CHECK_NOW } = require('./fakeUnderCheck');

const { DEMO_MOMENT, DAY } = require(path.join(__dirname, '../../../tools/esports-fake/season-clock.js'));

const FIGURES = 'id winRate attendCount';

// Every league team a player meets beside a bet or a league, with what its
// record says.
async function figureProblems(fake) {
  const teams = new Map();
  const { games } = await fake.data(`{ games { attendedTeams { ${FIGURES} } } }`);
  for (const game of games) for (const team of game.attendedTeams) teams.set(team.id, team);
  const { bets } = await fake.data(`{ bets { betOptions { team { ${FIGURES} } } } }`);
  for (const bet of bets) for (const o of bet.betOptions) if (o.team) teams.set(o.team.id, o.team);
  const problems = [];
  for (const team of teams.values()) {
    const { matches } = await fake.data(`{ matches(team: "${team.id}", offset: 0, limit: 1000) {
      state winnerTeam { id } } }`);
    const won = matches.filter((m) => m.winnerTeam && m.winnerTeam.id === team.id).length;
    const rate = matches.length ? won / matches.length : 0;
    if (team.attendCount !== matches.length) problems.push(`${team.id}: ${team.attendCount} appearances, ${matches.length} played`);
    if (Math.abs(team.winRate - rate) > 1e-4) problems.push(`${team.id}: win rate ${team.winRate}, ${won} won of ${matches.length}`);
  }
  return { problems, teams: teams.size };
}

test('a league team\'s win rate and appearances are its record\'s, on any clock', async (t) => {
  for (const now of [CHECK_NOW, DEMO_MOMENT]) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    for (const later of [0, 3 * DAY, 40 * DAY]) {
      fake.setClock(now + later);
      const { problems, teams } = await figureProblems(fake);
      assert.ok(teams >= 20, String(teams));
      assert.deepEqual(problems, [], `${now} + ${later / DAY} days`);
    }
  }
});

test('a win counts once its match has ended', async (t) => {
  const fake = await startFake({ now: DEMO_MOMENT });
  t.after(fake.stop);
  const quarter = fake.state().leagueMatches.find((m) => m.id === 'lm13');
  const figures = async () => (await fake.data(`{ bets { betOptions { team { ${FIGURES} } } } }`)).bets
    .flatMap((b) => b.betOptions).map((o) => o.team).find((team) => team && team.id === quarter.winnerTeamId);
  fake.setClock(Number(quarter.endTime) - 1);
  const before = await figures();
  fake.setClock(Number(quarter.endTime));
  const after = await figures();
  assert.ok(before && after, quarter.winnerTeamId);
  assert.equal(after.attendCount, before.attendCount + 1);
  assert.ok(after.winRate > before.winRate || before.winRate === 1);
});
