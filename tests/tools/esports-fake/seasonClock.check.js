'use strict';
// The demo seasons stand on any seed clock as they stood at the demo moment:
// seeded days or weeks later, or at another hour, a player reads the same
// match states, the same open bets and enrolments, every time moved by the
// same whole hours; within the hour after the moment nothing changes. The
// check league moves with them, so that the demo's bets never reach it.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake } = require('./fakeUnderCheck');

const { DEMO_MOMENT, HOUR, DAY } = require(path.join(__dirname, '../../../tools/esports-fake/season-clock.js'));
// kDemoLeagueClock and kCheckLeagueClock of the C++ tests.
const DEMO_CLOCK = DEMO_MOMENT;
const CHECK_CLOCK = 1803781800;

const MATCH = 'id state startTime endTime leftTeamScore rightTeamScore winnerTeam { id }';

// What a player reads of the seasons: every stage's matches with their
// states and times, the open bets with their matches, the amateur rounds and
// the play dates of the tour's matches.
async function readSeasons(fake) {
  const seen = { matches: {}, bets: {}, amateur: {}, rounds: {} };
  for (const game of ['g1', 'g2', 'gsx']) {
    const { schedules } = await fake.data(`{ schedules(game: "${game}") { id startTime endTime match { ${MATCH} } } }`);
    for (const s of schedules) {
      seen.matches[`stage ${s.id}`] = { startTime: Number(s.startTime), endTime: Number(s.endTime) };
      for (const m of s.match) seen.matches[m.id] = m;
    }
  }
  const { bets } = await fake.data('{ bets { id status match { id state } } }');
  for (const b of bets) seen.bets[b.id] = { status: b.status, match: b.match && b.match.id, state: b.match && b.match.state };
  for (const id of ['zb-city', 'am5']) {
    const { unprofessionalSchedules } = await fake.data(`{ unprofessionalSchedules(id: "${id}") {
      id startTime unprofessionalMatch { ${MATCH} } luckyTeams { id } } }`);
    seen.rounds[id] = unprofessionalSchedules;
  }
  for (const g of fake.state().amateurGames) {
    seen.amateur[g.id] = { state: g.state, days: (g.playTimeArray || []).map((d) => d.playTime),
      times: [g.signUpStartTime, g.signUpEndTime, g.startTime, g.endTime].map(Number) };
  }
  return seen;
}

// Every time of a reading moved by `shift` seconds (the fields named *Time,
// an amateur match's times); play dates by `days`.
function moved(seen, shift, days) {
  const copy = JSON.parse(JSON.stringify(seen));
  const walk = (value) => {
    if (Array.isArray(value)) return value.forEach(walk);
    if (!value || typeof value !== 'object') return undefined;
    for (const [key, v] of Object.entries(value)) {
      if (/Time$/.test(key) && Number(v)) value[key] = typeof v === 'string' ? String(Number(v) + shift) : v + shift;
      else if (key === 'times') value[key] = v.map((t) => t + shift);
      else if (key === 'days') value[key] = v.map(days);
      else walk(v);
    }
    return undefined;
  };
  walk(copy);
  return copy;
}

async function seasonsSeededAt(now, readAt = now) {
  const fake = await startFake({ now });
  try {
    fake.setClock(readAt);
    return { seen: await readSeasons(fake), shift: fake.ctx.seasons.shift };
  } finally {
    await fake.stop();
  }
}

function dayMover(shift) {
  return (text) => {
    const at = Date.parse(`${text}T02:00:00Z`) / 1000 + shift + 8 * HOUR;
    return new Date(at * 1000).toISOString().slice(0, 10);
  };
}

test('seeded days, weeks or an hour of the day later, the demo seasons stand as at the demo moment', async () => {
  const demo = await seasonsSeededAt(DEMO_CLOCK);
  assert.equal(demo.shift, 0);
  // The demo as the tests know it: the eight-team round ended, a semi-final
  // live, the final to come, an amateur semi-final live.
  assert.equal(demo.seen.matches.lm13.state, 2);
  assert.equal(demo.seen.matches.lm17.state, 1);
  assert.equal(demo.seen.matches.lm19.state, 0);
  assert.deepEqual(demo.seen.amateur['xh-cup'].days, ['2026-12-26', '2026-12-27', '2027-01-03']);
  const cases = [
    { name: 'three days later', at: DEMO_CLOCK + 3 * DAY, shift: 3 * DAY },
    { name: 'forty days later', at: DEMO_CLOCK + 40 * DAY, shift: 40 * DAY },
    { name: 'at another hour, minutes past it', at: DEMO_CLOCK + 5 * DAY + 13 * HOUR + 1234, shift: 5 * DAY + 13 * HOUR },
    { name: 'the tests\' default day, a year before', at: 1767225600, shift: 1767225600 - DEMO_CLOCK },
  ];
  for (const c of cases) {
    const later = await seasonsSeededAt(c.at);
    assert.equal(later.shift, c.shift, c.name);
    const expected = moved(demo.seen, c.shift, dayMover(c.shift));
    assert.deepEqual(later.seen.matches, expected.matches, c.name);
    assert.deepEqual(later.seen.rounds, expected.rounds, c.name);
    assert.deepEqual(later.seen.amateur, expected.amateur, c.name);
    assert.deepEqual(later.seen.bets, demo.seen.bets, c.name);
  }
});

test('within the hour after the demo moment, and in the tour\'s first hours, no state changes', async () => {
  const states = (seen) => Object.fromEntries(Object.entries(seen.matches).filter(([id]) => !id.startsWith('stage'))
    .map(([id, m]) => [id, m.state]).concat(Object.values(seen.rounds).flat()
      .flatMap((r) => r.unprofessionalMatch).map((m) => [m.id, m.state])));
  // The guess home's matches (gm1, gm2) start minutes after the seed
  // whatever the season, to count down on the tour: the other bets follow
  // the seasons.
  const seasonBets = (seen) => Object.fromEntries(Object.entries(seen.bets).filter(([, b]) => !/^gm/.test(b.match)));
  const { seen } = await seasonsSeededAt(DEMO_CLOCK);
  assert.ok(Object.keys(seasonBets(seen)).length >= 8);
  for (const [name, seededAt, readAt] of [
    ['seeded at the hour\'s last second', DEMO_CLOCK + 3599, DEMO_CLOCK + 3599],
    ['seeded at the hour, read an hour and a half on', DEMO_CLOCK, DEMO_CLOCK + 5400],
    ['seeded at the hour\'s last second, read an hour and a half on', DEMO_CLOCK + 3599, DEMO_CLOCK + 3599 + 5400],
  ]) {
    const later = await seasonsSeededAt(seededAt, readAt);
    assert.deepEqual(states(later.seen), states(seen), name);
    assert.deepEqual(seasonBets(later.seen), seasonBets(seen), name);
  }
});

test('the check league stands as its checks know it at its distance from the seed, whatever the seed clock', async () => {
  const states = (seen) => Object.fromEntries(Object.entries(seen.matches).filter(([id]) => id.startsWith('mx'))
    .map(([id, m]) => [id, [m.state, m.leftTeamScore, m.rightTeamScore]]));
  // Half an hour into its live match: one ended, one live, one to come.
  const expected = { mx1: [2, 2, 1], mx2: [1, 0, 1], mx3: [0, 0, 0], mx4: [0, 0, 0], mx5: [2, 2, 0], mx6: [3, 0, 0] };
  for (const seededAt of [DEMO_CLOCK, DEMO_CLOCK + 3 * DAY + 7 * HOUR + 59, DEMO_CLOCK + 40 * DAY]) {
    const shift = Math.floor((seededAt - DEMO_CLOCK) / HOUR) * HOUR;
    const { seen } = await seasonsSeededAt(seededAt, CHECK_CLOCK + shift);
    assert.deepEqual(states(seen), expected, String(seededAt));
  }
  // Seeded on the check clock itself, the check league lies ahead with the rest.
  const { seen } = await seasonsSeededAt(CHECK_CLOCK);
  for (const [id, [state]] of Object.entries(states(seen))) if (id !== 'mx6') assert.equal(state, 0, id);
});
