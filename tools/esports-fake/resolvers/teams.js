// Player teams: the team object, honours, applications, invitations, the
// team mutations, and the teams and players enrolled in amateur matches.
// Every mutation checks its token and the caller's right before it changes
// the one state; refusals answer a status other than 0 with a message.

const TEAM_OK = 0;
const TEAM_NOT_FOUND = 1;
const TEAM_NOT_ALLOWED = 2;
const TEAM_REFUSED = 3;

function page(list, offset, limit) {
  const from = Math.max(0, offset || 0);
  return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(0, limit));
}

function dateText(seconds) {
  return new Date(seconds * 1000).toISOString().slice(0, 16).replace('T', ' ');
}

module.exports = (ctx) => {
  const state = () => ctx.state;
  const userOf = (uid) => state().users.find((u) => Number(u.uid) === Number(uid)) || null;
  const teamOf = (id) => state().teams.find((t) => t.id === id) || null;
  const callerOf = (token) => {
    const who = ctx.requireUser(token);
    return Number(who !== null && typeof who === 'object' ? who.uid : who);
  };
  const answer = (status, msg) => ({ status, msg });
  const nextId = (prefix) => `${prefix}${state().nextTeamRecordId++}`;
  const isMember = (team, uid) => team.memberUids.includes(uid);

  // A mutation on one team that only its leader may make.
  const asLeader = (token, teamid, change) => {
    const me = callerOf(token);
    const team = teamOf(teamid);
    if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
    if (team.leaderUid !== me) return answer(TEAM_NOT_ALLOWED, '只有队长可以操作');
    return change(team, me);
  };

  const applicationOf = (record) => ({
    id: record.id,
    team: teamOf(record.teamId),
    user: userOf(record.uid),
    dateTime: dateText(record.timeStamp),
    timeStamp: record.timeStamp,
  });
  const invitationOf = (record) => ({
    id: record.id,
    team: teamOf(record.teamId),
    userInviting: userOf(record.inviterUid),
    dateTime: dateText(record.timeStamp),
    timeStamp: record.timeStamp,
  });

  return {
    Team: {
      leader: (team) => userOf(team.leaderUid),
      members: (team) => team.memberUids.map(userOf).filter(Boolean),
      membersSize: (team) => team.memberUids.length,
      universityBelong: (team) => (state().universities || []).find((u) => u.id === team.universityId) || null,
    },

    Query: {
      team: (_, { id }) => teamOf(id),

      teams: (_, { university, city, status, section, offset, limit }) => {
        const cityOfUniversity = (id) => ((state().universities || []).find((u) => u.id === id) || {}).cityId;
        const found = state().teams.filter((t) => (!university || t.universityId === university)
          && (!city || cityOfUniversity(t.universityId) === city)
          && (status === undefined || status === null || t.status === status)
          && (!section || t.section === section));
        return page(found, offset, limit);
      },

      glorys: (_, { team, uid, limit, offset }) => {
        const owners = state().teams.filter((t) => (!team || t.id === team)
          && (uid === undefined || uid === null || Number(t.uid) === Number(uid)));
        const honours = owners.flatMap((t) => t.glory).sort((a, b) => b.dateTime - a.dateTime);
        return page(honours, offset, limit);
      },

      ApplyJoinRecords: (_, { teamid, limit, offset }) => page(
        state().applyJoinRecords.filter((r) => r.teamId === teamid).map(applicationOf), offset, limit),

      InviteJoinRecords: (_, { token, offset, limit }) => {
        const me = callerOf(token);
        return page(state().inviteJoinRecords.filter((r) => r.invitedUid === me).map(invitationOf), offset, limit);
      },

      attendUnprofessionalGameTeams: (_, { date, id, offset, limit }) => {
        const enrolled = state().teamAttendances.filter((a) => a.gameId === id && a.date === date);
        return {
          total: enrolled.length,
          teamAttending: page(enrolled, offset, limit).map((a) => ({ attendTime: a.attendTime, team: teamOf(a.teamId) })),
        };
      },

      myAttendUnprofessionalGameTeam: (_, { token, id }) => {
        const me = callerOf(token);
        const mine = state().teamAttendances.find((a) => a.gameId === id && isMember(teamOf(a.teamId) || { memberUids: [] }, me));
        return mine ? { approve: mine.approve, team: teamOf(mine.teamId) } : { approve: null, team: null };
      },

      attendUnprofessionalGameUsers: (_, { id, offset, limit }) => {
        const teams = [...new Set(state().teamAttendances.filter((a) => a.gameId === id).map((a) => a.teamId))]
          .map(teamOf).filter(Boolean);
        const players = teams.flatMap((team) => team.memberUids.map((uid) => ({ team, user: userOf(uid) })))
          .filter((p) => p.user);
        return page(players, offset, limit);
      },
    },

    Mutation: {
      applyJoin: (_, { token, teamid, words }) => {
        const me = callerOf(token);
        const team = teamOf(teamid);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (isMember(team, me)) return answer(TEAM_REFUSED, '你已是该战队成员');
        if (team.status !== 1) return answer(TEAM_REFUSED, '该战队暂未招募');
        if (state().applyJoinRecords.some((r) => r.teamId === teamid && r.uid === me)) {
          return answer(TEAM_REFUSED, '已申请，请等待队长处理');
        }
        state().applyJoinRecords.push({ id: nextId('apply'), teamId: teamid, uid: me, words, timeStamp: ctx.now() });
        return answer(TEAM_OK, '申请已发送');
      },

      createTeam: (_, { token, teamName, slogen, section, logo, description }) => {
        const me = callerOf(token);
        if (!teamName || !teamName.trim()) return { status: TEAM_REFUSED, msg: '战队名不能为空', teamid: null };
        if (state().teams.some((t) => t.name === teamName)) {
          return { status: TEAM_REFUSED, msg: '战队名已存在', teamid: null };
        }
        const team = {
          id: nextId('team'),
          name: teamName,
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
          memberUids: [me],
          universityId: null,
          createdAt: ctx.now(),
          glory: [],
        };
        state().teams.push(team);
        return { status: TEAM_OK, msg: '创建成功', teamid: team.id };
      },

      inviteJoin: (_, { token, teamid, uidInvited }) => {
        const me = callerOf(token);
        const team = teamOf(teamid);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (!isMember(team, me)) return answer(TEAM_NOT_ALLOWED, '只有战队成员可以邀请');
        const invited = Number(uidInvited);
        if (!userOf(invited)) return answer(TEAM_REFUSED, '用户不存在');
        if (isMember(team, invited)) return answer(TEAM_REFUSED, '对方已是战队成员');
        if (state().inviteJoinRecords.some((r) => r.teamId === teamid && r.invitedUid === invited)) {
          return answer(TEAM_REFUSED, '已邀请过该用户');
        }
        state().inviteJoinRecords.push({ id: nextId('invite'), teamId: teamid, inviterUid: me, invitedUid: invited, timeStamp: ctx.now() });
        return answer(TEAM_OK, '邀请已发送');
      },

      leaveTeam: (_, { token, teamid }) => {
        const me = callerOf(token);
        const team = teamOf(teamid);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (!isMember(team, me)) return answer(TEAM_REFUSED, '你不是该战队成员');
        if (team.leaderUid === me) return answer(TEAM_REFUSED, '队长不能退出战队，请先转让队长或解散战队');
        team.memberUids = team.memberUids.filter((uid) => uid !== me);
        return answer(TEAM_OK, '已退出战队');
      },

      disband: (_, { token, teamid }) => asLeader(token, teamid, (team) => {
        const s = state();
        s.teams = s.teams.filter((t) => t !== team);
        s.applyJoinRecords = s.applyJoinRecords.filter((r) => r.teamId !== teamid);
        s.inviteJoinRecords = s.inviteJoinRecords.filter((r) => r.teamId !== teamid);
        s.teamAttendances = s.teamAttendances.filter((a) => a.teamId !== teamid);
        return answer(TEAM_OK, '战队已解散');
      }),

      handleApplyJoin: (_, { token, applyJoinRecordId, conclusion }) => {
        const record = state().applyJoinRecords.find((r) => r.id === applyJoinRecordId);
        if (!record) {
          callerOf(token);
          return answer(TEAM_NOT_FOUND, '申请不存在');
        }
        if (conclusion !== 1 && conclusion !== 2) return answer(TEAM_REFUSED, '无效的处理结果');
        return asLeader(token, record.teamId, (team) => {
          state().applyJoinRecords = state().applyJoinRecords.filter((r) => r !== record);
          if (conclusion === 1 && !isMember(team, record.uid)) team.memberUids.push(record.uid);
          return answer(TEAM_OK, conclusion === 1 ? '已同意' : '已拒绝');
        });
      },

      handleInviteJoin: (_, { token, inviteJoinRecordId, conclusion }) => {
        const me = callerOf(token);
        const record = state().inviteJoinRecords.find((r) => r.id === inviteJoinRecordId);
        if (!record) return answer(TEAM_NOT_FOUND, '邀请不存在');
        if (record.invitedUid !== me) return answer(TEAM_NOT_ALLOWED, '这不是给你的邀请');
        if (conclusion !== 1 && conclusion !== 2) return answer(TEAM_REFUSED, '无效的处理结果');
        const team = teamOf(record.teamId);
        state().inviteJoinRecords = state().inviteJoinRecords.filter((r) => r !== record);
        if (!team) return answer(TEAM_NOT_FOUND, '战队不存在');
        if (conclusion === 1 && !isMember(team, me)) team.memberUids.push(me);
        return answer(TEAM_OK, conclusion === 1 ? '已加入战队' : '已拒绝');
      },

      changeLeader: (_, { token, teamid, newLeaderUid }) => asLeader(token, teamid, (team) => {
        const next = Number(newLeaderUid);
        if (!isMember(team, next)) return answer(TEAM_REFUSED, '新队长必须是战队成员');
        team.leaderUid = next;
        return answer(TEAM_OK, '已转让队长');
      }),

      kickout: (_, { token, teamid, toBeKickUid }) => asLeader(token, teamid, (team, me) => {
        const kicked = Number(toBeKickUid);
        if (kicked === me) return answer(TEAM_REFUSED, '不能移除自己');
        if (!isMember(team, kicked)) return answer(TEAM_REFUSED, '对方不是战队成员');
        team.memberUids = team.memberUids.filter((uid) => uid !== kicked);
        return answer(TEAM_OK, '已移出战队');
      }),

      setTeamStatus: (_, { token, teamid, newStatus }) => asLeader(token, teamid, (team) => {
        if (newStatus !== 0 && newStatus !== 1) return answer(TEAM_REFUSED, '无效的招募状态');
        team.status = newStatus;
        return answer(TEAM_OK, newStatus === 1 ? '已开启招募' : '已关闭招募');
      }),

      updateTeamInformation: (_, { token, id, logo, description, slogen, section }) => asLeader(token, id, (team) => {
        if (logo !== undefined && logo !== null) team.logo = logo;
        if (description !== undefined && description !== null) team.description = description;
        if (slogen !== undefined && slogen !== null) team.slogen = slogen;
        if (section !== undefined && section !== null) team.section = section;
        return answer(TEAM_OK, '修改成功');
      }),
    },
  };
};
