'use strict';
// The leagues tell one story wherever a player reads them, on any clock: a
// group's matches pair teams of that group, its table is three points a win
// counted from those matches, no team plays itself, and a bet without a
// match on a league's champion offers each team of that league once. The
// check is run on mutated seeds too, so that it is known to notice each.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake, CHECK_NOW } = require('./fakeUnderCheck');

const { DEMO_MOMENT, HOUR, DAY } = require(path.join(__dirname, '../../../tools/esports-fake/season-clock.js'));

// 00:30, 08:00, 13:00, 15:59:50 and 23:59 UTC of one day, and the moment.
const DAY_START = Math.floor(CHECK_NOW / DAY) * DAY;
const CLOCKS = [DEMO_MOMENT, ...[1800, 8 * HOUR, 13 * HOUR, 16 * HOUR - 10, 24 * HOUR - 60].map((s) => DAY_START + s)];

const MATCH = 'id state leftTeam { id } rightTeam { id } winnerTeam { id }';

async function groupProblems(fake, problems) {
  const { games } = await fake.data('{ games { id } }');
  for (const game of games) {
    const { schedules } = await fake.data(`{ schedules(game: "${game.id}") { id match { ${MATCH} } } }`);
    for (const stage of schedules) {
      const { groups } = await fake.data(`{ groups(schedule: "${stage.id}") { name
        teams { team { id } score isPromoted } } }`);
      if (!groups.length) continue;
      const groupOf = new Map();
      for (const group of groups) for (const row of group.teams) groupOf.set(row.team.id, group.name);
      for (const m of stage.match) {
        if (!m.leftTeam || !m.rightTeam) continue;
        const [left, right] = [groupOf.get(m.leftTeam.id), groupOf.get(m.rightTeam.id)];
        if (left !== right || left === undefined) {
          problems.push(`${stage.id}: ${m.id} pairs ${m.leftTeam.id} (${left}) with ${m.rightTeam.id} (${right})`);
        }
      }
      for (const group of groups) {
        const label = `${stage.id} ${group.name}`;
        const ids = new Set(group.teams.map((row) => row.team.id));
        const own = stage.match.filter((m) => m.leftTeam && m.rightTeam && ids.has(m.leftTeam.id) && ids.has(m.rightTeam.id));
        const ended = own.filter((m) => m.state === 2);
        group.teams.forEach((row, i) => {
          const wins = ended.filter((m) => m.winnerTeam && m.winnerTeam.id === row.team.id).length;
          if (row.score !== 3 * wins) problems.push(`${label}: ${row.team.id} has ${row.score} points after ${wins} wins`);
          if (i > 0 && row.score > group.teams[i - 1].score) problems.push(`${label}: ${row.team.id} ranked below fewer points`);
          if (row.isPromoted && (ended.length < own.length || !own.length)) {
            problems.push(`${label}: ${row.team.id} promoted before the group ended`);
          }
          if (row.isPromoted && i > 0 && !group.teams[i - 1].isPromoted) problems.push(`${label}: ${row.team.id} promoted past a team`);
        });
      }
    }
  }
}

function selfPlayProblems(state, problems) {
  for (const m of [...state.leagueMatches, ...(state.amateurMatches || [])]) {
    if (m.leftTeamId && m.leftTeamId === m.rightTeamId) problems.push(`${m.id}: ${m.leftTeamId} plays itself`);
  }
}

// A bet without a match whose options name teams is on a league's outcome:
// its options name each team of the one league holding them, once.
async function championProblems(fake, problems) {
  const { games } = await fake.data('{ games { id attendedTeams { id } } }');
  const { bets } = await fake.data('{ bets { id match { id } betOptions { id team { id } } } }');
  for (const bet of bets) {
    if (bet.match || !bet.betOptions.some((o) => o.team)) continue;
    const teams = bet.betOptions.map((o) => (o.team ? o.team.id : null));
    if (teams.includes(null)) problems.push(`${bet.id}: an option without a team`);
    if (new Set(teams).size !== teams.length) problems.push(`${bet.id}: a team offered twice`);
    const league = games.find((g) => teams.every((id) => g.attendedTeams.some((t) => t.id === id)));
    if (!league) {
      problems.push(`${bet.id}: its teams play in no one league`);
      continue;
    }
    const missing = league.attendedTeams.filter((t) => !teams.includes(t.id)).map((t) => t.id);
    if (missing.length) problems.push(`${bet.id}: ${league.id}'s ${missing.join(', ')} not offered`);
  }
}

async function ledgerProblems(fake) {
  const problems = [];
  await groupProblems(fake, problems);
  selfPlayProblems(fake.state(), problems);
  await championProblems(fake, problems);
  return problems;
}

test('groups, tables, opponents and champion bets agree at every hour of the day', async (t) => {
  for (const now of CLOCKS) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    const { groups } = await fake.data('{ groups(schedule: "s1") { teams { score } } }');
    assert.equal(groups.length, 4, new Date(now * 1000).toISOString());
    assert.deepEqual(await ledgerProblems(fake), [], new Date(now * 1000).toISOString());
  }
});

test('a table follows its matches as they end on the clock', async (t) => {
  const fake = await startFake({ now: DEMO_MOMENT });
  t.after(fake.stop);
  const groupMatches = fake.state().leagueMatches.filter((m) => m.scheduleId === 's1');
  const first = Math.min(...groupMatches.map((m) => Number(m.startTime)));
  const last = Math.max(...groupMatches.map((m) => Number(m.endTime)));
  const points = async () => (await fake.data('{ groups(schedule: "s1") { teams { score isPromoted } } }')).groups
    .flatMap((g) => g.teams);
  for (const [name, at, total, promoted] of [
    ['before the first match', first - 1, 0, 0],
    ['as the last match ends: the other groups are through', last - 1, 3 * (groupMatches.length - 1), 6],
    ['after the last match', last, 3 * groupMatches.length, 8],
  ]) {
    fake.setClock(at);
    const rows = await points();
    assert.equal(rows.reduce((n, r) => n + r.score, 0), total, name);
    assert.equal(rows.filter((r) => r.isPromoted).length, promoted, name);
    assert.deepEqual(await ledgerProblems(fake), [], name);
  }
});

test('the check notices each kind of contradiction', async (t) => {
  const match = (s, id) => s.leagueMatches.find((m) => m.id === id);
  const group = (s, id) => s.leagueGroups.find((g) => g.id === id);
  const champion = (s) => s.bets.find((b) => b.id === 'bet-3003');
  const cases = [
    { name: 'a group match against a team of another group', expect: /pairs/,
      change: (s) => { match(s, 'gsA1').rightTeamId = 'pt3'; } },
    { name: 'a hand-written table', expect: /points after/, change: (s) => {
      const g = group(s, 'gr3');
      g.standings = g.teamIds.map((teamId, i) => ({ teamId, score: [9, 6, 3, 0][i], isPromoted: i < 2 }));
      g.standings[0].score = 10;
      delete g.teamIds;
    } },
    { name: 'a table that ranks a team below one with fewer points', expect: /fewer points/, change: (s) => {
      const g = group(s, 'gr2');
      g.standings = g.teamIds.map((teamId, i) => ({ teamId, score: [9, 6, 3, 0][i], isPromoted: false })).reverse();
      delete g.teamIds;
    } },
    { name: 'a team playing itself', expect: /plays itself/, change: (s) => { match(s, 'lm13').rightTeamId = 'pt1'; } },
    { name: 'an amateur team playing itself', expect: /plays itself/, change: (s) => {
      s.amateurMatches[0].rightTeamId = s.amateurMatches[0].leftTeamId;
    } },
    { name: 'a runner-up option in a champion bet', expect: /twice/, change: (s) => {
      champion(s).options.push(Object.assign({}, champion(s).options[0], { id: 'opt-runner-up', title: '霜刃亚军' }));
    } },
    { name: 'a champion bet missing a team', expect: /not offered/, change: (s) => { champion(s).options.pop(); } },
    { name: 'a champion bet offering a team of another league', expect: /no one league/, change: (s) => {
      champion(s).options[0].teamId = 'pt1';
    } },
  ];
  for (const c of cases) {
    const fake = await startFake({ now: DEMO_MOMENT });
    t.after(fake.stop);
    c.change(fake.state());
    const problems = await ledgerProblems(fake);
    assert.ok(problems.some((p) => c.expect.test(p)), `${c.name}: ${problems.join('; ')}`);
  }
});
