'use strict';
// Every change of a purse has its line in the bill (`cashs`): the first-visit
// reward, a stake in either currency, a stake's return when its bet settles
// by the clock as its match ends, a refund when a bet is cancelled, and red
// packets; each line carries what was left after it, so the purse is always
// its newest line's balances and each line follows from the one before.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake } = require('./fakeUnderCheck');

const PLAYER = 91001;
const OTHER = 91002;

async function purseOf(fake, uid) {
  const { user } = await fake.data(`{ user(token: "${fake.token(uid)}") { soulGold account } }`);
  return user;
}

async function linesOf(fake, uid) {
  return (await fake.data(`{ cashs(token: "${fake.token(uid)}", offset: 0, limit: 200) { type desc soulGoldDiff
    accountDiff soulGoldLeft accountLeft time } }`)).cashs;
}

const stake = (fake, bet, option, odds, money, cost) => fake.data(`mutation { user: betOrder(token: "${fake.token(PLAYER)}",
  money: ${money}, betId: "${bet}", betOptionId: "${option}", odds: ${odds}, cost: ${cost}, X: 0, Y: 0) { status msg } }`);

// What breaks the bill of `uid`: a line that does not follow from the one
// before it, or a purse that is not the newest line's balances.
async function billProblems(fake, uid) {
  const problems = [];
  const lines = await linesOf(fake, uid);
  for (let i = 0; i + 1 < lines.length; i++) {
    const [newer, older] = [lines[i], lines[i + 1]];
    if (newer.soulGoldLeft - newer.soulGoldDiff !== older.soulGoldLeft
      || newer.accountLeft - newer.accountDiff !== older.accountLeft) {
      problems.push(`line ${i} (${newer.desc}) does not follow from line ${i + 1} (${older.desc})`);
    }
  }
  const purse = await purseOf(fake, uid);
  if (lines.length && (purse.soulGold !== lines[0].soulGoldLeft || purse.account !== lines[0].accountLeft)) {
    problems.push(`the purse ${JSON.stringify(purse)} is not the newest line's`);
  }
  return problems;
}

test('every change of the purse writes its line, and the bill adds up to the purse', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const gm1 = fake.state().leagueMatches.find((m) => m.id === 'gm1');
  const packet = 'a'.repeat(32);
  const cases = [
    { name: 'the first-visit reward', act: () => fake.data(`mutation { attendActivity(type: 1, token: "${fake.token(PLAYER)}") { status } }`),
      lines: [{ type: 2006, soulGoldDiff: 100, accountDiff: 0 }] },
    { name: 'a stake in soul coins', act: () => stake(fake, 'bet-2001', 'opt-2001-1', 1.65, 100, 1),
      lines: [{ type: 2003, soulGoldDiff: -100, accountDiff: 0 }] },
    { name: 'a stake in coupons', act: () => stake(fake, 'bet-2001', 'opt-2001-2', 2.25, 40, 0),
      lines: [{ type: 2003, soulGoldDiff: 0, accountDiff: -40 }] },
    // gm1 ends with its table-free result; the winning side's stake is paid
    // at its end, the losing one pays nothing.
    { name: 'a stake settled as its match ends', act: async () => {
      fake.setClock(Number(gm1.endTime) + 60);
      await purseOf(fake, PLAYER);
    }, lines: 'settled' },
    { name: 'a stake refunded when its bet is cancelled', act: async () => {
      await stake(fake, 'bet-3003', 'opt-bet-3003-1', 2.8, 30, 1);
      await fake.control('/guess', { bet: 'bet-3003', status: 4 });
    }, lines: [{ type: 2005, soulGoldDiff: 30, accountDiff: 0 }, { type: 2003, soulGoldDiff: -30, accountDiff: 0 }] },
    { name: 'a red packet sent', act: () => fake.data(`mutation { SendRedPacket(token: "${fake.token(PLAYER)}", toUid: ${OTHER},
      message: "周末开黑", md5: "${packet}", money: 50) { status } }`),
      lines: [{ type: 2000, soulGoldDiff: -50, accountDiff: 0 }] },
  ];
  for (const c of cases) {
    const before = await linesOf(fake, PLAYER);
    const purse = await purseOf(fake, PLAYER);
    await c.act();
    const after = await linesOf(fake, PLAYER);
    const added = after.slice(0, after.length - before.length)
      .map(({ type, soulGoldDiff, accountDiff }) => ({ type, soulGoldDiff, accountDiff }));
    let expected = c.lines;
    if (expected === 'settled') {
      const { bet } = await fake.data('{ bet(id: "bet-2001") { status betOptions { isCorrect odds } } }');
      assert.equal(bet.status, 3, `${c.name}: the bet settled with its match`);
      const won = bet.betOptions.findIndex((o) => o.isCorrect);
      expected = [won === 0 ? { type: 2004, soulGoldDiff: Math.floor(165 * 100 / 100), accountDiff: 0 }
        : { type: 2004, soulGoldDiff: 0, accountDiff: Math.floor(225 * 40 / 100) }];
      assert.equal(after[0].time, Number(gm1.endTime), `${c.name}: dated when its match ended`);
    }
    assert.deepEqual(added, expected, c.name);
    const now = await purseOf(fake, PLAYER);
    const moved = added.reduce((sum, l) => ({ soulGold: sum.soulGold + l.soulGoldDiff, account: sum.account + l.accountDiff }),
      { soulGold: 0, account: 0 });
    assert.deepEqual(now, { soulGold: purse.soulGold + moved.soulGold, account: purse.account + moved.account }, c.name);
    assert.deepEqual(await billProblems(fake, PLAYER), [], c.name);
  }
  // The seeded stakes of others settle with their matches too, each paid with its line.
  fake.setClock(fake.now() + 40 * 86400);
  for (const uid of [71001, 71002, 71003, 10006]) assert.deepEqual(await billProblems(fake, uid), [], String(uid));
  assert.ok((await linesOf(fake, 71002)).some((l) => l.type === 2004), 'a seeded winner was paid');
});

test('the bill check notices a change without its line', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  await fake.data(`mutation { attendActivity(type: 1, token: "${fake.token(PLAYER)}") { status } }`);
  assert.deepEqual(await billProblems(fake, PLAYER), []);
  fake.state().players[PLAYER].soulGold += 100;
  assert.equal((await billProblems(fake, PLAYER)).length, 1);
});
