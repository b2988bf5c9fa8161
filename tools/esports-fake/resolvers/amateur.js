// Amateur matches: lists by city, state and type, the city matches of a
// national match, a player's matches, rounds, and the enrolment of a team.

// The contest profile lacks a field the match needs.
const PROFILE_INCOMPLETE = 107;

module.exports = (ctx) => {
  const state = () => ctx.state;
  const teamById = (id) => {
    if (!id) return null;
    for (const list of [state().teams, state().amateurTeams, state().leagueTeams]) {
      const team = (list || []).find((t) => t.id === id);
      if (team) return team;
    }
    return null;
  };
  const gameById = (id) => state().amateurGames.find((g) => g.id === id) || null;
  const page = (list, offset, limit) => {
    const from = Math.max(offset || 0, 0);
    return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(limit, 0));
  };
  const latestFirst = (a, b) => b.startTime - a.startTime;
  const result = (status, msg) => ({ status, msg });
  const membersOf = (team) => Object.values(state().players || {}).filter((p) => (p.teamIds || []).includes(team.id));
  // Name, IM number, phone and id number; school matches (type 2) need the
  // school too.
  const filled = (value) => value !== undefined && value !== null && String(value).trim() !== '';
  const profileCompleteFor = (game, player) => !!player
    && ['realName', 'zk', 'telephone', 'IDNumber'].every((field) => filled(player[field]))
    && (game.type !== 2 || filled(player.universityId));

  return {
    Query: {
      // National matches (no city of their own) show in every city; their
      // city matches are listed under them, not here.
      unprofessionalGames: (_, args) => {
        let list = state().amateurGames.filter((g) => !g.fatherGame && (g.cityId === args.id || !g.cityId));
        if (args.state !== undefined && args.state !== null && args.state !== -1) {
          list = list.filter((g) => g.state === args.state);
        }
        if (args.type !== undefined && args.type !== null && args.type !== -1) {
          list = list.filter((g) => g.type === args.type);
        }
        list.sort(latestFirst);
        if (args.map >= 1) return list.filter((g) => g.placeBelong);
        return page(list, args.offset, args.limit);
      },
      subUnprofessionalGames: (_, args) => page(
        state().amateurGames.filter((g) => g.fatherGame === args.id && (!args.cityId || g.cityId === args.cityId))
          .sort(latestFirst),
        args.offset, args.limit),
      unprofessionalGame: (_, { id }) => gameById(id),
      attendingUnprofessionalGames: (_, args) => {
        const uid = args.uid ? Number(args.uid) : ctx.uidOfToken(args.token);
        if (uid === null || uid === undefined) return [];
        // Every match the player's team is enrolled in, whoever enrolled it.
        const teamIds = ((state().players || {})[Number(uid)] || {}).teamIds || [];
        const entries = state().amateurEnrolments
          .filter((e) => (Number(e.uid) === Number(uid) || teamIds.includes(e.teamId)) && gameById(e.gameId))
          .map((e) => ({ id: `${e.gameId}:${e.teamId}`, team: teamById(e.teamId), UnprofessionalGame: gameById(e.gameId) }))
          .sort((a, b) => latestFirst(a.UnprofessionalGame, b.UnprofessionalGame));
        return page(entries, args.offset, args.limit);
      },
      unprofessionalSchedules: (_, args) => page(
        state().amateurRounds.filter((r) => r.gameId === args.id), args.offset, args.limit),
    },
    Mutation: {
      // Only the team's leader enrols it, only while the match takes
      // enrolments, once per match, on a play date that still has room, and
      // only with a complete contest profile (107 otherwise).
      signUpUnprofessionalGame: (_, args) => {
        const uid = ctx.requireUser(args.token);
        const game = gameById(args.unprofessionalGameId);
        if (!game) return result(1, '赛事不存在');
        if (game.state !== 1) return result(2, '当前不在报名时间');
        const day = (game.playTimeArray || []).find((d) => d.playTime === args.attendDate);
        if (!day) return result(3, '请选择比赛日期');
        const team = teamById(args.teamId);
        if (!team) return result(4, '战队不存在');
        if (Number(team.leaderUid) !== Number(uid)) return result(6, '只有队长可以报名');
        if (state().amateurEnrolments.some((e) => e.gameId === game.id && e.teamId === team.id)) {
          return result(5, '该战队已报名此赛事');
        }
        // A play date's todayTeamsNumber is the number of teams it takes.
        const limit = Number(day.todayTeamsNumber || 0);
        const taken = state().amateurEnrolments.filter((e) => e.gameId === game.id && e.date === day.playTime).length;
        if (limit > 0 && taken >= limit) return result(8, '该比赛日报名已满');
        if (!profileCompleteFor(game, state().players[Number(uid)])) {
          return result(PROFILE_INCOMPLETE, '请先完善参赛资料');
        }
        state().amateurEnrolments.push({ gameId: game.id, teamId: team.id, uid, date: day.playTime, attendTime: ctx.now() });
        game.teamsNumber += 1;
        const members = membersOf(team).length;
        game.attendPeopleNumber += members || 5;
        return result(0, '报名成功');
      },
    },
    UnprofessionalGame: {
      city: (g) => (state().cities || []).find((c) => c.id === g.cityId) || null,
      reward: (g) => (g.reward || []).map((r) => ({ rank: r.rank, good: r.good, teamId: r.teamId })),
      unprofessionalMatch: (g) => (state().amateurMatches || []).filter((m) => m.amateurGameId === g.id),
    },
    UnprofessionalGameReward: {
      team: (r) => teamById(r.teamId),
    },
    UnprofessionalSchedule: {
      unprofessionalMatch: (r) => r.matchIds.map((id) => state().amateurMatches.find((m) => m.id === id)).filter(Boolean),
      luckyTeams: (r) => r.luckyTeamIds.map(teamById).filter(Boolean),
    },
  };
};
