'use strict';
// One clock for a run: given --clock-file, the fake keeps the clock that the
// device and the other servers share (core/SharedClock.h) once the simulator
// has set it, so that what a player makes bears the device's time and the
// tokens it issues end by the clock the chat broker checks them with. Before
// anyone sets it, and without the option, the fake keeps the real clock.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const fake = require(path.join(__dirname, '../../../tools/esports-fake/server.js'));
const tokens = require(path.join(__dirname, '../../../tools/esports-fake/tokens.js'));

const LIFETIME = 3600;
const KEY = crypto.randomBytes(32).toString('hex');

// Sets the shared clock as the simulator does: microseconds in the machine's order.
function setClock(file, seconds) {
  const word = Buffer.alloc(8);
  const micros = BigInt(Math.round(seconds * 1e6));
  if (os.endianness() === 'LE') word.writeBigInt64LE(micros); else word.writeBigInt64BE(micros);
  fs.writeFileSync(file, word);
}

function contextOn(clockFile) {
  return fake.makeContext({ tokenKey: KEY, tokenLifetime: LIFETIME, controlSecret: KEY,
    pictureBase: 'http://127.0.0.1:1/esports/', clockFile });
}

const expiryOf = (ctx) => tokens.verify(ctx.issueToken(20250001), KEY).expiry;
const realNow = () => Math.floor(Date.now() / 1000);

test('the fake keeps the shared clock once it is set, the real one before', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'shared-clock-'));
  try {
    const file = path.join(folder, 'device-clock');
    const ctx = contextOn(file);
    // Made by the fake when missing, unset: the real clock.
    assert.equal(fs.statSync(file).size, 8);
    assert.ok(Math.abs(ctx.now() - realNow()) <= 2, `unset: ${ctx.now()} vs ${realNow()}`);
    // The device a quarter of an hour ahead of the real clock (its waits), then on.
    const device = realNow() + 900;
    for (const [label, moment] of [['ahead', device + 0.75], ['moved on', device + 61.5], ['across a day', device + 86400]]) {
      setClock(file, moment);
      assert.equal(ctx.now(), Math.floor(moment), label);
      assert.equal(ctx.tokenNow(), Math.floor(moment), label);
      assert.equal(expiryOf(ctx), Math.floor(moment) + LIFETIME, label);
      ctx.record('check', { label });
      assert.equal(ctx.events.items.at(-1).time, Math.floor(moment), label);
    }
    // A check that holds the content's clock still holds it.
    ctx.clockOverride = device - 3600;
    ctx.clockSetAt = Date.now() / 1000;
    assert.equal(ctx.now(), device - 3600);
    ctx.clockOverride = null;
    assert.equal(ctx.now(), device + 86400);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('without a clock file the fake keeps the real clock', () => {
  const ctx = contextOn('');
  assert.ok(Math.abs(ctx.now() - realNow()) <= 2);
  assert.ok(Math.abs(expiryOf(ctx) - (realNow() + LIFETIME)) <= 2);
});

test('a clock file the fake cannot open stops it', () => {
  assert.throws(() => contextOn(path.join(os.tmpdir(), 'no-such-folder-' + process.pid, 'clock')), /ENOENT/);
});
