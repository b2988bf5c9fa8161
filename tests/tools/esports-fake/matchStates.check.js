'use strict';
// A match's state follows the fake's clock wherever a match is read (a
// stage's schedule, a match's page, the match of a bet): not started before
// its start, live from it, ended with its result and statistics after.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake, CHECK_NOW } = require('./fakeUnderCheck');

const FIELDS = 'id state startTime endTime leftTeamScore rightTeamScore BORound winnerTeam { id }';

// Every match a player can reach with its state, by where it was read.
async function readMatches(fake) {
  const seen = [];
  const { schedules } = await fake.data(`{ schedules(game: "g1") { match { ${FIELDS} } } }`);
  for (const s of schedules) for (const m of s.match) seen.push(['schedule', m]);
  const { bets } = await fake.data(`{ bets { id match { ${FIELDS} } } }`);
  for (const b of bets) if (b.match) seen.push([`bet ${b.id}`, b.match]);
  for (const id of ['gsA1', 'lm13', 'lm17', 'lm18', 'lm19', 'mx1', 'mx2']) {
    const { match } = await fake.data(`{ match(id: "${id}") { ${FIELDS} } }`);
    seen.push(['match page', match]);
  }
  return seen;
}

test('every match state agrees with the clock, and an ended match has its result', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const seeded = (id) => fake.state().leagueMatches.find((m) => m.id === id);
  const semiFinal = seeded('lm17');
  const last = Math.max(...fake.state().leagueMatches.map((m) => Number(m.endTime) || 0));
  const clocks = [
    ['the demo\'s day', CHECK_NOW],
    ['the tests\' default day', 1767225600],
    ['a semi-final\'s start', Number(semiFinal.startTime)],
    ['a semi-final\'s end', Number(semiFinal.endTime)],
    ['a day after the last match', last + 86400],
  ];
  for (const [name, at] of clocks) {
    fake.setClock(at);
    for (const [where, m] of await readMatches(fake)) {
      const label = `${name}, ${where}: ${m.id}`;
      const start = Number(m.startTime);
      if (start > at) {
        assert.equal(m.state, 0, `${label} is dated after the clock`);
        assert.deepEqual([m.leftTeamScore, m.rightTeamScore, m.winnerTeam], [0, 0, null], label);
      } else if (start > 0 && m.state !== 3) {
        assert.ok(m.state === 1 || m.state === 2, `${label} has begun: ${m.state}`);
      }
      if (m.state === 2) {
        assert.ok(Number(m.endTime || m.startTime) <= at, `${label} ended after the clock`);
        assert.ok(m.winnerTeam, `${label} ended without a winner`);
        assert.notEqual(m.leftTeamScore, m.rightTeamScore, label);
        // The winner took the games a best-of needs: 3 of a BO5, 2 of a BO3.
        if (m.BORound) assert.equal(Math.max(m.leftTeamScore, m.rightTeamScore), Math.floor(m.BORound / 2) + 1, label);
      }
      if (m.state !== 2) assert.equal(m.winnerTeam, null, `${label} has a winner before it ended`);
    }
  }
  // At its start a match is live; its statistics come once it has ended.
  fake.setClock(Number(semiFinal.startTime));
  assert.equal((await fake.data('{ match(id: "lm17") { state } }')).match.state, 1);
  const quarter = seeded('lm13');
  const games = async () => (await fake.data('{ teamMatchDatas(match: "lm13", round: 1) { isWin } }')).teamMatchDatas;
  fake.setClock(Number(quarter.startTime) - 1);
  assert.deepEqual(await games(), []);
  fake.setClock(Number(quarter.endTime));
  assert.equal((await games()).length, 2);
});
