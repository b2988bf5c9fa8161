'use strict';
// Who may do what at the fake, and what it keeps of a name: team names
// trimmed and free of control characters, invitations from the leader,
// expired red packets, team accounts as users, a player's matches through
// the team, enrolment counts after a disband, and arguments only as the
// app's documents send them.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startFake } = require('./fakeUnderCheck');
const { acceptableName } = require('../../../tools/esports-fake/nickname');

const LEADER = 10006;
const MEMBER = 70101;
const OUTSIDER = 91002;

test('a team name is trimmed, free of control characters and compared trimmed', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const create = async (name) => (await fake.data(`mutation { createTeam(token: "${fake.token(91001)}", ` +
    `teamName: ${JSON.stringify(name)}, slogen: "", section: 1, logo: "", description: "") { status msg teamid } }`)).createTeam;
  const cases = [
    { name: '云岚战队 ', msg: '战队名已存在' },
    { name: '\t云岚战队', msg: '战队名已存在' },
    { name: '新\n战队', msg: '战队名称含有非法字符，请重新输入' },
    { name: '新\u0000战队', msg: '战队名称含有非法字符，请重新输入' },
  ];
  for (const c of cases) {
    const answer = await create(c.name);
    assert.deepEqual({ status: answer.status, msg: answer.msg }, { status: 3, msg: c.msg }, JSON.stringify(c.name));
  }
  const made = await create('  晨风战队  ');
  assert.equal(made.status, 0, made.msg);
  assert.equal(fake.state().teams.find((team) => team.id === made.teamid).name, '晨风战队');
  assert.equal((await create('晨风战队')).msg, '战队名已存在');
});

// The names rule of the app and the community is this one too: all are run
// against one table.
test('a player\'s name holds no invisible, format or direction-changing character', () => {
  const cases = JSON.parse(fs.readFileSync(path.join(__dirname, '../../data/names/player-names.json'), 'utf8'));
  assert.ok(cases.length > 40);
  for (const c of cases) assert.equal(acceptableName(c.name), c.accepted, `${c.what}: ${JSON.stringify(c.name)}`);
});

test('only the leader invites', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const invite = async (uid) => (await fake.data(`mutation { inviteJoin(token: "${fake.token(uid)}", ` +
    `teamid: "team-yunlan", uidInvited: ${OUTSIDER}) { status msg } }`)).inviteJoin;
  assert.deepEqual(await invite(MEMBER), { status: 2, msg: '只有队长可以操作' });
  assert.equal(fake.state().inviteJoinRecords.filter((r) => r.invitedUid === OUTSIDER && r.teamId === 'team-yunlan').length, 0);
  assert.deepEqual(await invite(LEADER), { status: 0, msg: '邀请已发送' });
});

test('an expired red packet stays expired at every claim', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  fake.setClock(fake.now() + 25 * 3600);
  const claim = async () => (await fake.data(`mutation { ReceiveRedPacket(token: "${fake.token(LEADER)}", ` +
    'md5: "a0000000000000000000000000000000") { status msg } }')).ReceiveRedPacket;
  assert.deepEqual(await claim(), { status: 1, msg: '红包已过期' });
  assert.deepEqual(await claim(), { status: 1, msg: '红包已过期' });
});

test('a red packet from a team home reaches the team account', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  for (const [teamUid, md5] of [[60000, 'c0000000000000000000000000000000'], [60100, 'c1000000000000000000000000000000']]) {
    const { SendRedPacket } = await fake.data(`mutation { SendRedPacket(token: "${fake.token(LEADER)}", ` +
      `toUid: ${teamUid}, message: "加油", md5: "${md5}", money: 100) { status msg } }`);
    assert.deepEqual(SendRedPacket, { status: 0, msg: '发送成功' }, String(teamUid));
  }
});

test('a member\'s matches are the team\'s, and a disbanded team leaves the count', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const matchesOf = async (uid) => (await fake.data(`{ attendingUnprofessionalGames(token: "${fake.token(uid)}") ` +
    '{ team { id } UnprofessionalGame { id } } }')).attendingUnprofessionalGames.map((e) => e.UnprofessionalGame.id).sort();
  const leaders = await matchesOf(LEADER);
  assert.ok(leaders.length > 0);
  assert.deepEqual(await matchesOf(MEMBER), leaders);

  const count = async (id) => (await fake.data(`{ unprofessionalGame(id: "${id}") { teamsNumber } }`)).unprofessionalGame.teamsNumber;
  const before = await Promise.all(leaders.map(count));
  const { disband } = await fake.data(`mutation { disband(token: "${fake.token(LEADER)}", teamid: "team-yunlan") { status msg } }`);
  assert.equal(disband.status, 0);
  assert.deepEqual(await Promise.all(leaders.map(count)), before.map((n) => n - 1));
  assert.deepEqual(await matchesOf(MEMBER), []);
});

test('arguments the app\'s documents do not send are refused', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const cases = [
    { name: 'paging of the invitations', query: `{ InviteJoinRecords(token: "${fake.token(OUTSIDER)}", offset: 0, limit: 20) { id } }` },
    { name: 'a number as quoted digits', query: `{ user(token: "${fake.token(LEADER)}", uid: "91002") { name } }` },
    { name: 'a number with a decimal point', query: `{ user(token: "${fake.token(LEADER)}", uid: 91002.0) { name } }` },
  ];
  for (const c of cases) {
    const reply = await fake.send(c.query);
    assert.equal(reply.status, 400, c.name);
  }
  const { user } = await fake.data(`{ user(token: "${fake.token(LEADER)}", uid: 91002) { name } }`);
  assert.equal(user.name, '暮雪');
});

test('the nearby list finds players under each sex filter', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  for (const sex of [1, 2]) {
    const { users } = await fake.data(`{ users(cityId: "city01", sex: ${sex}, offset: 0, limit: 20) { uid sex } }`);
    assert.ok(users.length > 0, `sex ${sex}`);
    assert.ok(users.every((u) => u.sex === sex), `sex ${sex}`);
  }
});

test('a school\'s nearest-first order tells no more of a position than its two decimals', async (t) => {
  const fake = await startFake();
  t.after(fake.stop);
  const players = fake.state().players;
  const [first, second] = [73001, 73002];
  // Both read 28.23 to others; which is nearer a probe north of them is
  // known only from the exact positions.
  const nearer = [28.2349, 112.9388];
  const farther = [28.2301, 112.9388];
  const order = async () => {
    const { users } = await fake.data('{ users(universityId: "un01", latitude: 28.26, longitude: 112.9388, ' +
      'offset: 0, limit: 50) { uid location } }');
    return users.filter((u) => u.uid === first || u.uid === second);
  };
  players[first].location = farther;
  players[second].location = nearer;
  const before = await order();
  players[first].location = nearer;
  players[second].location = farther;
  const after = await order();
  assert.deepEqual(before.map((u) => u.uid), after.map((u) => u.uid));
  assert.deepEqual(before.map((u) => u.location), [[28.23, 112.94], [28.23, 112.94]]);
});
