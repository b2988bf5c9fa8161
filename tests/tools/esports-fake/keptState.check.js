'use strict';
// What one signed-in player can make the fake keep: each text as long as the
// app's forms take and no longer, so many comments under a topic, a report
// and an activity once, follows of players who exist, so many blocks and
// teams. The attacker's refused requests leave the state as it was.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startFake } = require('./fakeUnderCheck');

const ATTACKER = 91001;
const OTHER = 91002;
const LEADER = 10006;
const TEAM = 'team-yunlan';
// Nearly the longest text a document holds (a mebibyte with the rest of it).
const BIG = 1024 * 1024 - 1024;

const literal = (text) => JSON.stringify(text);
// Text of `units` UTF-16 units, with an emoji (two units) where it fits.
const textOf = (units) => (units >= 2 ? '😀' + '评'.repeat(units - 2) : '评'.repeat(units));
// How much the fake keeps that a player can add to, as JSON characters.
const keptSize = (state) => JSON.stringify([state.comments, state.commentReports, state.activities, state.follows,
  state.blocks, state.teams, state.applyJoinRecords, state.redPackets, state.cashs, state.players]).length;

const mutation = (field, args, uid = ATTACKER) => `mutation { ${field}(token: "check-${uid}", ${args}) { status msg } }`;
const comment = (topic, content) => mutation('comment', `${topic}, content: ${literal(content)}`);

const cases = [
  { what: 'a comment of the comment box\'s 140 units', send: comment('betId: "bet-1001"', textOf(140)), status: 0 },
  { what: 'a comment of 141 units', send: comment('betId: "bet-1001"', textOf(141)), msg: '评论内容不能超过140个字符' },
  { what: 'a comment of nearly a mebibyte', send: comment('betId: "bet-1001"', 'x'.repeat(BIG)), msg: '评论内容不能超过140个字符' },
  { what: 'a comment on a topic that does not exist', send: comment(`betId: ${literal('b'.repeat(BIG))}`, '好'),
    msg: '评论对象不存在' },
  { what: 'a report with nearly a mebibyte of description',
    send: mutation('reportComment', `id: "comment-1", type: 1, description: ${literal('x'.repeat(BIG))}`),
    msg: '举报说明不能超过200个字符' },
  { what: 'an activity the server does not run', send: mutation('attendActivity', 'type: 2'), status: -8005,
    msg: '活动不存在' },
  { what: 'a follow of a made-up id', send: mutation('concernUser', `beConcernUserId: ${literal('9'.repeat(BIG))}`),
    msg: '无法关注该用户' },
  { what: 'a follow of oneself', send: mutation('concernUser', `beConcernUserId: "${ATTACKER}"`), msg: '无法关注该用户' },
  { what: 'a block of oneself', send: mutation('blockUser', `blockedUid: ${ATTACKER}`), listener: 'block',
    msg: '无法屏蔽该用户' },
  { what: 'a name past the personal centre\'s rules', send: mutation('updateUserInformation', `name: ${literal('x'.repeat(BIG))}`),
    msg: '昵称不符合要求' },
  { what: 'a signature of 71 units', send: mutation('updateUserInformation', `signature: ${literal(textOf(71))}`),
    msg: '个性签名不能超过70个字符' },
  { what: 'a profile text of nearly a mebibyte', send: mutation('updateUserInformation', `realName: ${literal('x'.repeat(BIG))}`),
    msg: '资料内容过长' },
  { what: 'a red packet wish of 51 units', send: mutation('SendRedPacket',
    `toUid: ${OTHER}, message: ${literal(textOf(51))}, md5: "${'e'.repeat(32)}", money: 10`),
  msg: '红包祝福语不能超过50个字符' },
  { what: 'a team slogan of 71 units', send: `mutation { createTeam(token: "check-${ATTACKER}", teamName: "长文战队", ` +
    `slogen: ${literal(textOf(71))}, section: 1, logo: "", description: "") { status msg } }`,
  field: 'createTeam', status: 3, msg: '战队口号不能超过70个字符' },
  { what: 'an application of nearly a mebibyte', send: mutation('applyJoin', `teamid: "xh-t1", words: ${literal('x'.repeat(BIG))}`),
    status: 3, msg: '申请理由不能超过70个字符' },
  { what: 'a team introduction of 71 units by its leader',
    send: mutation('updateTeamInformation', `id: "${TEAM}", description: ${literal(textOf(71))}`, LEADER),
    status: 3, msg: '战队介绍不能超过70个字符' },
];

test('texts past the app\'s forms, unknown targets and unknown activities are refused and keep nothing', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  for (const c of cases) {
    const before = keptSize(fake.state());
    const reply = await (c.listener === 'block' ? fake.sendBlock : fake.send)(c.send);
    assert.equal(reply.status, 200, c.what);
    const answer = reply.body.data[c.field || Object.keys(reply.body.data)[0]];
    if (c.msg === undefined) {
      assert.equal(answer.status, c.status, `${c.what}: ${answer.msg}`);
      continue;
    }
    assert.deepEqual(answer, { status: c.status ?? 1, msg: c.msg }, c.what);
    assert.equal(keptSize(fake.state()), before, c.what);
  }
});

test('a player keeps 50 comments under a topic, and deleting one makes room', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const post = async (topic) => (await fake.data(comment(topic, '第二十条'))).comment;
  const mine = () => fake.state().comments.filter((c) => c.uid === ATTACKER);
  for (let i = 0; i < 50; ++i) assert.equal((await post('gameId: "g1"')).status, 0, String(i));
  assert.deepEqual(await post('gameId: "g1"'), { status: 1, msg: '你在这里的评论已达50条上限' });
  assert.equal(mine().length, 50);
  // Another topic is another count; another player has his own.
  assert.equal((await post('unprofessionalGameId: "am1"')).status, 0);
  assert.equal((await fake.data(mutation('comment', 'gameId: "g1", content: "好"', OTHER))).comment.status, 0);
  const { id } = mine().find((c) => c.topic.gameId === 'g1');
  assert.equal((await fake.data(mutation('delComment', `id: "${id}"`))).delComment.status, 0);
  assert.equal((await post('gameId: "g1"')).status, 0);
  assert.deepEqual(await post('gameId: "g1"'), { status: 1, msg: '你在这里的评论已达50条上限' });
});

test('a player reports a comment once, and its reports go with it', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  await fake.data(comment('betId: "bet-1002"', '我的评论'));
  const { id } = fake.state().comments.find((c) => c.uid === ATTACKER);
  const report = async (uid) => (await fake.data(mutation('reportComment', `id: "${id}", type: 2, description: ""`, uid)))
    .reportComment;
  assert.equal((await report(ATTACKER)).status, 0);
  assert.deepEqual(await report(ATTACKER), { status: 1, msg: '已经举报过了' });
  assert.equal((await report(OTHER)).status, 0);
  assert.equal(fake.state().commentReports.filter((r) => r.id === id).length, 2);
  await fake.data(mutation('delComment', `id: "${id}"`));
  assert.equal(fake.state().commentReports.filter((r) => r.id === id).length, 0);
});

test('the first-visit activity pays once, and no other type pays', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const coins = () => fake.state().players[ATTACKER].soulGold;
  const start = coins();
  const attend = async (type) => (await fake.data(mutation('attendActivity', `type: ${type}`))).attendActivity.status;
  const statuses = [];
  for (const type of [1, 1, 0, 3, -1, 2147483647]) statuses.push(await attend(type));
  assert.deepEqual(statuses, [0, -8005, -8005, -8005, -8005, -8005]);
  assert.equal(coins(), start + 100);
  assert.deepEqual(Object.keys(fake.state().activities).filter((key) => key.startsWith(`${ATTACKER}/`)), [`${ATTACKER}/1`]);
});

test('a player belongs to five teams at most, however he comes to them', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const create = async (name) => (await fake.data(`mutation { createTeam(token: "check-${ATTACKER}", ` +
    `teamName: "${name}", slogen: "${textOf(70)}", section: 1, logo: "", description: "${textOf(70)}") ` +
    '{ status msg teamid } }')).createTeam;
  for (let i = 1; i <= 5; ++i) assert.equal((await create(`多队${i}`)).status, 0, String(i));
  assert.deepEqual(await create('多队6'), { status: 3, msg: '最多加入5个战队', teamid: null });
  assert.deepEqual((await fake.data(mutation('applyJoin', 'teamid: "xh-t1", words: "求加入"'))).applyJoin,
    { status: 3, msg: '最多加入5个战队' });
  // An invitation taken or an application granted past the count joins
  // nobody.
  await fake.data(mutation('inviteJoin', `teamid: "${TEAM}", uidInvited: ${ATTACKER}`, LEADER));
  const invitation = fake.state().inviteJoinRecords.find((r) => r.invitedUid === ATTACKER);
  assert.deepEqual((await fake.data(mutation('handleInviteJoin', `inviteJoinRecordId: "${invitation.id}", conclusion: 1`)))
    .handleInviteJoin, { status: 3, msg: '最多加入5个战队' });
  fake.state().applyJoinRecords.push({ id: 'apply-check', teamId: TEAM, uid: ATTACKER, words: '', timeStamp: fake.now() });
  assert.deepEqual((await fake.data(mutation('handleApplyJoin', 'applyJoinRecordId: "apply-check", conclusion: 1', LEADER)))
    .handleApplyJoin, { status: 3, msg: '对方加入的战队已达上限' });
  assert.equal(fake.state().players[ATTACKER].teamIds.length, 5);
  // Leaving one makes room.
  const mine = fake.state().teams.find((team) => team.name === '多队1');
  assert.equal((await fake.data(mutation('disband', `teamid: "${mine.id}"`))).disband.status, 0);
  assert.equal((await create('多队6')).status, 0);
});

test('a player blocks 500 others at most, and unblocking one makes room', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  // A hundred blocks to a document, each under its own name.
  const block = async (uids) => {
    const fields = uids.map((uid) => `b${uid}: blockUser(token: "check-${ATTACKER}", blockedUid: ${uid}) { status msg }`);
    const reply = await fake.sendBlock(`mutation { ${fields.join(' ')} }`);
    assert.equal(reply.status, 200);
    return Object.values(reply.body.data);
  };
  const uids = (from, count) => Array.from({ length: count }, (_, i) => from + i);
  for (let from = 1; from <= 500; from += 100) {
    assert.ok((await block(uids(from, 100))).every((answer) => answer.status === 0), String(from));
  }
  assert.deepEqual(await block([501]), [{ status: 1, msg: '最多屏蔽500个用户' }]);
  // One already blocked is no new entry.
  assert.deepEqual((await block([7])).map((answer) => answer.status), [0]);
  assert.equal(fake.state().blocks[ATTACKER].length, 500);
  const unblock = await fake.sendBlock(`mutation { unblockUser(token: "check-${ATTACKER}", unblockUid: 7) { status } }`);
  assert.equal(unblock.body.data.unblockUser.status, 0);
  assert.deepEqual((await block([501])).map((answer) => answer.status), [0]);
});
