'use strict';
// The esports fake in the check's own process: its seed, schema, resolvers
// and HTTP handlers as the server runs them, on a loopback port, on a clock
// the check sets. Players are signed in by a check token ("check-<uid>"), so
// the checks do not depend on how the fake's sign-in makes tokens.
const http = require('node:http');
const path = require('node:path');

const fake = require(path.join(__dirname, '../../../tools/esports-fake/server.js'));

// 2026-12-16 12:00 UTC; any fixed time does, the seeds follow the clock.
const CHECK_NOW = 1797422400;

async function startFake({ now = CHECK_NOW } = {}) {
  const ctx = fake.makeContext({ window: 300, pictureBase: 'http://127.0.0.1:1/esports/', desKey: '', desIv: '' });
  ctx.clockOverride = now;
  const issued = ctx.uidOfToken;
  ctx.uidOfToken = (token) => {
    const match = /^check-(-?[0-9]+)$/.exec(String(token));
    return match ? Number(match[1]) : issued(token);
  };
  fake.seed(ctx);
  const schema = fake.buildSchemaWithResolvers(ctx);
  const server = http.createServer((request, response) => {
    const handler = request.url.startsWith('/api/') ? fake.answerGraphQL(ctx, schema, 'main', request, response)
      : fake.answerControl(ctx, request, response);
    handler.catch((error) => { response.statusCode = 500; response.end(String(error)); });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  const post = async (url, body) => {
    const response = await fetch(base + url, { method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body) });
    return { status: response.status, body: await response.json() };
  };
  return {
    ctx,
    state: () => ctx.state,
    token: (uid) => `check-${uid}`,
    // The whole reply of one document.
    send: (query) => post('/api/graphql', { query }),
    // The data of one document, failing on any error.
    async data(query) {
      const reply = await post('/api/graphql', { query });
      if (reply.status !== 200 || reply.body.error !== 0) {
        throw new Error(`${query}\n→ ${reply.status} ${JSON.stringify(reply.body)}`);
      }
      return reply.body.data;
    },
    control: (route, body) => post(route, body).then((r) => r.body),
    setClock: (seconds) => { ctx.clockOverride = seconds; },
    now: () => ctx.now(),
    events: (kind) => ctx.events.filter((e) => e.kind === kind),
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}

module.exports = { startFake, CHECK_NOW };
