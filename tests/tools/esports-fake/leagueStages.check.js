'use strict';
// A league's stages hold together as a player follows them: every ended
// match was won by the side with more games, a stage's matches lie within
// its days and the stages follow one another, a knock-out after a group
// stage is played by the teams the groups promoted, and a double elimination
// has its losers' bracket. Left running for days, the demo season plays out:
// every match ends after its time with a result, and the final is played by
// the semi-finals' winners.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake, CHECK_NOW } = require('./fakeUnderCheck');

const { DEMO_MOMENT, HOUR, DAY } = require(path.join(__dirname, '../../../tools/esports-fake/season-clock.js'));

const MATCH = `id state startTime endTime group leftTeam { id } rightTeam { id } winnerTeam { id }
  leftTeamScore rightTeamScore`;

// What breaks the stage rules in the leagues a player sees, one line each.
async function stageProblems(fake) {
  const problems = [];
  const { games } = await fake.data('{ games { id } }');
  for (const game of games) {
    const { schedules } = await fake.data(`{ schedules(game: "${game.id}") { id type startTime endTime
      match { ${MATCH} } } }`);
    const stages = schedules.slice().sort((a, b) => Number(a.startTime) - Number(b.startTime));
    stages.forEach((stage, i) => {
      const label = `${game.id} ${stage.id}`;
      const next = stages[i + 1];
      if (next && Number(next.startTime) < Number(stage.endTime)) problems.push(`${label} overlaps ${next.id}`);
      for (const m of stage.match) {
        if (Number(m.startTime) < Number(stage.startTime) || Number(m.endTime) > Number(stage.endTime)) {
          problems.push(`${label}: ${m.id} outside its stage's days`);
        }
        if (m.state !== 2) continue;
        const [won, lost] = m.winnerTeam && m.leftTeam && m.winnerTeam.id === m.leftTeam.id
          ? [m.leftTeamScore, m.rightTeamScore] : [m.rightTeamScore, m.leftTeamScore];
        if (!(won > lost)) problems.push(`${label}: ${m.id} won ${won}:${lost}`);
      }
      if (stage.type === 2 && !stage.match.some((m) => m.group === 1)) {
        problems.push(`${label}: a double elimination without a losers' bracket`);
      }
    });
    // The promoted teams of each group stage, for the knock-out after it.
    for (let i = 0; i + 1 < stages.length; i++) {
      if (stages[i].type !== 0 || stages[i + 1].type !== 1) continue;
      const { groups } = await fake.data(`{ groups(schedule: "${stages[i].id}") { teams { team { id } isPromoted } } }`);
      const through = new Set(groups.flatMap((g) => g.teams).filter((t) => t.isPromoted).map((t) => t.team.id));
      for (const m of stages[i + 1].match) {
        for (const side of [m.leftTeam, m.rightTeam]) {
          if (side && !through.has(side.id)) problems.push(`${game.id} ${stages[i + 1].id}: ${m.id} has ${side.id}, not promoted`);
        }
      }
    }
  }
  return problems;
}

const CLOCKS = [
  ['the checks\' day', CHECK_NOW],
  ['the demo moment', DEMO_MOMENT],
  ['three days on, minutes past an hour', DEMO_MOMENT + 3 * DAY + 7 * HOUR + 59],
];

test('every league the lists show keeps the stage rules, on any seed clock', async (t) => {
  for (const [clockName, now] of CLOCKS) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    assert.deepEqual(await stageProblems(fake), [], clockName);
  }
});

test('the stage check catches each break of the rules', async (t) => {
  const match = (state, id) => state.leagueMatches.find((m) => m.id === id);
  const stage = (state, id) => state.leagueSchedules.find((s) => s.id === id);
  const cases = [
    { name: 'a group match won by the side with fewer games', change: (s) => {
      Object.assign(match(s, 'gsA1'), { leftTeamScore: 1, rightTeamScore: 2 });
    } },
    { name: 'group matches moved into the eight-team round\'s days', change: (s) => {
      for (const id of ['gsA5', 'gsA6']) {
        const m = match(s, id);
        const start = Number(stage(s, 's2').startTime) + 11 * HOUR;
        Object.assign(m, { startTime: String(start), endTime: String(start + 3 * HOUR) });
      }
    } },
    { name: 'an eight-team round with a team the groups did not promote', change: (s) => {
      match(s, 'lm13').rightTeamId = 'pt13';
    } },
    { name: 'knock-out semi-finals seeded as a double elimination', change: (s) => { stage(s, 's3').type = 2; } },
  ];
  for (const c of cases) {
    const fake = await startFake({ now: DEMO_MOMENT });
    t.after(fake.stop);
    c.change(fake.state());
    assert.ok((await stageProblems(fake)).length > 0, c.name);
  }
});

test('left running for days, every match ends after its time and the final is the semi-finals\' winners', async (t) => {
  const fake = await startFake({ now: DEMO_MOMENT });
  t.after(fake.stop);
  const last = Math.max(...fake.state().leagueMatches.filter((m) => m.gameId === 'g1').map((m) => Number(m.endTime)));
  const read = async () => (await fake.data(`{ schedules(game: "g1") { name match { ${MATCH} } } }`)).schedules;
  const first = await read();
  for (const later of [3 * DAY, 20 * DAY, last + DAY - DEMO_MOMENT]) {
    const at = DEMO_MOMENT + later;
    fake.setClock(at);
    const stages = await read();
    const label = `${later / DAY} days on`;
    const all = stages.flatMap((s) => s.match);
    for (const m of all) {
      if (Number(m.endTime) > at) continue;
      assert.equal(m.state, 2, `${label}: ${m.id} still ${m.state} after its end`);
      assert.ok(m.winnerTeam && m.leftTeam && m.rightTeam, `${label}: ${m.id} ended without its teams or winner`);
    }
    const semis = stages.find((s) => s.name === '半决赛').match;
    const [final] = stages.find((s) => s.name === '总决赛').match;
    if (semis.every((m) => m.state === 2)) {
      assert.deepEqual([final.leftTeam.id, final.rightTeam.id], semis.map((m) => m.winnerTeam.id), label);
    } else {
      assert.deepEqual([final.leftTeam, final.rightTeam], [null, null], label);
    }
    // A result, once it stands, is the same on every read; a live score
    // carries into the result.
    assert.deepEqual(await read(), stages, label);
    const live = first.flatMap((s) => s.match).find((m) => m.state === 1);
    const ended = all.find((m) => m.id === live.id);
    if (ended.state === 2) {
      assert.ok(ended.leftTeamScore >= live.leftTeamScore && ended.rightTeamScore >= live.rightTeamScore, label);
    }
    assert.deepEqual(await stageProblems(fake), [], label);
  }
  // The final's teams name its record and the teams' meetings once it ended.
  const [final] = (await read()).find((s) => s.name === '总决赛').match;
  const { teamGameRecords } = await fake.data(`{ teamGameRecords(leftTeam: "${final.leftTeam.id}",
    rightTeam: "${final.rightTeam.id}", offset: 0, limit: 100) { match { id } leftTeamScore rightTeamScore } }`);
  const meeting = teamGameRecords.find((r) => r.match.id === final.id);
  assert.deepEqual(meeting && [meeting.leftTeamScore, meeting.rightTeamScore], [final.leftTeamScore, final.rightTeamScore]);
});

test('a league is not begun, in progress or over by its days on the clock, at its latest stage begun', async (t) => {
  const fake = await startFake({ now: DEMO_MOMENT });
  t.after(fake.stop);
  // From the demo moment: the winter league's final ends 3 days 4 hours on,
  // the college league opens 13 days 4 hours on.
  const cases = [
    { later: 0, states: { g1: 1, g2: 2, g3: 0 }, stages: { g1: 's3', g2: 's6', g3: null } },
    { later: 2 * DAY + 16 * HOUR, states: { g1: 1, g2: 2, g3: 0 }, stages: { g1: 's4', g2: 's6', g3: null } },
    { later: 4 * DAY, states: { g1: 2, g2: 2, g3: 0 }, stages: { g1: 's4', g2: 's6', g3: null } },
    { later: 30 * DAY, states: { g1: 2, g2: 2, g3: 1 }, stages: { g1: 's4', g2: 's6', g3: null } },
  ];
  for (const c of cases) {
    fake.setClock(DEMO_MOMENT + c.later);
    const { games } = await fake.data('{ games { id state nowSchedule { id } } }');
    const of = (key) => Object.fromEntries(games.filter((g) => g.id in c.states).map((g) => [g.id, key(g)]));
    assert.deepEqual(of((g) => g.state), c.states, `${c.later / HOUR} hours on`);
    assert.deepEqual(of((g) => (g.nowSchedule ? g.nowSchedule.id : null)), c.stages, `${c.later / HOUR} hours on`);
  }
});
