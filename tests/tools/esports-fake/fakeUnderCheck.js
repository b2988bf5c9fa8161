'use strict';
// The esports fake in the check's own process: its seed, schema, resolvers
// and HTTP handlers as the server runs them, on a loopback port, on a clock
// the check sets. Players are signed in by a check token ("check-<uid>"), so
// the checks do not depend on how the fake's sign-in makes tokens.
const crypto = require('node:crypto');
const http = require('node:http');
const path = require('node:path');

const fake = require(path.join(__dirname, '../../../tools/esports-fake/server.js'));

// 2026-12-16 12:00 UTC; any fixed time does, the seeds follow the clock.
const CHECK_NOW = 1797422400;

async function startFake({ now = CHECK_NOW } = {}) {
  // The control port's secret, as the servers' starters make it.
  const controlSecret = crypto.randomBytes(32).toString('hex');
  const ctx = fake.makeContext({ window: 300, pictureBase: 'http://127.0.0.1:1/esports/', desKey: '', desIv: '',
    controlSecret });
  ctx.clockOverride = now;
  const issued = ctx.uidOfToken;
  ctx.uidOfToken = (token) => {
    const match = /^check-(-?[0-9]+)$/.exec(String(token));
    return match ? Number(match[1]) : issued(token);
  };
  fake.seed(ctx);
  const schema = fake.buildSchemaWithResolvers(ctx);
  const server = http.createServer((request, response) => {
    // The block list's listener at /api/graphql?block, the main one at the
    // other /api/ paths.
    const listener = request.url === '/api/graphql?block' ? 'block' : 'main';
    const handler = request.url.startsWith('/api/') ? fake.answerGraphQL(ctx, schema, listener, request, response)
      : fake.answerControl(ctx, request, response);
    handler.catch((error) => { response.statusCode = 500; response.end(String(error)); });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  const post = async (url, body, headers = {}) => {
    const response = await fetch(base + url, { method: 'POST', headers: { 'Content-Type': 'application/json', ...headers },
      body: JSON.stringify(body) });
    return { status: response.status, body: await response.json() };
  };
  const withSecret = { Authorization: `Bearer ${controlSecret}` };
  return {
    ctx,
    state: () => ctx.state,
    token: (uid) => `check-${uid}`,
    // The whole reply of one document.
    send: (query) => post('/api/graphql', { query }),
    // The same at the block list's listener.
    sendBlock: (query) => post('/api/graphql?block', { query }),
    // The data of one document, failing on any error.
    async data(query) {
      const reply = await post('/api/graphql', { query });
      if (reply.status !== 200 || reply.body.error !== 0) {
        throw new Error(`${query}\n→ ${reply.status} ${JSON.stringify(reply.body)}`);
      }
      return reply.body.data;
    },
    withSecret,
    control: (route, body) => post(route, body, withSecret).then((r) => r.body),
    // A control request with these headers instead of the secret's.
    controlAs: (headers, method, route, body) => fetch(base + route, { method, headers,
      body: body === undefined ? undefined : JSON.stringify(body) })
      .then(async (response) => ({ status: response.status, body: await response.json() })),
    // The records, with the requests from the `from`th on.
    records: (from = 0) => fetch(base + '/records' + (from ? `?from=${from}` : ''), { headers: withSecret })
      .then((response) => response.json()),
    fingerprint: (value) => 'secret:' +
      crypto.createHmac('sha256', controlSecret).update(String(value)).digest('hex').slice(0, 16),
    setClock: (seconds) => { ctx.clockOverride = seconds; },
    now: () => ctx.now(),
    events: (kind) => ctx.events.items.filter((e) => e.kind === kind),
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

module.exports = { startFake, CHECK_NOW };
