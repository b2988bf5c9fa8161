'use strict';
// An unclaimed red packet goes back to its sender when its day is over,
// whatever is asked first: the purse, the statement or a new packet that
// only the refunded purse pays for. The refund's line is dated when it fell
// due, not when somebody looked.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake } = require('./fakeUnderCheck');

const SENDER = 91001;
const RECEIVER = 91002;
const DAY = 24 * 3600;

const sendDocument = (fake, md5, money) => `mutation { SendRedPacket(token: "${fake.token(SENDER)}", ` +
  `toUid: ${RECEIVER}, message: "拿去买皮肤", md5: "${md5}", money: ${money}) { status msg } }`;

async function purseOf(fake) {
  return (await fake.data(`{ user(token: "${fake.token(SENDER)}") { soulGold } }`)).user.soulGold;
}

async function statementOf(fake) {
  return (await fake.data(`{ cashs(token: "${fake.token(SENDER)}") { soulGoldDiff soulGoldLeft type time } }`)).cashs;
}

test('an unclaimed red packet is refunded when it falls due, whatever is read first', async (t) => {
  const cases = [
    { name: 'the purse', first: async (fake) => assert.equal(await purseOf(fake), 300) },
    { name: 'the statement', first: async (fake) => assert.equal((await statementOf(fake))[0].soulGoldLeft, 300) },
    {
      name: 'a packet only the refund pays for',
      first: async (fake) => assert.deepEqual((await fake.data(sendDocument(fake, 'd2000000000000000000000000000000', 200)))
        .SendRedPacket, { status: 0, msg: '发送成功' }),
      purse: 100,
    },
    // Read the second it falls due, not an hour or six later.
    { name: 'the purse the moment they fall due', first: async (fake) => assert.equal(await purseOf(fake), 300), readAt: DAY },
  ];
  for (const c of cases) {
    const fake = await startFake();
    t.after(fake.stop);
    assert.equal((await fake.control('/guess', { player: SENDER, soulGold: 300 })).soulGold, 300, c.name);
    const sentAt = fake.now();
    for (const [md5, money] of [['d0000000000000000000000000000000', 100], ['d1000000000000000000000000000000', 150]]) {
      assert.deepEqual((await fake.data(sendDocument(fake, md5, money))).SendRedPacket, { status: 0, msg: '发送成功' },
        c.name);
    }
    assert.equal(await purseOf(fake), 50, c.name);
    // An hour short of the day nothing is due: a packet above the purse is refused and takes nothing.
    fake.setClock(sentAt + DAY - 3600);
    assert.deepEqual((await fake.data(sendDocument(fake, 'd3000000000000000000000000000000', 200))).SendRedPacket,
      { status: 1, msg: '魂币不足' }, c.name);
    assert.equal(await purseOf(fake), 50, c.name);
    // Six hours after both fell due (or as they fall due), read first in one way.
    fake.setClock(sentAt + (c.readAt === undefined ? DAY + 6 * 3600 : c.readAt));
    await c.first(fake);
    assert.equal(await purseOf(fake), c.purse === undefined ? 300 : c.purse, c.name);
    const refunds = (await statementOf(fake)).filter((line) => line.type === 2002);
    assert.deepEqual(refunds.map((line) => [line.soulGoldDiff, Number(line.time)]),
      [[150, sentAt + DAY], [100, sentAt + DAY]], c.name);
    assert.equal(fake.events('redpacket-refund').filter((e) => e.detail.uid === SENDER).length, 2, c.name);
  }
});
