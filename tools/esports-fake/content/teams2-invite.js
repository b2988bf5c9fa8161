'use strict';
// Invitations and applications the demo shows: two recruiting teams invite
// the demo player, and three players apply to the demo player's team (both
// named by teams.js, which runs first: state.demoUid, state.demoTeamId).
// Every name is invented.

const invitingTeams = [
  {
    id: 'team-yexiao', name: '夜枭战队', section: 3, slogen: '夜色里，我们从不失手',
    players: [[91101, '墨离', '打野', '岚蔓猎手,曜牙行者'], [91102, '苏晚', '中单', '岚弦先知'], [91103, '顾北', '射手', '砂歌魔偶']],
  },
  {
    id: 'team-qingfeng', name: '青锋电竞', section: 7, slogen: '一剑青锋，敢争第一',
    players: [[91111, '叶澄', '上单', '朔砾祭司'], [91112, '程安', '辅助', '岚弦先知,岚蔓猎手']],
  },
];

const applicants = [[91121, '白夏', '辅助', '曜牙行者'], [91122, '秦川', '上单', '朔砾祭司,砂歌魔偶'], [91123, '许诺', '射手', '']];

module.exports = (state, ctx) => {
  const demoInviteUid = state.demoUid;
  if (!demoInviteUid) return;
  const base = 1765800000;  // mid-December 2025, in Unix seconds
  const seed = (uid, name, position, heroes) => {
    if (!state.players[uid]) {
      state.seedPlayer(uid, name, { adeptPosition: position, adeptHero: heroes, section: 3 });
    }
    return state.players[uid];
  };
  state.teams = state.teams || [];
  state.inviteJoinRecords = state.inviteJoinRecords || [];
  state.applyJoinRecords = state.applyJoinRecords || [];

  invitingTeams.forEach((spec, index) => {
    const leaderUid = spec.players[0][0];
    for (const [uid, name, position, heroes] of spec.players) seed(uid, name, position, heroes).teamIds.push(spec.id);
    state.teams.push({
      id: spec.id,
      name: spec.name,
      logo: ctx.picture(`${spec.id}.png`),
      description: `${spec.name}，周末固定训练。\n欢迎有梦想的你加入。`,
      slogen: spec.slogen,
      status: 1,
      section: spec.section,
      winRate: 0.6 - index / 10,
      avgKill: 8 + index,
      avgMoney: 12000,
      KDA: 3.5,
      attendCount: 4,
      uid: null,
      leaderUid,
      universityId: null,
      glory: [{ dateTime: base - 60 * 86400, title: '云岚城周末杯', rank: index === 0 ? '冠军' : '亚军', good: '', game: null }],
    });
    state.inviteJoinRecords.push({
      id: `invite-demo-${index + 1}`, teamId: spec.id, inviterUid: leaderUid, invitedUid: demoInviteUid,
      timeStamp: base + index * 3600,
    });
  });

  const demoTeam = state.teams.find((t) => t.id === state.demoTeamId);
  if (!demoTeam) return;
  applicants.forEach(([uid, name, position, heroes], k) => {
    seed(uid, name, position, heroes);
    state.applyJoinRecords.push({
      id: `apply-demo-${k + 1}`, teamId: demoTeam.id, uid, words: '想加入你们一起打比赛', timeStamp: base + 7200 + k * 600,
    });
  });
};
