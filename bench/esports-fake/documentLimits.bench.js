'use strict';
// How long the esports fake's one thread is held by the worst documents its
// limits let through (tools/esports-fake/document-bounds.js and the reply's
// field budget and characters), beside the app's largest document and
// documents past the limits. Each document is sent ROUNDS times to the fake loaded in this
// process (as its checks load it); a row gives the reply's status and the
// median and longest wall time of a round trip on loopback.
//
//   NODE_PATH=/usr/share/nodejs node bench/esports-fake/documentLimits.bench.js [ROUNDS]
const path = require('node:path');
const { startFake } = require(path.join(__dirname, '../../tests/tools/esports-fake/fakeUnderCheck'));
const { LIMITS } = require(path.join(__dirname, '../../tools/esports-fake/document-bounds'));

const ROUNDS = Number(process.argv[2]) || 7;
const repeat = (count, make) => Array.from({ length: count }, (_, i) => make(i)).join(' ');
const team = '{id,name,logo,avgKill,winRate}';
// The app's bet list of a game (OVEsportBetModel::getJsonParamWithGame), its largest document.
const appLargest = '{ bets(isHot:true,game:"g1"){ id,name,shortName,totalIn,maxBet,minBet,frequency,status,' +
  'banner{url},startTime,endTime, match{ id,startTime,state,liveURL, videoURL, leftTeam' + team + ',rightTeam' + team +
  ', game{id,name,logo,description,state,newsChannel,videoChannel,regularStartTime,regularEndTime,playoffsStartTime,' +
  'playoffsEndTime,banner,ruleURL,RPLGameID,type,professionalLeague,startTime,endTime}, schedule{id,name}, ' +
  'winnerTeam {name, id, logo}, rightTeamScore,leftTeamScore }, betOptions{id,odds,people,totalBet,isCorrect,title,' +
  'team ' + team + '}, } }';
// Repeated fields: `count` copies, all answering under one name.
const repeated = (count) => '{' + repeat(count, () => 'configures { key }') + '}';
// The most fields the pairs limit lets answer under one name (with their one subfield each).
const mostRepeated = Math.floor((1 + Math.sqrt(1 + 4 * LIMITS.pairs)) / 2);
// Each argument's characters, quotes and name included, so that the compared ones stay within the limit.
const argumentLength = Math.floor(LIMITS.comparedArguments / (mostRepeated * (mostRepeated - 1))) - 8;
// Aliases as long as names may be.
const alias = (i) => `a${i}`.padEnd(LIMITS.name, 'x');
// A comment that fills the text up to its limit in front of `text`.
const behindComment = (text) => `#${'x'.repeat(LIMITS.length - text.length - 2)}\n${text}`;
let described = repeat(100, (i) => `a${i}: name`);
for (let level = 0; level < 4; level += 1) described = `fields { type { ${described} } }`;
let cyclic = 'uid';
for (let level = 2; level < LIMITS.depth; level += 2) cyclic = `teams { members { ${cyclic} } }`;

const documents = [
  ['the app\'s largest document', appLargest],
  [`${mostRepeated} repeated fields (pairs at the limit)`, repeated(mostRepeated)],
  [`${mostRepeated} repeated fields, arguments differing`,
    '{' + repeat(mostRepeated, (i) => `bet(id: "bet-${i}") { status }`) + '}'],
  [`${mostRepeated} repeated fields, arguments differing, as long as compared arguments may be`,
    '{' + repeat(mostRepeated, (i) => `bet(id: "${String(i).padEnd(argumentLength, 'x')}") { status }`) + '}'],
  [`${LIMITS.selections / 2} aliases of a player list (the reply budget)`,
    '{' + repeat(LIMITS.selections / 2, (i) => `a${i}: users(limit: 100000) { uid }`) + '}'],
  [`teams and members nested ${LIMITS.depth - 1} deep`, `{ users(limit: 100000) { ${cyclic} } }`],
  [`${LIMITS.selections - 1} aliases of every player's uid behind a long comment (the reply budget)`,
    behindComment(`{ users(limit: 100000) { ${repeat(LIMITS.selections - 1, (i) => `a${i}: uid`)} } }`)],
  [`${LIMITS.selections - 1} aliases of ${LIMITS.name} characters of every player's uid (the reply's characters)`,
    `{ users(limit: 100000) { ${repeat(LIMITS.selections - 1, (i) => `${alias(i)}: uid`)} } }`],
  ['the schema described 4 deep under 100 names (the reply budget)', `{ __schema { types { ${described} } } }`],
  [`${LIMITS.lines} line breaks before 120 unknown fields`,
    '\n'.repeat(LIMITS.lines) + `{ ${repeat(120, (i) => alias(i))} }`],
  ['120 unknown fields behind a long comment', behindComment(`{ ${repeat(120, (i) => alias(i))} }`)],
  ['fragments spread in fragments (past the limits)', 'query { ...F0 } ' + repeat(7, (i) =>
    `fragment F${i} on Query { configures { key } ${i < 6 ? `...F${i + 1} ...F${i + 1}` : ''} }`)],
  [`a text argument of ${LIMITS.length - 64} characters`,
    `{ bet(id: "${'x'.repeat(LIMITS.length - 64)}") { status } }`],
  [`${LIMITS.tokens - 10} tokens`, `{ user(uid: [${repeat(LIMITS.tokens - 14, () => '1')}]) { uid } }`],
  ['1,000 repeated fields (past the limits)', repeated(1000)],
  ['8,000 repeated fields (past the limits)', repeated(8000)],
  ['a million line breaks before 120 unknown fields (past the limits)',
    '\n'.repeat(1000000) + `{ ${repeat(120, (i) => `b${i}`)} }`],
  ['an alias of a million characters (past the limits)', `{ users(limit: 100000) { ${'a'.repeat(1000000)}: uid } }`],
];

async function main() {
  const fake = await startFake();
  try {
    console.log(['document', 'length', 'status', 'median ms', 'longest ms'].join(' | '));
    for (const [name, text] of documents) {
      const times = [];
      let status = 0;
      for (let round = 0; round < ROUNDS; round += 1) {
        const start = process.hrtime.bigint();
        const reply = await fake.send(text);
        times.push(Number(process.hrtime.bigint() - start) / 1e6);
        status = `${reply.status}${reply.body.error ? ` (error ${reply.body.error})` : ''}`;
      }
      times.sort((a, b) => a - b);
      console.log([name, text.length, status, times[times.length >> 1].toFixed(1), times[times.length - 1].toFixed(1)]
        .join(' | '));
    }
  } finally {
    await fake.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
