'use strict';
// Player teams: the team object, honours, applications, invitations, the
// team mutations, and the teams and players enrolled in amateur matches.
// Membership is the players' teamIds. Every mutation checks its token and
// the caller's right before it changes the one state; refusals answer a
// status other than 0 with a message.

const graphql = require('graphql');

const TEAM_OK = 0;
const TEAM_NOT_FOUND = 1;
const TEAM_NOT_ALLOWED = 2;
const TEAM_REFUSED = 3;
// A team holds at most this many players.
const TEAM_MAX_MEMBERS = 7;
// Team names: at most 15 UTF-16 units once trimmed, no emoji.
const TEAM_NAME_MAX = 15;
const TEAM_NAME_EMOJI = /\p{Extended_Pictographic}/u;
// Line breaks, NUL and the other control characters.
const TEAM_NAME_CONTROL = /\p{Cc}/u;
// An introduction, a slogan or an application's words, in UTF-16 units as
// the team forms count them; a logo within an address's length.
const TEAM_TEXT_MAX = 70;
const TEAM_LOGO_MAX = 2048;
// Teams one player belongs to: each team a player makes or joins is one
// more the server keeps, and a leader may hand his team on and leave it.
const TEAMS_PER_PLAYER = 5;

function teamPage(list, offset, limit) {
  const from = Math.max(0, offset || 0);
  return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(0, limit));
}

function teamDateText(seconds) {
  return new Date(seconds * 1000).toISOString().slice(0, 16).replace('T', ' ');
}

module.exports = (ctx) => {
  const state = () => ctx.state;
  const playerOf = (uid) => state().players[Number(uid)] || null;
  // Teams of players first, then those the league and amateur seeds hold.
  const teamOf = (id) => {
    for (const list of [state().teams, state().amateurTeams, state().leagueTeams]) {
      const team = (list || []).find((t) => t.id === id);
      if (team) return team;
    }
    return null;
  };
  const membersOf = (team) => Object.values(state().players).filter((p) => (p.teamIds || []).includes(team.id));
  const isMember = (team, uid) => {
    const player = playerOf(uid);
    return !!player && (player.teamIds || []).includes(team.id);
  };
  const isFull = (team) => membersOf(team).length >= TEAM_MAX_MEMBERS;
  const inTeamsEnough = (uid) => ((playerOf(uid) || {}).teamIds || []).length >= TEAMS_PER_PLAYER;
  // The refusal of a text too long for the team forms, or null.
  const overlong = (texts) => {
    for (const [text, most, msg] of texts) {
      if (typeof text === 'string' && text.length > most) return msg;
    }
    return null;
  };
  const teamTexts = ({ logo, description, slogen }) => overlong([
    [description, TEAM_TEXT_MAX, `战队介绍不能超过${TEAM_TEXT_MAX}个字符`],
    [slogen, TEAM_TEXT_MAX, `战队口号不能超过${TEAM_TEXT_MAX}个字符`],
    [logo, TEAM_LOGO_MAX, '战队LOGO地址过长'],
  ]);
  const join = (team, uid) => {
    const player = playerOf(uid);
    if (player && !player.teamIds.includes(team.id)) player.teamIds.push(team.id);
  };
  const leave = (team, uid) => {
    const player = playerOf(uid);
    if (player) player.teamIds = player.teamIds.filter((id) => id !== team.id);
  };
  const answer = (status, msg) => ({ status, msg });
  const nextId = (prefix) => `${prefix}${state().nextTeamRecordId++}`;

  // A mutation on one team that only its leader may make.
  const asLeader = (token, teamid, change) => {
    const me = ctx.requireUser(token);
    const team = teamOf(teamid);
    if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
    if (team.leaderUid !== me) return answer(TEAM_NOT_ALLOWED, '只有队长可以操作');
    return change(team, me);
  };

  const applicationOf = (record) => ({
    id: record.id,
    team: teamOf(record.teamId),
    user: playerOf(record.uid),
    dateTime: teamDateText(record.timeStamp),
    timeStamp: record.timeStamp,
  });
  const invitationOf = (record) => ({
    id: record.id,
    team: teamOf(record.teamId),
    userInviting: playerOf(record.inviterUid),
    dateTime: teamDateText(record.timeStamp),
    timeStamp: record.timeStamp,
  });

  return {
    Team: {
      leader: (team) => playerOf(team.leaderUid),
      members: (team) => membersOf(team),
      membersSize: (team) => membersOf(team).length,
      universityBelong: (team) => (state().universities || []).find((u) => u.id === team.universityId) || null,
    },

    Query: {
      team: (root, { id }) => teamOf(id),

      teams: (root, { university, city, status, section, offset, limit }) => {
        const cityOfUniversity = (id) => ((state().universities || []).find((u) => u.id === id) || {}).cityId;
        const found = state().teams.filter((t) => (!university || t.universityId === university)
          && (!city || cityOfUniversity(t.universityId) === city)
          && (status === undefined || status === null || t.status === status)
          // -1 (or none) is every area, 0 the teams without one.
          && (section === undefined || section === null || section === -1 || t.section === section));
        return teamPage(found, offset, limit);
      },

      glorys: (root, { team, uid, limit, offset }) => {
        // League teams (the bets' teams) keep honours too.
        const owners = state().teams.concat(state().leagueTeams || []).filter((t) => (!team || t.id === team)
          && (uid === undefined || uid === null || Number(t.uid) === Number(uid)));
        const honours = owners.flatMap((t) => t.glory || []).sort((a, b) => b.dateTime - a.dateTime);
        return teamPage(honours, offset, limit);
      },

      // Only the team's leader sees who applied.
      ApplyJoinRecords: (root, { token, teamid, limit, offset }) => {
        const me = ctx.requireUser(token);
        const team = teamOf(teamid);
        if (!team || team.leaderUid !== me) {
          throw new graphql.GraphQLError('只有队长可以查看申请', { extensions: { code: 403 } });
        }
        return teamPage(state().applyJoinRecords.filter((r) => r.teamId === teamid).map(applicationOf), offset, limit);
      },

      // Every pending invitation of the player in one answer.
      InviteJoinRecords: (root, { token }, context) => {
        const me = ctx.requireUser(token);
        context.viewerUid = me;
        return state().inviteJoinRecords.filter((r) => r.invitedUid === me).map(invitationOf);
      },

      attendUnprofessionalGameTeams: (root, { date, id, offset, limit }) => {
        const enrolled = state().amateurEnrolments.filter((a) => a.gameId === id && a.date === date);
        return {
          total: enrolled.length,
          teamAttending: teamPage(enrolled, offset, limit)
            .map((a) => ({ attendTime: a.attendTime === undefined ? null : a.attendTime, team: teamOf(a.teamId) })),
        };
      },

      myAttendUnprofessionalGameTeam: (root, { token, id }, context) => {
        const me = ctx.requireUser(token);
        context.viewerUid = me;
        const mine = state().amateurEnrolments
          .find((a) => a.gameId === id && teamOf(a.teamId) && isMember(teamOf(a.teamId), me));
        if (!mine) return { approve: null, team: null };
        // An enrolment nobody has answered yet is under review.
        return { approve: mine.approve === undefined ? 0 : mine.approve, team: teamOf(mine.teamId) };
      },

      attendUnprofessionalGameUsers: (root, { id, offset, limit }) => {
        const teams = [...new Set(state().amateurEnrolments.filter((a) => a.gameId === id).map((a) => a.teamId))]
          .map(teamOf).filter(Boolean);
        const players = teams.flatMap((team) => membersOf(team).map((user) => ({ team, user })));
        return teamPage(players, offset, limit);
      },
    },

    Mutation: {
      applyJoin: (root, { token, teamid, words }) => {
        const me = ctx.requireUser(token);
        const team = teamOf(teamid);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (isMember(team, me)) return answer(TEAM_REFUSED, '你已是该战队成员');
        if (team.status !== 1) return answer(TEAM_REFUSED, '该战队暂未招募');
        if (isFull(team)) return answer(TEAM_REFUSED, '该战队已满员');
        if (inTeamsEnough(me)) return answer(TEAM_REFUSED, `最多加入${TEAMS_PER_PLAYER}个战队`);
        const tooLong = overlong([[words, TEAM_TEXT_MAX, `申请理由不能超过${TEAM_TEXT_MAX}个字符`]]);
        if (tooLong) return answer(TEAM_REFUSED, tooLong);
        if (state().applyJoinRecords.some((r) => r.teamId === teamid && r.uid === me)) {
          return answer(TEAM_REFUSED, '已申请，请等待队长处理');
        }
        state().applyJoinRecords.push({ id: nextId('apply'), teamId: teamid, uid: me, words, timeStamp: ctx.now() });
        return answer(TEAM_OK, '申请已发送');
      },

      createTeam: (root, { token, teamName, slogen, section, logo, description }) => {
        const me = ctx.requireUser(token);
        // A name is kept and compared without its surrounding blanks.
        const name = (teamName || '').trim();
        if (!name) return { status: TEAM_REFUSED, msg: '战队名不能为空', teamid: null };
        if (TEAM_NAME_EMOJI.test(name)) return { status: TEAM_REFUSED, msg: '战队名称含有表情，请重新输入', teamid: null };
        if (TEAM_NAME_CONTROL.test(name)) return { status: TEAM_REFUSED, msg: '战队名称含有非法字符，请重新输入', teamid: null };
        // Counted in UTF-16 units, as the forms count.
        if (name.length > TEAM_NAME_MAX) {
          return { status: TEAM_REFUSED, msg: '战队名不能超过15个字符', teamid: null };
        }
        if (state().teams.some((t) => String(t.name).trim() === name)) {
          return { status: TEAM_REFUSED, msg: '战队名已存在', teamid: null };
        }
        const tooLong = teamTexts({ logo, description, slogen });
        if (tooLong) return { status: TEAM_REFUSED, msg: tooLong, teamid: null };
        if (inTeamsEnough(me)) return { status: TEAM_REFUSED, msg: `最多加入${TEAMS_PER_PLAYER}个战队`, teamid: null };
        const team = {
          id: nextId('team'),
          name,
          logo: logo || '',
          description: description || '',
          slogen: slogen || '',
          status: 1,
          section: section || 0,
          winRate: null,
          avgKill: null,
          avgMoney: null,
          KDA: null,
          attendCount: 0,
          uid: null,
          leaderUid: me,
          universityId: null,
          glory: [],
        };
        state().teams.push(team);
        join(team, me);
        return { status: TEAM_OK, msg: '创建成功', teamid: team.id };
      },

      // The app offers the invitation to the leader only.
      inviteJoin: (root, { token, teamid, uidInvited }) => asLeader(token, teamid, (team, me) => {
        const invited = Number(uidInvited);
        if (!playerOf(invited)) return answer(TEAM_REFUSED, '用户不存在');
        if (isMember(team, invited)) return answer(TEAM_REFUSED, '对方已是战队成员');
        if (isFull(team)) return answer(TEAM_REFUSED, '战队已满员');
        if (state().inviteJoinRecords.some((r) => r.teamId === teamid && r.invitedUid === invited)) {
          return answer(TEAM_REFUSED, '已邀请过该用户');
        }
        state().inviteJoinRecords.push({
          id: nextId('invite'), teamId: teamid, inviterUid: me, invitedUid: invited, timeStamp: ctx.now(),
        });
        return answer(TEAM_OK, '邀请已发送');
      }),

      leaveTeam: (root, { token, teamid }) => {
        const me = ctx.requireUser(token);
        const team = teamOf(teamid);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (!isMember(team, me)) return answer(TEAM_REFUSED, '你不是该战队成员');
        if (team.leaderUid === me) return answer(TEAM_REFUSED, '队长不能退出战队，请先转让队长或解散战队');
        leave(team, me);
        return answer(TEAM_OK, '已退出战队');
      },

      disband: (root, { token, teamid }) => asLeader(token, teamid, (team) => {
        const s = state();
        for (const member of membersOf(team)) leave(team, member.uid);
        s.teams = s.teams.filter((t) => t !== team);
        s.applyJoinRecords = s.applyJoinRecords.filter((r) => r.teamId !== teamid);
        s.inviteJoinRecords = s.inviteJoinRecords.filter((r) => r.teamId !== teamid);
        // Its enrolments go, and the matches count one team fewer.
        for (const enrolment of s.amateurEnrolments.filter((a) => a.teamId === teamid)) {
          const game = (s.amateurGames || []).find((g) => g.id === enrolment.gameId);
          if (game) game.teamsNumber = Math.max(0, (game.teamsNumber || 0) - 1);
        }
        s.amateurEnrolments = s.amateurEnrolments.filter((a) => a.teamId !== teamid);
        return answer(TEAM_OK, '战队已解散');
      }),

      handleApplyJoin: (root, { token, applyJoinRecordId, conclusion }) => {
        const me = ctx.requireUser(token);
        const record = state().applyJoinRecords.find((r) => r.id === applyJoinRecordId);
        if (!record) return answer(TEAM_NOT_FOUND, '申请不存在');
        const team = teamOf(record.teamId);
        if (!team || team.leaderUid !== me) return answer(TEAM_NOT_ALLOWED, '只有队长可以操作');
        if (conclusion !== 1 && conclusion !== 2) return answer(TEAM_REFUSED, '无效的处理结果');
        if (conclusion === 1 && isFull(team)) return answer(TEAM_REFUSED, '战队已满员');
        if (conclusion === 1 && inTeamsEnough(record.uid)) return answer(TEAM_REFUSED, '对方加入的战队已达上限');
        state().applyJoinRecords = state().applyJoinRecords.filter((r) => r !== record);
        if (conclusion === 1) join(team, record.uid);
        return answer(TEAM_OK, conclusion === 1 ? '已同意' : '已拒绝');
      },

      handleInviteJoin: (root, { token, inviteJoinRecordId, conclusion }) => {
        const me = ctx.requireUser(token);
        const record = state().inviteJoinRecords.find((r) => r.id === inviteJoinRecordId);
        if (!record) return answer(TEAM_NOT_FOUND, '邀请不存在');
        if (record.invitedUid !== me) return answer(TEAM_NOT_ALLOWED, '这不是给你的邀请');
        if (conclusion !== 1 && conclusion !== 2) return answer(TEAM_REFUSED, '无效的处理结果');
        const team = teamOf(record.teamId);
        if (team && conclusion === 1 && isFull(team)) return answer(TEAM_REFUSED, '战队已满员');
        if (team && conclusion === 1 && inTeamsEnough(me)) return answer(TEAM_REFUSED, `最多加入${TEAMS_PER_PLAYER}个战队`);
        state().inviteJoinRecords = state().inviteJoinRecords.filter((r) => r !== record);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (conclusion === 1) join(team, me);
        return answer(TEAM_OK, conclusion === 1 ? '已加入战队' : '已拒绝');
      },

      changeLeader: (root, { token, teamid, newLeaderUid }) => asLeader(token, teamid, (team) => {
        const next = Number(newLeaderUid);
        if (!isMember(team, next)) return answer(TEAM_REFUSED, '新队长必须是战队成员');
        team.leaderUid = next;
        return answer(TEAM_OK, '已转让队长');
      }),

      kickout: (root, { token, teamid, toBeKickUid }) => asLeader(token, teamid, (team, me) => {
        const kicked = Number(toBeKickUid);
        if (kicked === me) return answer(TEAM_REFUSED, '不能移除自己');
        if (!isMember(team, kicked)) return answer(TEAM_REFUSED, '对方不是战队成员');
        leave(team, kicked);
        return answer(TEAM_OK, '已移出战队');
      }),

      setTeamStatus: (root, { token, teamid, newStatus }) => asLeader(token, teamid, (team) => {
        if (newStatus !== 0 && newStatus !== 1) return answer(TEAM_REFUSED, '无效的招募状态');
        team.status = newStatus;
        return answer(TEAM_OK, newStatus === 1 ? '已开启招募' : '已关闭招募');
      }),

      updateTeamInformation: (root, { token, id, logo, description, slogen, section }) =>
        asLeader(token, id, (team) => {
          const tooLong = teamTexts({ logo, description, slogen });
          if (tooLong) return answer(TEAM_REFUSED, tooLong);
          for (const [key, value] of Object.entries({ logo, description, slogen, section })) {
            if (value !== undefined && value !== null) team[key] = value;
          }
          return answer(TEAM_OK, '修改成功');
        }),
    },
  };
};
