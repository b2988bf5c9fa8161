'use strict';
// The fake's control port answers only whoever started the fake (it holds the
// secret), and what it tells of the requests holds no credential.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake } = require('./fakeUnderCheck');

test('control requests without the secret are refused and change nothing', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const clock = fake.now();
  const secret = /^Bearer (.+)$/.exec(fake.withSecret.Authorization)[1];
  const lastChanged = secret.slice(0, -1) + (secret.endsWith('0') ? '1' : '0');
  const credentials = [
    { name: 'none', headers: {} },
    { name: 'another secret of the same length', headers: { Authorization: `Bearer ${lastChanged}` } },
    { name: 'a prefix of the secret', headers: { Authorization: `Bearer ${secret.slice(0, 8)}` } },
    { name: 'the secret and more', headers: { Authorization: `Bearer ${secret}0` } },
    { name: 'an empty bearer', headers: { Authorization: 'Bearer ' } },
    { name: 'the secret under another scheme', headers: { Authorization: `Basic ${secret}` } },
  ];
  const routes = [
    ['GET', '/records', undefined],
    ['POST', '/clock', { seconds: clock + 86400 }],
    ['POST', '/reset', {}],
    ['POST', '/guess', { bet: 'bet-1001', status: 3, winner: 0 }],
    ['POST', '/guess', { player: 91001, account: 999999 }],
    ['POST', '/redpacket/announce', {}],
  ];
  await fake.data('{ configures { key } }');
  for (const credential of credentials) {
    for (const [method, route, body] of routes) {
      const headers = { 'Content-Type': 'application/json', ...credential.headers };
      const answer = await fake.controlAs(headers, method, route, body);
      const what = `${credential.name}: ${method} ${route}`;
      assert.equal(answer.status, 401, what);
      assert.equal(answer.body.requests, undefined, what);
    }
  }
  assert.equal(fake.now(), clock, 'the clock stayed');
  const { bet } = await fake.data('{ bet(id: "bet-1001") { status } }');
  assert.equal(bet.status, -1, 'the bet stayed open');
  const { user } = await fake.data(`{ user(token: "${fake.token(91001)}") { account } }`);
  assert.notEqual(user.account, 999999, 'the balance stayed');
  const records = await fake.records();
  assert.equal(records.requests.length, 3, 'the requests stayed recorded, the reset did not happen');
});

test('the records keep a fingerprint of every token and sid, never the value', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const token = fake.token(91001);
  const sid = 'sid-of-the-check-0123456789';
  await fake.data(`{ user(token: "${token}") { uid } }`);
  await fake.send(`mutation { userLogin(sid: "${sid}", latitude: 28.2, longitude: 112.9) { status } }`);
  await fake.data(`{ first: user(token: "${token}", uid: 91002) { uid } second: user(token: """${token}""") { uid } }`);
  const { requests } = await fake.records();
  assert.equal(requests.length, 3);
  const text = JSON.stringify(requests);
  assert.ok(!text.includes(token), text);
  assert.ok(!text.includes(sid), text);
  assert.equal(requests[0].document, `{ user(token: "${fake.fingerprint(token)}") { uid } }`);
  assert.deepEqual(requests[0].fields[0].args, { token: fake.fingerprint(token) });
  assert.deepEqual(requests[1].fields[0].args, { sid: fake.fingerprint(sid), latitude: 28.2, longitude: 112.9 });
  assert.equal(requests[2].document, `{ first: user(token: "${fake.fingerprint(token)}", uid: 91002) { uid } ` +
    `second: user(token: "${fake.fingerprint(token)}") { uid } }`);
  assert.notEqual(fake.fingerprint(token), fake.fingerprint(fake.token(91002)));
});

test('a document that does not parse is recorded without its text', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const reply = await fake.send(`{ user(token: "${fake.token(91001)}" { uid } }`);
  assert.equal(reply.status, 400);
  const { requests } = await fake.records();
  assert.equal(requests.length, 1);
  assert.equal(requests[0].document, null);
  assert.ok(requests[0].error);
});

test('the fake does not start without a secret only its starter can read', async (t) => {
  const { spawnSync } = require('node:child_process');
  const fs = require('node:fs');
  const os = require('node:os');
  const path = require('node:path');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ovcontrol-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const file = (name, text, mode) => {
    const where = path.join(folder, name);
    fs.writeFileSync(where, text, { mode });
    fs.chmodSync(where, mode);
    return where;
  };
  const key = file('token-key', 'k'.repeat(64) + '\n', 0o600);
  const cases = [
    { name: 'no secret file', args: [], refusal: /--control-secret-file must name/ },
    { name: 'a short secret', args: ['--control-secret-file', file('short', 'abc\n', 0o600)],
      refusal: /--control-secret-file must name/ },
    { name: 'a secret others may read', args: ['--control-secret-file', file('open', 's'.repeat(64) + '\n', 0o644)],
      refusal: /readable by its owner only/ },
  ];
  for (const c of cases) {
    const run = spawnSync(process.execPath, [path.join(__dirname, '../../../tools/esports-fake/server.js'),
      '--token-key-file', key, '--community', 'http://127.0.0.1:1/session', ...c.args],
    { encoding: 'utf8', timeout: 20000, env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
    assert.notEqual(run.status, 0, c.name);
    assert.match(run.stderr, c.refusal, c.name);
  }
});
