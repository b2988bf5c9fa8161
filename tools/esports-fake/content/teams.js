'use strict';
// Seeded player teams with their members, honours, join applications and
// invitations, and the teams enrolled in amateur matches. Every name is
// invented. Players 70001-70048 are the teams' members; 70001 leads 星火
// (team001), which has more pending applications than one page holds, and
// has more pending invitations than one page holds.

const teamNames = [
  '星火', '青川一中电竞社', '暮雨', '长歌行', '碧海潮生', '赤霄', '紫电青霜', '晨风', '流云', '天穹',
  '玄冰', '青岚', '北原狼', '南屿', '云梦泽', '临江夜雨',
];
const familyNames = ['林', '周', '沈', '陆', '顾', '许', '苏', '叶', '程', '白', '韩', '秦'];
const givenNames = ['一舟', '星河', '子墨', '听雨', '清和', '远山', '知秋', '若水', '南风', '千寻', '景行', '思源'];
const positions = ['上单', '打野', '中单', '射手', '辅助'];
const heroes = ['影刃', '霜语者', '烈阳', '风行者', '铁壁', '月影', '雷鸣', '青木'];
const slogans = ['只要你够强，就来一起打', '周末固定训练，欢迎报名', '缺一位辅助', '冲击城市赛冠军', ''];
const honourTitles = ['临江城市赛', '云梦高校联赛', '北原网吧挑战赛', '南屿周末杯'];
const ranks = ['冠军', '亚军', '季军', '八强'];

function teamUid(index) { return 70001 + index; }

module.exports = (state, ctx) => {
  const add = (name, items) => { state[name] = (state[name] || []).concat(items); };
  const base = 1765000000;  // December 2025, in Unix seconds
  for (let i = 0; i < 48; i++) {
    const uid = teamUid(i);
    if (state.players[uid]) continue;
    state.seedPlayer(uid, familyNames[i % familyNames.length] + givenNames[(i * 5) % givenNames.length], {
      sex: i % 3 === 0 ? 0 : 1,
      adeptPosition: positions[i % positions.length],
      adeptHero: heroes[i % heroes.length],
      section: [1, 3, 5, 7, 9, 11, 13][i % 7],
      signature: '今天也要上分',
      longitude: String(112.9 + (i % 10) / 100),
      latitude: String(28.2 + (i % 10) / 100),
      latestLoginTime: base + i * 3600,
      location: [28.2 + (i % 10) / 100, 112.9 + (i % 10) / 100],
      cityId: 'city01',
    });
  }

  // Teams 1-16: team i is led by player 70001+3i, who is its first member,
  // with the next two players. Membership is the players' teamIds. Teams
  // 1-12 belong to universities of 临江 and 云梦, the rest to none.
  const universities = ['un01', 'un01', 'un02', 'un03'];
  add('teams', teamNames.map((name, i) => {
    const id = `team${String(i + 1).padStart(3, '0')}`;
    for (let k = 0; k < 3; k++) state.players[teamUid(i * 3 + k)].teamIds.push(id);
    return {
      id,
      name,
      logo: ctx.picture(`team-${i + 1}.png`),
      description: `${name}，成立于临江。\n欢迎有梦想的你加入。`,
      slogen: slogans[i % slogans.length],
      status: i % 3 === 2 ? 0 : 1,
      section: [0, 1, 3, 5, 7, 9, 11, 13][i % 8],
      winRate: i === 5 ? null : 0.4 + (i % 5) / 10,
      avgKill: i === 5 ? null : 5 + i,
      avgMoney: 11000 + i * 250,
      KDA: 2.5 + (i % 4) / 2,
      attendCount: 3 + i,
      uid: i % 4 === 0 ? 60000 + i : null,
      leaderUid: teamUid(i * 3),
      universityId: i < 12 ? universities[i % universities.length] : null,
      glory: i % 2 === 0
        ? [0, 1].map((k) => ({
          dateTime: base - (k + 1) * 30 * 86400,
          title: honourTitles[(i + k) % honourTitles.length],
          rank: ranks[(i + k) % ranks.length],
          good: k === 0 ? '最佳团队配合' : '',
          game: { id: `game${String((i + k) % 4 + 1).padStart(2, '0')}`, name: honourTitles[(i + k) % honourTitles.length] },
        }))
        : [],
    };
  }));

  // Applications to 星火 (team001) from members of other teams: more than
  // one page of 20.
  state.applyJoinRecords = [];
  for (let k = 0; k < 23; k++) {
    state.applyJoinRecords.push({
      id: `apply${String(k + 1).padStart(3, '0')}`,
      teamId: 'team001',
      uid: teamUid(3 + k),
      words: '求加入',
      timeStamp: base + k * 600,
    });
  }

  // Invitations to player 70001 from the leaders of the other teams, some
  // twice: more than one page of 20.
  state.inviteJoinRecords = [];
  for (let k = 0; k < 25; k++) {
    const team = state.teams.find((t) => t.id === `team${String(2 + (k % 15)).padStart(3, '0')}`);
    state.inviteJoinRecords.push({
      id: `invite${String(k + 1).padStart(3, '0')}`,
      teamId: team.id,
      inviterUid: team.leaderUid,
      invitedUid: teamUid(0),
      timeStamp: base + k * 900,
    });
  }

  // Amateur-match enrolments (the list the enrolment mutation adds to): a
  // team for a play date, enrolled by its leader; approve 0 under review,
  // 1 accepted, 2 refused.
  const enrolment = (gameId, date, index, approve, attendTime) => ({
    gameId, teamId: `team${String(index + 1).padStart(3, '0')}`, uid: teamUid(index * 3), date, approve, attendTime,
  });
  add('amateurEnrolments', [
    ...[0, 1, 2, 3, 4, 5, 6, 7, 8].map((k) => enrolment('amateur01', k < 7 ? '2026-12-19' : '2026-12-20', k, k % 3,
      base + k * 1200)),
    enrolment('amateur02', '2026-12-26', 1, 1, base + 99000),
  ]);
  state.nextTeamRecordId = 1000;

  // The demo player's own team, which the demo player leads: five more
  // members with heroes of the shipped game database, and honours. Seeds
  // that run later (invitations, applications) find it at state.demoTeamId.
  const demoUid = 10006;
  const demoMembers = [
    [70101, '沈听澜', '打野', '岚蔓猎手,曜牙行者,雷瞳游侠'],
    [70102, '陆遥', '中单', '岚弦先知,焰牙先知'],
    [70103, '顾北辰', '射手', '雷瞳游侠,砂歌魔偶,澜灯骑士'],
    [70104, '许清禾', '辅助', '朔砾祭司'],
    [70105, '程一帆', '上单', '玄铠骑士,霜铠术士'],
  ];
  if (!state.players[demoUid]) {
    state.seedPlayer(demoUid, '云岚', { adeptPosition: '中单', adeptHero: '澜灯骑士,星枢守卫', section: 1 });
  }
  for (const [uid, name, position, heroNames] of demoMembers) {
    if (!state.players[uid]) {
      state.seedPlayer(uid, name, { adeptPosition: position, adeptHero: heroNames, section: 1, cityId: 'city01' });
    }
  }
  const demoTeamId = 'team-yunlan';
  for (const uid of [demoUid, ...demoMembers.map((m) => m[0])]) state.players[uid].teamIds.push(demoTeamId);
  add('teams', [{
    id: demoTeamId,
    name: '云岚战队',
    logo: ctx.picture('team-yunlan.png'),
    description: '云岚战队成立于云岚城，周末固定训练。\n目标：城市赛四强。',
    slogen: '缺一位能打野的队友，欢迎申请',
    status: 1,
    section: 1,
    winRate: 0.62,
    avgKill: 14,
    avgMoney: 12800,
    KDA: 3.4,
    attendCount: 9,
    uid: null,
    leaderUid: demoUid,
    universityId: null,
    glory: [
      { dateTime: base - 20 * 86400, title: '云岚城市赛', rank: '冠军', good: '最佳团队配合', game: { id: 'game01', name: '云岚城市赛' } },
      { dateTime: base - 60 * 86400, title: '青禾周末杯', rank: '亚军', good: '', game: { id: 'game02', name: '青禾周末杯' } },
      { dateTime: base - 120 * 86400, title: '云梦高校联赛', rank: '季军', good: '', game: { id: 'game03', name: '云梦高校联赛' } },
    ],
  }]);
  state.demoUid = demoUid;
  state.demoTeamId = demoTeamId;
};
