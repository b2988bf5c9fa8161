'use strict';
// Bets on the fake's clock: stakes close at the bet's end or its match's
// start, seeds open in the clock's future, a bet settles on its match's
// result once the match has ended; a settlement pays the winners in the
// staked currency and a cancellation refunds every stake, once.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake } = require('./fakeUnderCheck');

const stakeDocument = (token, bet, option, odds, money, cost) =>
  `mutation { user: betOrder(token: "${token}", money: ${money}, betId: "${bet}", betOptionId: "${option}", ` +
  `odds: ${odds}, cost: ${cost}, X: 0, Y: 0) { status msg odds } }`;

async function purse(fake, uid) {
  const { user } = await fake.data(`{ user(token: "${fake.token(uid)}") { soulGold account } }`);
  return user;
}

async function betOf(fake, id) {
  return (await fake.data(`{ bet(id: "${id}") { id status startTime endTime match { startTime endTime } betOptions { id odds } } }`)).bet;
}

test('late and early stakes are refused with the server\'s message and take nothing', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const gm1Start = Number((await betOf(fake, 'bet-2001')).match.startTime);
  const featured = (await betOf(fake, 'bet-1001')).match;
  const cases = [
    { name: 'ten minutes after its match started', at: gm1Start + 600, bet: 'bet-2001', option: 'opt-2001-1',
      odds: 1.65, status: 2, msg: '结算中,无法进行支持' },
    { name: 'while its match is played', at: Number(featured.startTime) + 1, bet: 'bet-1001', option: 'opt-1001-1',
      odds: 1.85, status: 2, msg: '结算中,无法进行支持' },
    { name: 'after its match ended', at: Number(featured.endTime), bet: 'bet-1001', option: 'opt-1001-1',
      odds: 1.85, status: 3, msg: '竞猜已结束' },
    { name: 'before the bet opens', at: fake.now(), bet: 'bet-1004', option: 'opt-1004-1', odds: 1.75,
      status: 0, msg: '竞猜还未开始' },
  ];
  for (const c of cases) {
    fake.setClock(c.at);
    const before = await purse(fake, 91001);
    const { user } = await fake.data(stakeDocument(fake.token(91001), c.bet, c.option, c.odds, 100, 1));
    assert.deepEqual({ status: user.status, msg: user.msg }, { status: 2, msg: c.msg }, c.name);
    assert.equal((await betOf(fake, c.bet)).status, c.status, c.name);
    assert.deepEqual(await purse(fake, 91001), before, c.name);
  }
});

test('open bets are open on the clock the demo runs on', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const { bets } = await fake.data('{ bets(isHot: true) { id status endTime } }');
  const featured = bets.find((b) => b.status === -1);
  assert.equal(featured.id, 'bet-1001');
  assert.ok(Number(featured.endTime) > fake.now());
  const { user } = await fake.data(stakeDocument(fake.token(91001), 'bet-1001', 'opt-1001-1', 1.85, 100, 1));
  assert.equal(user.msg, '支持成功');
});

test('a settlement pays the winners in the staked currency and a cancellation refunds every stake, once', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const start = await purse(fake, 91001);
  const stake = async (bet, option, odds, money, cost) => {
    const { user } = await fake.data(stakeDocument(fake.token(91001), bet, option, odds, money, cost));
    assert.equal(user.status, 0, user.msg);
  };
  // Won at 1.55 in soul coins, lost in coupons: 155 soul coins come back.
  await stake('bet-1002', 'opt-1002-1', 1.55, 100, 1);
  await stake('bet-1002', 'opt-1002-2', 2.6, 40, 0);
  await fake.control('/guess', { bet: 'bet-1002', status: 3, winner: 0 });
  await fake.control('/guess', { bet: 'bet-1002', status: 3, winner: 0 });
  assert.deepEqual(await purse(fake, 91001), { soulGold: start.soulGold + 55, account: start.account - 40 });
  // Cancelled: both stakes back, in their currencies.
  await stake('bet-1003', 'opt-1003-1', 1.9, 100, 1);
  await stake('bet-1003', 'opt-1003-2', 1.9, 30, 0);
  await fake.control('/guess', { bet: 'bet-1003', status: 4 });
  await fake.control('/guess', { bet: 'bet-1003', status: 4 });
  assert.deepEqual(await purse(fake, 91001), { soulGold: start.soulGold + 55, account: start.account - 40 });
  const { bet } = await fake.data('{ bet(id: "bet-1003") { status } }');
  assert.equal(bet.status, 4);
});

test('a decided bet stays decided and takes no stake, and a settlement names a winning option', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const stake = async (bet, option, odds) => {
    const { user } = await fake.data(stakeDocument(fake.token(91001), bet, option, odds, 100, 1));
    assert.equal(user.status, 0, user.msg);
  };
  await stake('bet-1002', 'opt-1002-1', 1.55);
  await stake('bet-1003', 'opt-1003-1', 1.9);
  const settle = { status: 3, winner: 0 };
  const cancel = { status: 4 };
  assert.equal((await fake.control('/guess', { bet: 'bet-1002', ...settle })).ok, true);
  assert.equal((await fake.control('/guess', { bet: 'bet-1003', ...cancel })).ok, true);
  const decided = await purse(fake, 91001);
  const cases = [
    { name: 'settled, then settled again', bet: 'bet-1002', decision: settle, status: 3 },
    { name: 'settled, then cancelled', bet: 'bet-1002', decision: cancel, status: 3 },
    { name: 'cancelled, then cancelled again', bet: 'bet-1003', decision: cancel, status: 4 },
    { name: 'cancelled, then settled', bet: 'bet-1003', decision: settle, status: 4 },
    { name: 'settled, then opened again', bet: 'bet-1002', decision: { status: -1 }, status: 3 },
    { name: 'cancelled, then opened again', bet: 'bet-1003', decision: { status: -1 }, status: 4 },
    { name: 'settled, then set to not yet open', bet: 'bet-1002', decision: { status: 0 }, status: 3 },
    { name: 'cancelled, then closed for settling', bet: 'bet-1003', decision: { status: 2, odds: [9, 9] }, status: 4 },
    { name: 'settled without a winner', bet: 'bet-1001', decision: { status: 3 }, status: -1 },
    { name: 'settled on no option', bet: 'bet-1001', decision: { status: 3, winner: 2 }, status: -1 },
  ];
  const optionsOf = async (id) => (await fake.data(`{ bet(id: "${id}") { betOptions { odds } } }`)).bet.betOptions;
  const odds = { 'bet-1001': await optionsOf('bet-1001'), 'bet-1002': await optionsOf('bet-1002'),
    'bet-1003': await optionsOf('bet-1003') };
  for (const c of cases) {
    const answer = await fake.control('/guess', { bet: c.bet, ...c.decision });
    assert.equal(answer.ok, false, c.name);
    const { bet } = await fake.data(`{ bet(id: "${c.bet}") { status betOptions { isCorrect odds } } }`);
    assert.equal(bet.status, c.status, c.name);
    if (c.status === 3) assert.deepEqual(bet.betOptions.map((o) => o.isCorrect), [true, false], c.name);
    assert.deepEqual(bet.betOptions.map((o) => ({ odds: o.odds })), odds[c.bet], c.name);
    assert.deepEqual(await purse(fake, 91001), decided, c.name);
  }
  // Still decided, neither bet takes a stake.
  for (const [bet, option, price] of [['bet-1002', 'opt-1002-1', 1.55], ['bet-1003', 'opt-1003-1', 1.9]]) {
    const { user } = await fake.data(stakeDocument(fake.token(91001), bet, option, price, 100, 1));
    assert.notEqual(user.status, 0, bet);
  }
  assert.deepEqual(await purse(fake, 91001), decided);
});

test('the demo player\'s purse adds up: stakes taken, settled winnings and refunds paid', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const demo = 10006;
  const { historyOfBet } = await fake.data(`{ historyOfBet(token: "${fake.token(demo)}") { totalEarn
    bet { id status betOptions { id isCorrect } } orderList { money cost odds betOption { id } } } }`);
  const net = { soulGold: 0, account: 0 };
  let winnings = 0;
  assert.ok(historyOfBet.some((entry) => entry.bet.status === 4), 'the demo player staked on a cancelled bet');
  for (const entry of historyOfBet) {
    // A record's earnings are its winnings once decided: a cancelled bet earns nothing.
    const before = winnings;
    for (const order of entry.orderList) {
      const purseName = order.cost === 1 ? 'soulGold' : 'account';
      net[purseName] -= order.money;
      const option = entry.bet.betOptions.find((o) => o.id === order.betOption.id);
      if (entry.bet.status === 4) net[purseName] += order.money;
      if (entry.bet.status === 3 && option.isCorrect) {
        const won = Math.floor((Math.round(order.odds * 100) * order.money) / 100);
        net[purseName] += won;
        winnings += won;
      }
    }
    if (entry.bet.status >= 3) assert.equal(entry.totalEarn, winnings - before, entry.bet.id);
  }
  assert.ok(winnings > 0, 'the demo player won a settled bet');
  // A teammate seeded with the same purse who never staked.
  const untouched = await purse(fake, 70101);
  const now = await purse(fake, demo);
  assert.deepEqual(now, { soulGold: untouched.soulGold + net.soulGold, account: untouched.account + net.account });
});

test('the seeded records agree with the clock and with themselves', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const state = fake.state();
  // Every stake comes while its bet is open and before its match starts.
  for (const order of state.betOrders) {
    const bet = state.bets.find((b) => b.id === order.betId);
    const match = state.leagueMatches.find((m) => m.id === bet.matchId);
    assert.ok(order.orderTimeStamp >= Number(bet.startTime), `${order.id} on ${bet.id} before the bet opened`);
    if (match && Number(match.startTime) > 0) {
      assert.ok(order.orderTimeStamp < Number(match.startTime), `${order.id} on ${bet.id} after its match started`);
    }
  }
  // The rich lists the demo shows name demo players only, not the tests' player.
  const { bets } = await fake.data('{ bets { id earnest { user { uid } } } }');
  for (const bet of bets) assert.ok(!bet.earnest.some((e) => e.user.uid === 91001), bet.id);
  // The semi-finals: a knock-out of the eight-team round's winners, no losers' bracket.
  const { matches } = await fake.data('{ matches(schedule: "s3") { group groupRound } }');
  assert.deepEqual(matches, [{ group: 0, groupRound: 0 }, { group: 0, groupRound: 0 }]);
});

test('a team\'s recent matches hold no match of the league kept for checks', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const { games } = await fake.data('{ games { id } }');
  const listed = new Set(games.map((g) => g.id));
  for (const team of ['pt1', 'pt3', 'pt8']) {
    const { matches } = await fake.data(`{ matches(team: "${team}", limit: 100, offset: 0) { id } }`);
    assert.ok(matches.length > 0, team);
    for (const { id } of matches) {
      const seeded = fake.state().leagueMatches.find((m) => m.id === id);
      assert.ok(!seeded || listed.has(seeded.gameId), `${team}: ${id} of ${seeded && seeded.gameId}`);
    }
  }
});

test('a team\'s recent matches are the ones ended on the clock, and follow it', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const recent = async (team) => (await fake.data(
    `{ matches(team: "${team}", limit: 100, offset: 0) { id state startTime endTime winnerTeam { id } } }`)).matches;
  const semiFinal = fake.state().leagueMatches.find((m) => m.scheduleId === 's3' && Number(m.state) === 1);
  assert.ok(semiFinal, 'the live semi-final is seeded');
  // On three clocks: the demo's day, the live semi-final's second hour, and
  // a day after the last match; the matches ended by then are listed, no other.
  const last = Math.max(...fake.state().leagueMatches.map((m) => Number(m.endTime)));
  for (const at of [fake.now(), Number(semiFinal.startTime) + 3600, last + 86400]) {
    fake.setClock(at);
    for (const team of ['pt1', 'pt3', 'pt5', 'at1']) {
      for (const m of await recent(team)) {
        assert.ok(Number(m.endTime) <= at, `${team} at ${at}: ${m.id} ends ${m.endTime}`);
        assert.equal(m.state, 2, `${team} at ${at}: ${m.id}`);
      }
    }
  }
});
