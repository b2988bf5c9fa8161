'use strict';
// The esports fake: the esports server's GraphQL protocol on loopback, with
// seeded invented content. Run with NODE_PATH=/usr/share/nodejs.
//
//   node server.js --token-key-file PATH --control-secret-file PATH
//                  --community URL
//                  [--port N] [--block-port N] [--control-port N]
//                  [--port-file PATH] [--cert PEM --key PEM]
//                  [--token-lifetime SECONDS] [--picture-base URL]
//                  [--clock-file PATH]
//                  [--chat-port N --chat-user NAME --chat-password-file PATH
//                   [--chat-ca PEM]]
//
// Listeners (127.0.0.1, port 0 = a free one):
//   main        POST /api/graphql   every field except the block-list ones
//   block list  POST /api/graphql   only blockUser, unblockUser, blacklist
//   control     only with "Authorization: Bearer SECRET", SECRET the first
//               line of --control-secret-file (32 bytes or more; whoever
//               started the fake holds it), else 401:
//               GET  /records       the requests and events received, as
//                                   JSON (the newest KEPT_REQUESTS and
//                                   KEPT_EVENTS; kept: their counts, bytes
//                                   and how many were dropped), each
//                                   "token" and "sid" argument as
//                                   "secret:" and 16 hex digits of its
//                                   HMAC-SHA-256 under SECRET; with
//                                   ?from=N the requests from the Nth on
//                                   (counted from the reset, dropped ones
//                                   included); seasonShift: seconds the
//                                   demo seasons moved for the seed
//                                   (season-clock.js)
//               POST /reset         state back to the seed (seeded on the clock
//                                   as set), records emptied, run's clock again
//               POST /clock         {"seconds": n}: the fake's clock
//               POST /guess         {"bet", "odds": [..], "status", "winner",
//                                   "oddsOnNextStake": [..]}: moves a bet's
//                                   odds, settles or cancels it
// Sign-in: userLogin asks the community server at --community (a loopback
// URL, POST {"sid"} -> {"uid"}) whose session the sid is, and answers a token
// it signs with the key in --token-key-file (the servers' key, shared with the
// chat broker; tokens.js), valid for --token-lifetime seconds (3600, at most
// a day) of the fake's clock; the player's name and avatar are those the
// community server answers. The fake's clock is the real one, or with
// --clock-file the clock the device and the other servers of a run share
// (shared-clock.js) once it is set; POST /clock holds its content at a moment
// while its tokens age on from there in real time.
// A document is refused (400) before validation when past the limits of
// document-bounds.js, a body longer than such a document with a 413, and a
// reply stops at REPLY_FIELDS resolved fields and is refused past
// REPLY_CHARACTERS, so that no request holds the fake's one thread for long.
// Main and block list serve TLS when given --cert and --key. The port file
// gets {"esports", "esportsblock", "esportscontrol"} once all listen.
// With --chat-port the fake publishes red packets' chat messages on the chat
// broker at that loopback port (TLS under --chat-ca) as the server's account
// (chat-publisher.js).
//
// The schema is every schema/*.graphql (sorted, concatenated); the resolvers
// are every resolvers/*.js (sorted, merged; a field defined twice stops the
// start); the seed is every content/*.js run on one state object.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const http = require('http');
const https = require('https');
const graphql = require('graphql');
const tokens = require('./tokens');
const sharedClocks = require('./shared-clock');
const { seasonsAt } = require('./season-clock');
const { KeptList } = require('./kept-list');
const { LIMITS, parseWithinLimits } = require('./document-bounds');
const { getArgumentValues } = require('graphql/execution/values');

const BLOCK_LIST_FIELDS = new Set(['blockUser', 'unblockUser', 'blacklist']);
// Arguments whose values are credentials: the records keep only their
// fingerprints.
const SECRET_ARGUMENTS = new Set(['token', 'sid']);
// What the records keep: the newest requests and events, oldest dropped.
const KEPT_REQUESTS = { count: 4096, bytes: 8 * 1024 * 1024 };
const KEPT_EVENTS = { count: 4096, bytes: 2 * 1024 * 1024 };
// A body is {"query": document}: room for the longest document the limits
// take with every character escaped.
const MAX_BODY_BYTES = 6 * LIMITS.length + 1024;
const CONTROL_BODY_BYTES = 64 * 1024;
// Fields one reply may resolve. The types refer to each other (a user's
// teams, a team's members), so that a short document could ask for a reply
// that multiplies with every level. Every bet with all the app's bet list
// asks of it resolves 1,190.
const REPLY_FIELDS = 10000;
// Characters of a reply's names and texts (and a few for every other value):
// within its fields a reply still grows with the names it is asked under, the
// texts players stored and a null for each field past them. The app's bet
// list answers about five thousand.
const REPLY_CHARACTERS = 4 * 1024 * 1024;
// Marks a resolver that counts on the reply's budget.
const COUNTED = Symbol('counted on the reply budget');

function parseArgs(argv) {
  const options = {
    port: 0, blockPort: 0, controlPort: 0, portFile: '', cert: '', key: '',
    tokenKeyFile: '', controlSecretFile: '', tokenLifetime: 3600, community: '', pictureBase: 'http://127.0.0.1/',
    chatPort: 0, chatUser: '', chatPasswordFile: '', chatCa: '', clockFile: '',
  };
  const names = {
    '--port': 'port', '--block-port': 'blockPort', '--control-port': 'controlPort', '--port-file': 'portFile',
    '--cert': 'cert', '--key': 'key', '--token-key-file': 'tokenKeyFile', '--token-lifetime': 'tokenLifetime',
    '--control-secret-file': 'controlSecretFile',
    '--community': 'community', '--picture-base': 'pictureBase', '--chat-port': 'chatPort', '--chat-user': 'chatUser',
    '--chat-password-file': 'chatPasswordFile', '--chat-ca': 'chatCa', '--clock-file': 'clockFile',
  };
  for (let i = 2; i < argv.length; i += 2) {
    const name = names[argv[i]];
    if (!name || i + 1 >= argv.length) throw new Error('unknown or incomplete argument: ' + argv[i]);
    options[name] = ['port', 'blockPort', 'controlPort', 'tokenLifetime', 'chatPort'].includes(name) ? Number(argv[i + 1]) : argv[i + 1];
  }
  options.tokenKey = options.tokenKeyFile ? tokens.readKeyFile(options.tokenKeyFile) : '';
  if (!options.tokenKey) throw new Error('--token-key-file must name a file whose first line is a key of 32 bytes or more');
  options.controlSecret = options.controlSecretFile ? tokens.readKeyFile(options.controlSecretFile) : '';
  if (!options.controlSecret) {
    throw new Error('--control-secret-file must name a file whose first line is a secret of 32 bytes or more');
  }
  if (fs.statSync(options.controlSecretFile).mode & 0o077) {
    throw new Error('--control-secret-file must be readable by its owner only');
  }
  if (!(options.tokenLifetime > 0 && options.tokenLifetime <= 86400)) {
    throw new Error('--token-lifetime must be a positive number of seconds, at most a day');
  }
  if (!tokens.isLoopbackUrl(options.community)) throw new Error('--community must be an http URL on 127.0.0.1');
  if (options.chatPort && (!options.chatUser || !options.chatPasswordFile)) {
    throw new Error('--chat-port needs --chat-user and --chat-password-file');
  }
  return options;
}

function filesOf(folder, extension) {
  const dir = path.join(__dirname, folder);
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((name) => name.endsWith(extension)).sort().map((name) => path.join(dir, name));
}

// --- the context every family's resolvers and content get ---

function makeContext(options) {
  const ctx = {
    state: {},
    clockOverride: null,
    records: new KeptList(KEPT_REQUESTS),
    events: new KeptList(KEPT_EVENTS),
    // Documents validated since the start (the checks count them).
    validated: 0,
  };
  // The control port's secret stays in here: the checks below are all that
  // leave.
  const controlSecret = options.controlSecret || '';
  const digest = (text) => crypto.createHash('sha256').update(text).digest();
  const secretDigest = digest(controlSecret);
  // Whether an Authorization header carries the secret; compared as digests,
  // in constant time whatever its length. No secret set: nobody.
  ctx.controlAllowed = (authorization) => {
    const match = /^Bearer (.+)$/.exec(typeof authorization === 'string' ? authorization : '');
    return crypto.timingSafeEqual(digest(match ? match[1] : ''), secretDigest) && controlSecret.length > 0;
  };
  // What the records keep of a credential.
  ctx.secretFingerprint = (value) =>
    'secret:' + crypto.createHmac('sha256', controlSecret).update(String(value)).digest('hex').slice(0, 16);
  const sharedClock = options.clockFile ? sharedClocks.open(options.clockFile) : () => null;
  const runClock = () => sharedClock() ?? Date.now() / 1000;
  ctx.now = () => (ctx.clockOverride !== null ? ctx.clockOverride : Math.floor(runClock()));
  // A degree of a player's position as others see it: to about a kilometre.
  ctx.shownDegree = (degree) => (typeof degree === 'number' ? Math.round(degree * 100) / 100 : null);
  // Tokens age in real time even while a check holds the content's clock
  // (POST /clock): from the clock as last set, plus the real seconds since.
  ctx.clockSetAt = 0;
  ctx.tokenNow = () =>
    Math.floor(ctx.clockOverride !== null ? ctx.clockOverride + (Date.now() / 1000 - ctx.clockSetAt) : runClock());
  ctx.picture = (name) => options.pictureBase.replace(/\/?$/, '/') + name;
  ctx.record = (kind, detail) => { ctx.events.push({ kind, detail, time: ctx.now() }); };
  // What falls due on the clock alone (a red packet's refund) is settled
  // before any request is answered, so that no balance is read short of it.
  ctx.dueSteps = [];
  ctx.settleDue = () => { for (const step of ctx.dueSteps) step(); };
  // The uid a token names: one this server signed, not expired by the fake's
  // clock, of a player who signed in since the last reset. null otherwise.
  ctx.uidOfToken = (token) => {
    const content = tokens.verify(token, options.tokenKey);
    if (!content || ctx.tokenNow() >= content.expiry) return null;
    if (!(ctx.state.signedIn || {})[content.uid]) return null;
    return content.uid;
  };
  // A token for `uid` from now on.
  ctx.issueToken = (uid) => tokens.sign(uid, ctx.tokenNow() + options.tokenLifetime, options.tokenKey);
  // The uid of a community session, asked of the community server; null when
  // it does not know the session or does not answer.
  ctx.confirmSession = (sid) => tokens.confirmSession(options.community, sid);
  ctx.requireUser = (token) => {
    const uid = ctx.uidOfToken(token);
    if (uid === null) {
      throw new graphql.GraphQLError('token refused', { extensions: { code: 401 } });
    }
    return uid;
  };
  return ctx;
}

function seed(ctx) {
  ctx.state = { signedIn: {} };
  // Where the demo seasons stand for this seed (season-clock.js), read once:
  // every content file moves its times by the same hours, even on the real
  // clock while an hour turns during the seed.
  ctx.seasons = seasonsAt(ctx.now());
  for (const file of filesOf('content', '.js')) require(file)(ctx.state, ctx);
  // Seeds that change what a later file adds leave a step for the end.
  for (const step of ctx.state.afterSeeds || []) step(ctx.state, ctx);
  delete ctx.state.afterSeeds;
}

// --- the schema ---

// Only a whole-number literal, as the app writes numbers: quoted digits or
// a decimal point are another type, which a server refuses.
function longFromLiteral(ast) {
  if (ast.kind === graphql.Kind.INT) return Number(ast.value);
  throw new TypeError('Long cannot represent ' + graphql.print(ast));
}

function buildSchemaWithResolvers(ctx) {
  const sdl = filesOf('schema', '.graphql').map((file) => fs.readFileSync(file, 'utf8')).join('\n');
  const schema = graphql.buildSchema(sdl);
  const long = schema.getType('Long');
  long.serialize = (value) => {
    const number = Number(value);
    if (!Number.isFinite(number)) throw new TypeError('Long cannot represent ' + String(value));
    return Math.trunc(number);
  };
  long.parseValue = (value) => {
    if (!Number.isInteger(value)) throw new TypeError('Long cannot represent ' + JSON.stringify(value));
    return value;
  };
  long.parseLiteral = longFromLiteral;

  const owners = {};
  for (const file of filesOf('resolvers', '.js')) {
    const map = require(file)(ctx);
    for (const [typeName, fields] of Object.entries(map)) {
      const type = schema.getType(typeName);
      if (!type || typeof type.getFields !== 'function') {
        throw new Error(path.basename(file) + ': no object type ' + typeName + ' in the schema');
      }
      const defined = type.getFields();
      for (const [fieldName, resolve] of Object.entries(fields)) {
        const key = typeName + '.' + fieldName;
        if (owners[key]) throw new Error(key + ' is defined by both ' + owners[key] + ' and ' + path.basename(file));
        if (!defined[fieldName]) throw new Error(path.basename(file) + ': ' + key + ' is not in the schema');
        owners[key] = path.basename(file);
        defined[fieldName].resolve = resolve;
      }
    }
  }
  const errors = graphql.validateSchema(schema);
  if (errors.length) throw new Error('schema: ' + errors.map((e) => e.message).join('; '));
  countResolvedFields(schema);
  return schema;
}

// Every field resolved spends one of the request's budget (context.budget,
// REPLY_FIELDS); past it each field answers null and the reply one error.
// The introspection's fields count too: a type's fields' types have fields,
// and a document of a few hundred aliases of them held the thread for
// seconds. Every error a field answers carries the field's path, so that the
// library does not look for its line and column in the document's text,
// which the replies do not send: sixty thousand fields past the budget took
// seconds, a minute behind a long comment.
function countResolvedFields(schema) {
  const fields = [graphql.SchemaMetaFieldDef, graphql.TypeMetaFieldDef, graphql.TypeNameMetaFieldDef];
  for (const type of Object.values(schema.getTypeMap())) {
    if (graphql.isObjectType(type)) fields.push(...Object.values(type.getFields()));
  }
  for (const field of fields) {
    // The introspection's types are the library's own, shared by every
    // schema (the checks build several): counted once.
    if (field.resolve && field.resolve[COUNTED]) continue;
    const resolve = field.resolve || graphql.defaultFieldResolver;
    field.resolve = (source, args, context, info) => {
      const budget = context && context.budget;
      if (!budget) return resolve(source, args, context, info);
      if (--budget.fields < 0) {
        budget.past = budget.past || withPath(new graphql.GraphQLError(
          `the reply would hold more than ${REPLY_FIELDS} fields`, { extensions: { code: 400 } }), info);
        throw budget.past;
      }
      let value;
      try {
        value = resolve(source, args, context, info);
      } catch (error) {
        throw withPath(error, info);
      }
      if (value && typeof value.then === 'function') return value.catch((error) => { throw withPath(error, info); });
      return value;
    };
    field.resolve[COUNTED] = true;
  }
}

// The error as the field at `info` answers it.
function withPath(error, info) {
  if (error instanceof graphql.GraphQLError && Array.isArray(error.path)) return error;
  const original = error instanceof Error ? error : new Error(String(error));
  return new graphql.GraphQLError(original.message,
    { path: graphql.responsePathAsArray(info.path), originalError: original, extensions: original.extensions });
}

// --- serving ---

// The body as text; null as soon as it passes `limit` bytes (the rest is
// left unread: answer, and the connection closes).
function readBody(request, limit) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    const take = (chunk) => {
      size += chunk.length;
      if (size > limit) {
        request.off('data', take);
        request.pause();
        chunks.length = 0;
        resolve(null);
        return;
      }
      chunks.push(chunk);
    };
    request.on('data', take);
    request.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    request.on('error', reject);
  });
}

function send(response, status, value, headers = {}) {
  sendText(response, status, JSON.stringify(value), headers);
}

function sendText(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text),
    ...headers });
  response.end(text);
}

// A body past its limit: 413, and the connection closed, as nothing more of it is read.
function refuseLargeBody(response, limit) {
  const message = `the body is longer than ${limit} bytes`;
  send(response, 413, { error: 413, errors: [{ message }] }, { Connection: 'close' });
  return message;
}

// The JSON of `value`; null as soon as its keys and texts pass `limit`
// characters, each other value counted as 4, before the rest is written.
function jsonWithin(value, limit) {
  let left = limit;
  const past = new Error('past the limit');
  try {
    return JSON.stringify(value, (key, item) => {
      left -= key.length + (typeof item === 'string' ? item.length : 4);
      if (left < 0) throw past;
      return item;
    });
  } catch (error) {
    if (error === past) return null;
    throw error;
  }
}

function rootFieldsOf(schema, operation) {
  const root = operation.operation === 'mutation' ? schema.getMutationType() : schema.getQueryType();
  const fields = [];
  for (const selection of operation.selectionSet.selections) {
    if (selection.kind !== graphql.Kind.FIELD) continue;
    const definition = root && root.getFields()[selection.name.value];
    let args = {};
    try {
      if (definition) args = getArgumentValues(definition, selection, {});
    } catch (error) {
      args = {};
    }
    fields.push({ name: selection.name.value, alias: selection.alias ? selection.alias.value : null, args });
  }
  return fields;
}

// The document's text with the value of every credential argument replaced
// by its fingerprint, the rest as sent.
function documentWithoutSecrets(ctx, text, document) {
  const values = [];
  graphql.visit(document, {
    Argument(node) {
      if (SECRET_ARGUMENTS.has(node.name.value) && node.value.loc) values.push(node.value);
    },
  });
  let kept = text;
  for (const value of values.sort((a, b) => b.loc.start - a.loc.start)) {
    const plain = value.kind === graphql.Kind.STRING ? value.value : text.slice(value.loc.start, value.loc.end);
    kept = kept.slice(0, value.loc.start) + JSON.stringify(ctx.secretFingerprint(plain)) + kept.slice(value.loc.end);
  }
  return kept;
}

async function answerGraphQL(ctx, schema, listener, request, response) {
  const url = new URL(request.url, 'http://fake');
  if (request.method !== 'POST' || url.pathname !== '/api/graphql') {
    send(response, 404, { error: 404, errors: [{ message: 'not found' }] });
    return;
  }
  const record = { listener, document: null, valid: false, operation: null, fields: [], error: null };
  // Kept in the order the requests came; counted again once answered.
  ctx.records.push(record);
  try {
    await answerRecorded(ctx, schema, listener, request, response, record);
  } finally {
    ctx.records.measure(record);
  }
}

async function answerRecorded(ctx, schema, listener, request, response, record) {
  const text = await readBody(request, MAX_BODY_BYTES);
  if (text === null) {
    record.error = refuseLargeBody(response, MAX_BODY_BYTES);
    return;
  }
  let body;
  try {
    body = JSON.parse(text);
  } catch (error) {
    record.error = 'body is not JSON';
    send(response, 400, { error: 400, errors: [{ message: record.error }] });
    return;
  }
  if (!body || typeof body !== 'object' || Array.isArray(body) || typeof body.query !== 'string' ||
      Object.keys(body).length !== 1) {
    record.error = 'the body must be {"query": text}';
    send(response, 400, { error: 400, errors: [{ message: record.error }] });
    return;
  }
  // A document that does not parse is not kept: its credentials cannot be
  // told from the rest. Nor is one past the limits, refused before
  // validation could hold the thread (document-bounds.js).
  let document;
  try {
    document = parseWithinLimits(body.query);
    record.document = documentWithoutSecrets(ctx, body.query, document);
  } catch (error) {
    record.error = error.message;
    send(response, 400, { error: 400, errors: [{ message: error.message }] });
    return;
  }
  ctx.validated += 1;
  const validation = graphql.validate(schema, document);
  const operations = document.definitions.filter((d) => d.kind === graphql.Kind.OPERATION_DEFINITION);
  if (validation.length || operations.length !== 1) {
    const errors = validation.length ? validation.map((e) => ({ message: e.message })) : [{ message: 'one operation expected' }];
    record.error = errors.map((e) => e.message).join('; ');
    send(response, 400, { error: 400, errors });
    return;
  }
  const operation = operations[0];
  record.operation = operation.operation;
  record.fields = rootFieldsOf(schema, operation).map((field) => Object.assign(field, {
    args: Object.fromEntries(Object.entries(field.args).map(([name, value]) =>
      [name, SECRET_ARGUMENTS.has(name) && value !== null ? ctx.secretFingerprint(value) : value])),
  }));
  const wrongListener = record.fields.find((f) => BLOCK_LIST_FIELDS.has(f.name) !== (listener === 'block'));
  if (wrongListener) {
    record.error = wrongListener.name + ' is not served on the ' + listener + ' listener';
    send(response, 400, { error: 400, errors: [{ message: record.error }] });
    return;
  }
  record.valid = true;
  ctx.settleDue();
  const result = await graphql.execute({ schema, document,
    contextValue: { listener, budget: { fields: REPLY_FIELDS } } });
  const reply = { data: result.data === undefined ? null : result.data, error: 0 };
  if (result.errors && result.errors.length) {
    // The budget's one error is answered by every field past it.
    const errors = [...new Set(result.errors)];
    const coded = errors.find((e) => e.extensions && Number.isInteger(e.extensions.code));
    reply.error = coded ? coded.extensions.code : 1;
    reply.errors = errors.map((e) => ({ message: e.message, path: e.path }));
    // Each message once: many fields may say the same (a refused token).
    record.error = [...new Set(reply.errors.map((e) => e.message))].join('; ');
  }
  const replyText = jsonWithin(reply, REPLY_CHARACTERS);
  if (replyText === null) {
    record.error = `the reply would be longer than ${REPLY_CHARACTERS} characters`;
    send(response, 200, { data: null, error: 400, errors: [{ message: record.error }] });
    return;
  }
  sendText(response, 200, replyText);
}

// A control request's JSON body ({} when empty).
async function readControlBody(request) {
  const text = await readBody(request, CONTROL_BODY_BYTES);
  if (text === null) throw new Error(`the body is longer than ${CONTROL_BODY_BYTES} bytes`);
  return JSON.parse(text || '{}');
}

async function answerControl(ctx, request, response) {
  const url = new URL(request.url, 'http://fake');
  if (!ctx.controlAllowed(request.headers.authorization)) {
    send(response, 401, { error: 401 });
    return;
  }
  try {
    if (request.method === 'GET' && url.pathname === '/records') {
      // A test that types long texts asks only for the requests since its last look.
      // N counts from the reset, the requests no longer kept included.
      const from = Math.max(0, Number.parseInt(url.searchParams.get('from') || '0', 10) || 0);
      send(response, 200, { requests: ctx.records.from(from), events: ctx.events.items, now: ctx.now(),
        seasonShift: ctx.seasons.shift, kept: { requests: ctx.records.counters(), events: ctx.events.counters() } });
    } else if (request.method === 'POST' && url.pathname === '/reset') {
      // Seeded on the clock as it stands (set it first), then back on the
      // run's clock until it is set again.
      seed(ctx);
      ctx.records.clear();
      ctx.events.clear();
      ctx.clockOverride = null;
      send(response, 200, { ok: true });
    } else if (request.method === 'POST' && url.pathname === '/clock') {
      const body = await readControlBody(request);
      ctx.clockOverride = body.seconds === null || body.seconds === undefined ? null : Math.floor(Number(body.seconds));
      ctx.clockSetAt = Date.now() / 1000;
      send(response, 200, { ok: true, now: ctx.now() });
    } else if (request.method === 'POST' && ctx.controlRoutes && ctx.controlRoutes[url.pathname]) {
      // Routes a family of resolvers adds (ctx.controlRoutes[path] = (body) => reply).
      const body = await readControlBody(request);
      ctx.settleDue();
      send(response, 200, ctx.controlRoutes[url.pathname](body));
    } else {
      send(response, 404, { error: 404 });
    }
  } catch (error) {
    send(response, 400, { error: 400, errors: [{ message: error.message }] });
  }
}

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server.address().port));
  });
}

async function main() {
  const options = parseArgs(process.argv);
  const ctx = makeContext(options);
  seed(ctx);
  const schema = buildSchemaWithResolvers(ctx);
  require('./chat-publisher').attach(ctx, options);
  const tls = options.cert && options.key
    ? { cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key) }
    : null;
  const make = (handler) => (tls ? https.createServer(tls, handler) : http.createServer(handler));
  const guard = (handler) => (request, response) => {
    handler(request, response).catch((error) => {
      if (!response.headersSent) send(response, 500, { error: 500, errors: [{ message: String(error && error.message) }] });
    });
  };
  const main = make(guard((q, r) => answerGraphQL(ctx, schema, 'main', q, r)));
  const block = make(guard((q, r) => answerGraphQL(ctx, schema, 'block', q, r)));
  const control = http.createServer(guard((q, r) => answerControl(ctx, q, r)));
  const ports = {
    esports: await listen(main, options.port),
    esportsblock: await listen(block, options.blockPort),
    esportscontrol: await listen(control, options.controlPort),
  };
  if (options.portFile) {
    const temporary = options.portFile + '.tmp';
    fs.writeFileSync(temporary, JSON.stringify(ports));
    fs.renameSync(temporary, options.portFile);
  }
  process.stdout.write('esports fake listening ' + JSON.stringify(ports) + '\n');
  const stop = () => process.exit(0);
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

// The checks (tests/tools/esports-fake) load the fake in their own process.
module.exports = { makeContext, seed, buildSchemaWithResolvers, answerGraphQL, answerControl, KEPT_REQUESTS, KEPT_EVENTS,
  REPLY_FIELDS, REPLY_CHARACTERS };

if (require.main === module) {
  main().catch((error) => {
    process.stderr.write('esports fake: ' + (error && error.stack ? error.stack : String(error)) + '\n');
    process.exit(1);
  });
}
