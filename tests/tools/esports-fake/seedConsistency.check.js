'use strict';
// The seeds agree with themselves as a player reads them, on any seed clock:
// a bet's title names its match's teams, its state agrees with the clock and
// its match, no stake is dated after now or outside the time its bet was
// open, a league's stage matches fall within its period, the final names no
// team before the semi-finals are decided, no list a player sees shows the
// check league, every match of every list lies inside its league's period
// between that league's teams, and a head-to-head is the teams' ended
// meetings.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake, CHECK_NOW } = require('./fakeUnderCheck');

const { DEMO_MOMENT, HOUR, DAY } = require(path.join(__dirname, '../../../tools/esports-fake/season-clock.js'));

const CLOCKS = [
  ['the checks\' day', CHECK_NOW],
  ['the demo moment', DEMO_MOMENT],
  ['three days on, minutes past an hour', DEMO_MOMENT + 3 * DAY + 7 * HOUR + 59],
  ['the tests\' default day, a year before', 1767225600],
];

const TEAM = 'id name';
const MATCH = `id state startTime endTime leftTeam { ${TEAM} } rightTeam { ${TEAM} } winnerTeam { id } game { id }`;

// Every team name of the seeds, longest first, so that a name inside a
// longer one ("霜刃" in "霜刃战队") is found only where it stands alone.
function teamNames(state) {
  const names = new Set();
  for (const key of Object.keys(state)) {
    if (!/teams$/i.test(key) || !Array.isArray(state[key])) continue;
    for (const team of state[key]) if (team && team.name) names.add(team.name);
  }
  return [...names].sort((a, b) => b.length - a.length);
}

function namedTeams(title, names) {
  const found = [];
  let rest = title;
  for (const name of names) {
    if (!rest.includes(name)) continue;
    found.push(name);
    rest = rest.split(name).join('\u0000');
  }
  return found.sort();
}

// Every page of a list query (its arguments before offset and limit).
async function allPages(fake, args, fields) {
  const out = [];
  for (let offset = 0; ; offset += 20) {
    const { matches } = await fake.data(`{ matches(${args}offset: ${offset}, limit: 20) { ${fields} } }`);
    out.push(...matches);
    if (matches.length < 20) return out;
  }
}

test('every bet names its match\'s teams and stands as the clock and its match say', async (t) => {
  for (const [clockName, now] of CLOCKS) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    const names = teamNames(fake.state());
    const { bets } = await fake.data(`{ bets { id name status startTime endTime
      betOptions { isCorrect team { id } } match { ${MATCH} } } }`);
    assert.ok(bets.length >= 8, clockName);
    for (const bet of bets) {
      const label = `${clockName}: ${bet.id} "${bet.name}"`;
      const match = bet.match;
      if (match) {
        const teams = [match.leftTeam, match.rightTeam].filter(Boolean).map((team) => team.name);
        assert.deepEqual(namedTeams(bet.name, names), teams.slice().sort(), `${label} names other teams`);
        if (teams.length === 2) assert.ok(bet.name.startsWith(`${teams[0]} vs ${teams[1]}：`), label);
      }
      const opens = Number(bet.startTime);
      const closes = Math.min(Number(bet.endTime), match ? Number(match.startTime) || Infinity : Infinity);
      switch (bet.status) {
        case 0:
          assert.ok(now < opens, `${label} not open yet, yet opened`);
          break;
        case -1:
          assert.ok(opens <= now && now < closes, `${label} open outside its time`);
          if (match) assert.equal(match.state, 0, `${label} open on a match begun`);
          break;
        case 2:
          assert.ok(closes <= now, `${label} settling before its stakes closed`);
          if (match) assert.notEqual(match.state, 0, `${label} settling on a match to come`);
          break;
        case 3: {
          assert.ok(closes <= now, label);
          if (match) {
            assert.equal(match.state, 2, `${label} settled on a match not ended`);
            const won = bet.betOptions.find((o) => o.isCorrect);
            assert.equal(won && won.team.id, match.winnerTeam.id, `${label} paid the side that lost`);
          }
          break;
        }
        case 4:
          assert.ok(closes <= now, `${label} cancelled before its stakes closed`);
          break;
        default:
          assert.fail(`${label}: state ${bet.status}`);
      }
    }
    // No stake is dated after now, nor before its bet opened or after it closed.
    const state = fake.state();
    for (const order of state.betOrders) {
      const bet = state.bets.find((b) => b.id === order.betId);
      const match = state.leagueMatches.find((m) => m.id === bet.matchId);
      const label = `${clockName}: ${order.id} on ${bet.id}`;
      assert.ok(order.orderTimeStamp <= now, `${label} dated after now`);
      assert.ok(order.orderTimeStamp >= Number(bet.startTime), `${label} before the bet opened`);
      assert.ok(order.orderTimeStamp <= Number(bet.endTime), `${label} after the bet closed`);
      if (match) assert.ok(order.orderTimeStamp < Number(match.startTime), `${label} after its match started`);
    }
  }
});

test('a league\'s stage matches fall within its period, and the final waits for the semi-finals', async (t) => {
  for (const [clockName, now] of CLOCKS) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    const { games } = await fake.data(`{ games { id startTime endTime playoffsStartTime playoffsEndTime } }`);
    for (const game of games) {
      const { schedules } = await fake.data(`{ schedules(game: "${game.id}") { id name type match { ${MATCH} } } }`);
      for (const stage of schedules) {
        for (const m of stage.match) {
          const label = `${clockName}: ${game.id} ${stage.id} ${m.id}`;
          assert.ok(Number(m.startTime) >= Number(game.startTime), `${label} before its league began`);
          assert.ok(Number(m.endTime) <= Number(game.endTime), `${label} after its league ended`);
        }
        if (stage.type !== 3) continue;
        // The final: within the playoffs, between the semi-finals' winners.
        const final = stage.match[0];
        assert.ok(Number(final.endTime) <= Number(game.playoffsEndTime), `${clockName}: ${game.id}'s final ends after the playoffs`);
        const semis = schedules.filter((s) => s.name === '半决赛').flatMap((s) => s.match);
        if (!semis.length) continue;
        if (semis.every((s) => s.state === 2)) {
          const winners = semis.map((s) => s.winnerTeam.id).sort();
          assert.deepEqual([final.leftTeam.id, final.rightTeam.id].sort(), winners, `${clockName}: ${game.id}'s final`);
        } else {
          assert.deepEqual([final.leftTeam, final.rightTeam], [null, null], `${clockName}: ${game.id}'s final names teams`);
        }
      }
    }
  }
});

test('no list a player sees shows the check league, which its own stages still reach', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const state = fake.state();
  const { games } = await fake.data('{ games { id } }');
  const listed = new Set(games.map((g) => g.id));
  const checkLeagues = [...new Set(state.leagueSchedules.map((s) => s.gameId))].filter((id) => !listed.has(id));
  assert.deepEqual(checkLeagues, ['gsx']);
  const { schedules } = await fake.data('{ schedules(game: "gsx") { match { id } } }');
  assert.ok(schedules.flatMap((s) => s.match).length > 0, 'the check league\'s stages');

  const seen = [];
  const note = (where, matches) => { for (const m of matches) if (m) seen.push([where, m]); };
  note('the guess home', await allPages(fake, '', 'id game { id }'));
  for (const game of games) note(`the guessing list of ${game.id}`, await allPages(fake, `game: "${game.id}", `, 'id game { id }'));
  const { bets } = await fake.data('{ bets { id match { id game { id } } } }');
  note('the bets', bets.map((b) => b.match));
  const teams = state.leagueTeams;
  for (const team of teams) note(`the record of ${team.id}`, await allPages(fake, `team: "${team.id}", `, 'id game { id }'));
  for (const team of teams.filter((x) => x.uid > 0)) {
    note(`the team home of ${team.uid}`, await allPages(fake, `uid: ${team.uid}, `, 'id game { id }'));
  }
  assert.ok(seen.length > 50);
  for (const [where, m] of seen) {
    const seeded = state.leagueMatches.find((x) => x.id === m.id);
    assert.ok(!seeded || !checkLeagues.includes(seeded.gameId), `${where} shows ${m.id} of the check league`);
  }
});

// Every match of every list a player sees, with its league's period and
// teams: what breaks "inside its league's period, between that league's
// teams", one line each.
const LEAGUE_OF_MATCH = `id startTime endTime leftTeam { id } rightTeam { id }
  game { id startTime endTime attendedTeams { id } }`;

async function listedMatchProblems(fake) {
  const state = fake.state();
  const { games } = await fake.data('{ games { id } }');
  const lists = [['the guess home', await allPages(fake, '', LEAGUE_OF_MATCH)]];
  for (const game of games) {
    lists.push([`the guessing list of ${game.id}`, await allPages(fake, `game: "${game.id}", `, LEAGUE_OF_MATCH)]);
    const { schedules } = await fake.data(`{ schedules(game: "${game.id}") { id match { ${LEAGUE_OF_MATCH} } } }`);
    for (const stage of schedules) {
      lists.push([`the stage ${stage.id}`, stage.match]);
      const { matches } = await fake.data(`{ matches(schedule: "${stage.id}") { ${LEAGUE_OF_MATCH} } }`);
      lists.push([`the stage page of ${stage.id}`, matches]);
    }
  }
  for (const team of state.leagueTeams) {
    lists.push([`the record of ${team.id}`, await allPages(fake, `team: "${team.id}", `, LEAGUE_OF_MATCH)]);
  }
  for (const team of state.leagueTeams.filter((x) => x.uid > 0)) {
    lists.push([`the team home of ${team.uid}`, await allPages(fake, `uid: ${team.uid}, `, LEAGUE_OF_MATCH)]);
  }
  const { bets } = await fake.data(`{ bets { id match { ${LEAGUE_OF_MATCH} } } }`);
  lists.push(['the bets', bets.map((b) => b.match).filter(Boolean)]);
  const pairs = new Set(bets.filter((b) => b.match && b.match.leftTeam && b.match.rightTeam)
    .map((b) => `${b.match.leftTeam.id}|${b.match.rightTeam.id}`));
  for (const pair of pairs) {
    const [left, right] = pair.split('|');
    const { teamGameRecords } = await fake.data(`{ teamGameRecords(leftTeam: "${left}", rightTeam: "${right}",
      offset: 0, limit: 100) { match { ${LEAGUE_OF_MATCH} } } }`);
    lists.push([`the meetings of ${left} and ${right}`, teamGameRecords.map((r) => r.match)]);
  }
  const amateur = new Set((state.amateurMatches || []).map((m) => m.id));
  const problems = [];
  let seen = 0;
  for (const [where, matches] of lists) {
    for (const m of matches) {
      seen += 1;
      const game = m.game;
      if (!game) {
        // An amateur match has its amateur game instead of a league.
        if (!amateur.has(m.id)) problems.push(`${where}: ${m.id} has no league`);
        continue;
      }
      const label = `${where}: ${m.id} of ${game.id}`;
      if (Number(m.startTime) < Number(game.startTime)) problems.push(`${label} starts before its league`);
      if (Number(m.endTime) > Number(game.endTime)) problems.push(`${label} ends after its league`);
      const teams = new Set((game.attendedTeams || []).map((t) => t.id));
      for (const side of [m.leftTeam, m.rightTeam]) {
        if (side && !teams.has(side.id)) problems.push(`${label} has ${side.id}, no team of its league`);
      }
    }
  }
  return { problems: [...new Set(problems)], seen };
}

test('every match of every list lies inside its league\'s period, between that league\'s teams', async (t) => {
  for (const [clockName, now] of CLOCKS) {
    const fake = await startFake({ now });
    t.after(fake.stop);
    const { problems, seen } = await listedMatchProblems(fake);
    assert.ok(seen > 100, clockName);
    assert.deepEqual(problems, [], clockName);
  }
});

test('the list check catches a match moved out of its league or given another league\'s team', async (t) => {
  const match = (state, id) => state.leagueMatches.find((m) => m.id === id);
  const league = (state, id) => state.leagues.find((g) => g.id === id);
  const cases = [
    { name: 'the hot bet\'s match in the cup that ended', change: (s) => { match(s, 'gm1').gameId = 'g2'; } },
    { name: 'a stage match a day before its league', change: (s) => {
      const m = match(s, 'gsA1');
      m.startTime = String(Number(league(s, 'g1').startTime) - 86400);
    } },
    { name: 'a final after its league', change: (s) => {
      const m = match(s, 'lm19');
      m.endTime = String(Number(league(s, 'g1').endTime) + 3600);
    } },
    { name: 'a team of another league', change: (s) => { match(s, 'gsA1').rightTeamId = 'pt9'; } },
    { name: 'a team home\'s match in a league the team does not play', change: (s) => {
      s.leagueMatches.push(Object.assign({}, match(s, 'gsA1'), { id: 'lm-other', gameId: 'g2', scheduleId: null }));
    } },
    { name: 'a settled first-generation bet\'s match in a league not begun', change: (s) => {
      match(s, 'fgm2').gameId = 'g3';
    } },
  ];
  for (const c of cases) {
    const fake = await startFake({ now: DEMO_MOMENT });
    t.after(fake.stop);
    c.change(fake.state());
    const { problems } = await listedMatchProblems(fake);
    assert.ok(problems.length > 0, c.name);
  }
});

test('a head-to-head is the two teams\' ended meetings, which their records hold too', async (t) => {
  const fake = await startFake({ now: DEMO_MOMENT });
  t.after(fake.stop);
  const meetings = async (left, right) => (await fake.data(`{ teamGameRecords(leftTeam: "${left}", rightTeam: "${right}",
    offset: 0, limit: 100) { leftTeam { id } rightTeam { id } leftTeamScore rightTeamScore createTime
    match { id game { name } } } }`)).teamGameRecords;
  const record = async (team) => (await allPages(fake, `team: "${team}", `, 'id')).map((m) => m.id);
  const cases = [
    { name: 'the guess home\'s first match', pair: ['gt1', 'gt2'], count: 2 },
    { name: 'the older bet page\'s open bet', pair: ['ft1', 'ft2'], count: 5 },
    { name: 'the older bet page\'s settled bet', pair: ['ft1', 'ft3'], count: 1 },
    { name: 'the two of a group that went through', pair: ['pt3', 'pt4'], count: 1 },
    { name: 'teams that never met', pair: ['pt3', 'pt7'], count: 0 },
    { name: 'a team and nobody', pair: ['pt1', ''], count: 0 },
  ];
  for (const c of cases) {
    const [left, right] = c.pair;
    const found = await meetings(left, right);
    assert.equal(found.length, c.count, c.name);
    // Either order asks for the same meetings.
    assert.deepEqual(await meetings(right, left), found, c.name);
    const records = [await record(left), await record(right)];
    let previous = Infinity;
    for (const r of found) {
      assert.deepEqual([r.leftTeam.id, r.rightTeam.id].sort(), c.pair.slice().sort(), c.name);
      assert.ok(r.match.game.name, `${c.name}: ${r.match.id} names its league`);
      assert.ok(r.createTime <= previous, `${c.name}: latest first`);
      previous = r.createTime;
      assert.ok(records.every((ids) => ids.includes(r.match.id)), `${c.name}: ${r.match.id} in both records`);
      const seeded = fake.state().leagueMatches.find((m) => m.id === r.match.id);
      assert.deepEqual([r.leftTeamScore, r.rightTeamScore], [seeded.leftTeamScore, seeded.rightTeamScore], c.name);
      assert.equal(r.createTime, Number(seeded.startTime), c.name);
    }
  }
  // A meeting counts once it has ended on the clock; one of the check league never.
  const quarter = fake.state().leagueMatches.find((m) => m.id === 'lm13');
  fake.setClock(Number(quarter.endTime) - 1);
  assert.equal((await meetings(quarter.leftTeamId, quarter.rightTeamId)).length, 0);
  fake.setClock(Number(quarter.endTime));
  assert.deepEqual((await meetings(quarter.leftTeamId, quarter.rightTeamId)).map((r) => r.match.id), ['lm13']);
  const checkMatch = fake.state().leagueMatches.find((m) => m.id === 'mx1');
  fake.setClock(Number(checkMatch.startTime) + 2 * DAY);
  const ids = (await meetings(checkMatch.leftTeamId, checkMatch.rightTeamId)).map((r) => r.match.id);
  assert.ok(ids.length > 0 && !ids.includes(checkMatch.id), ids.join());
});
