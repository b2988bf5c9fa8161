'use strict';
// No request holds the fake's one thread for long or fills it: a document
// past the limits is refused before validation (which compares every two
// fields answering under one name), a reply stops at its field budget and is
// refused past its characters, and the records keep the newest requests
// within a count and bytes.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { startFake } = require('./fakeUnderCheck');
const server = require(path.join(__dirname, '../../../tools/esports-fake/server.js'));
const { LIMITS } = require(path.join(__dirname, '../../../tools/esports-fake/document-bounds.js'));

const repeat = (count, make) => Array.from({ length: count }, (_, i) => make(i)).join(' ');

// The documents the fake validates while `body` runs.
async function countingValidations(fake, body) {
  const before = fake.ctx.validated;
  await body();
  return fake.ctx.validated - before;
}

test('a document past the limits is refused unvalidated, and the next request is served', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  let nested = 'key';
  for (let level = 0; level < LIMITS.depth; level += 1) nested = `configures { ${nested} }`;
  const cases = [
    { name: '100 repeated fields', query: '{' + repeat(100, () => 'configures { key }') + '}', refusal: /repeats fields/ },
    { name: '1,000 repeated fields', query: '{' + repeat(1000, () => 'configures { key }') + '}', refusal: /tokens/ },
    { name: '8,000 repeated fields', query: '{' + repeat(8000, () => 'configures { key }') + '}', refusal: /tokens/ },
    { name: 'repeated fields with differing arguments',
      query: '{' + repeat(200, (i) => `bet(id: "bet-${i}") { status }`) + '}', refusal: /repeats fields/ },
    { name: 'repeated fields with long arguments',
      query: '{' + repeat(10, (i) => `bet(id: "${String(i).padEnd(LIMITS.comparedArguments / 50, 'x')}") { status }`) + '}',
      refusal: /too long arguments/ },
    { name: 'more selections than the limit, each its own name',
      query: '{' + repeat(LIMITS.selections + 1, (i) => `a${i}: configures { key }`) + '}', refusal: /selections/ },
    { name: 'fragments spread in fragments',
      query: 'query { ...F0 } ' + repeat(12, (i) => `fragment F${i} on Query { configures { key } ...F${i + 1} ...F${i + 1} }`) +
        ' fragment F12 on Query { configures { key } }', refusal: /selections/ },
    { name: 'fields nested past the depth', query: `{ ${nested} }`, refusal: /deeper/ },
    { name: 'more line breaks than the limit, before errors that each count them',
      query: '\r\n'.repeat(LIMITS.lines + 1) + `{ ${repeat(120, (i) => `b${i}`)} }`, refusal: /line breaks/ },
    { name: 'an alias longer than the name limit',
      query: `{ users(limit: 100000) { teams { members { ${'a'.repeat(LIMITS.name + 1)}: uid } } } }`, refusal: /name longer/ },
    { name: 'an undefined variable of a long name, named for every operation',
      query: `fragment F on Query { fakeNow(x: $${'v'.repeat(LIMITS.name + 1)}) } ` +
        repeat(150, (i) => `query Q${i} { ...F }`), refusal: /name longer/ },
    { name: 'a list nested past the parser\'s stack, within the tokens',
      query: `{ user(uid: ${'['.repeat(LIMITS.tokens - 20)}1${']'.repeat(LIMITS.tokens - 20)}) { uid } }`,
      refusal: /nests too deeply|tokens/ },
    { name: 'more tokens than the limit', query: `{ user(uid: [${repeat(LIMITS.tokens, () => '1')}]) { uid } }`,
      refusal: /tokens/ },
    { name: 'a longer text than the limit', query: `{ bet(id: "${'x'.repeat(LIMITS.length)}") { status } }`,
      refusal: /longer than/ },
  ];
  for (const c of cases) {
    let reply;
    const validations = await countingValidations(fake, async () => { reply = await fake.send(c.query); });
    assert.equal(reply.status, 400, c.name);
    assert.equal(reply.body.error, 400, c.name);
    assert.match(reply.body.errors[0].message, c.refusal, c.name);
    assert.equal(validations, 0, `${c.name}: not validated`);
    let served;
    assert.equal(await countingValidations(fake, async () => { served = await fake.data('{ configures { key } }'); }), 1);
    assert.ok(served.configures.length > 0, `${c.name}: the next request is served`);
  }
  const { requests } = await fake.records();
  assert.equal(requests.length, 2 * cases.length);
  for (const [i, c] of cases.entries()) {
    assert.equal(requests[2 * i].document, null, `${c.name}: its text is not kept`);
    assert.match(requests[2 * i].error, c.refusal, c.name);
  }
});

test('documents within the limits are served as before', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  // Fields repeated as often as the pairs limit lets them (each with one subfield).
  const most = Math.floor((1 + Math.sqrt(1 + 4 * LIMITS.pairs)) / 2);
  const cases = [
    { name: 'repeated fields up to the pairs limit', query: '{' + repeat(most, () => 'configures { key }') + '}' },
    { name: 'as many selections as the limit', query: '{' + repeat(LIMITS.selections / 2, (i) => `a${i}: configures { key }`) + '}' },
    { name: 'a text argument near the length limit', query: `{ bet(id: "${'x'.repeat(LIMITS.length - 64)}") { status } }` },
    { name: 'as many line breaks as the limit', query: '\n'.repeat(LIMITS.lines) + '{ configures { key } }' },
    { name: 'names as long as the limit', query: `{ ${'a'.repeat(LIMITS.name)}: users(limit: 3) { uid } }` },
  ];
  for (const c of cases) {
    const reply = await fake.send(c.query);
    assert.equal(reply.status, 200, `${c.name}: ${JSON.stringify(reply.body).slice(0, 200)}`);
    assert.equal(reply.body.error, 0, c.name);
  }
});

test('a body longer than the document limit allows is refused with 413 unread', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const reply = await fake.send(`{ bet(id: "${'x'.repeat(7 * LIMITS.length)}") { status } }`).catch((error) => ({ error }));
  assert.equal(reply.status, 413, JSON.stringify(reply.body || String(reply.error)));
  assert.match(reply.body.errors[0].message, /longer than/);
  assert.ok(await fake.data('{ configures { key } }'));
});

test('a reply stops at its field budget with one error, however the types nest', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  // A player's teams and a team's members: each level multiplies the reply.
  let cyclic = 'uid';
  for (let level = 0; level < 5; level += 1) cyclic = `teams { members { ${cyclic} } }`;
  // And the fields of a type's fields' types, asked under many names.
  let described = repeat(100, (i) => `a${i}: name`);
  for (let level = 0; level < 4; level += 1) described = `fields { type { ${described} } }`;
  const cases = [
    { name: 'teams and members', query: `{ users(limit: 100000) { ${cyclic} } }` },
    { name: 'the schema described', query: `{ __schema { types { ${described} } } }` },
  ];
  for (const c of cases) {
    const before = (await fake.records()).kept.requests.count;
    const reply = await fake.send(c.query);
    assert.equal(reply.status, 200, c.name);
    assert.equal(reply.body.error, 400, c.name);
    // One error for all the fields past the budget, which answer null.
    assert.equal(reply.body.errors.length, 1, `${c.name}: ${reply.body.errors.length} errors`);
    assert.match(reply.body.errors[0].message, /more than \d+ fields/, c.name);
    let leaves = 0;
    JSON.stringify(reply.body.data, (key, value) => {
      if (value !== null && typeof value !== 'object') leaves += 1;
      return value;
    });
    assert.ok(leaves <= server.REPLY_FIELDS, `${c.name}: ${leaves} values in the reply`);
    const { requests } = await fake.records(before);
    assert.ok(requests[0].error.length < 200, `${c.name}: each message once in the records`);
    assert.ok((await fake.data('{ users(limit: 3) { uid } }')).users.length > 0, `${c.name}: the next request is served`);
  }
});

test('a reply is refused whole past its characters, however long its names', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  // Aliases as long as names may be, each asked of every player: past the
  // field budget every one left answers an error naming its path.
  const alias = (i) => `a${i}`.padEnd(LIMITS.name, 'x');
  const query = `{ users(limit: 100000) { ${repeat(LIMITS.selections - 1, (i) => `${alias(i)}: uid`)} } }`;
  const reply = await fake.send(query);
  assert.equal(reply.status, 200);
  assert.equal(reply.body.data, null);
  assert.equal(reply.body.error, 400);
  assert.deepEqual(reply.body.errors.map((e) => e.message),
    [`the reply would be longer than ${server.REPLY_CHARACTERS} characters`]);
  const { requests } = await fake.records();
  assert.match(requests[0].error, /reply would be longer/);
  assert.ok((await fake.data('{ users(limit: 3) { uid } }')).users.length > 0, 'the next request is served');
});

test('the records keep the newest requests within their count and bytes', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const { bytes, count } = server.KEPT_REQUESTS;
  // Each request's record holds its text twice (the document and its argument).
  const large = (i) => `{ bet(id: "${String(i).padStart(6, '0')}${'x'.repeat(LIMITS.length - 80)}") { status } }`;
  const sent = Math.ceil((2 * bytes) / (2 * LIMITS.length));
  for (let i = 0; i < sent; i += 1) assert.equal((await fake.send(large(i))).status, 200);
  // And more small ones than the count.
  for (let i = 0; i < count + 10; i += 1) await fake.send('{ configures { key } }');
  const records = await fake.records();
  const keptBytes = Buffer.byteLength(JSON.stringify(records.requests));
  assert.ok(records.requests.length <= count, `${records.requests.length} requests kept`);
  // Each record's JSON, and a comma between two.
  assert.ok(keptBytes <= bytes + records.requests.length, `${keptBytes} bytes of records kept`);
  const kept = records.kept.requests;
  assert.equal(kept.count, records.requests.length);
  assert.ok(kept.bytes <= bytes);
  assert.equal(kept.dropped + kept.count, sent + count + 10, 'every request counted, the oldest dropped');
  assert.equal(records.requests.at(-1).document, '{ configures { key } }', 'the newest kept');
  // ?from=N counts from the reset, the dropped ones included.
  const last = await fake.records(sent + count + 9);
  assert.equal(last.requests.length, 1);
  assert.equal(last.requests[0].document, '{ configures { key } }');
});
