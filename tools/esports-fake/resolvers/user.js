'use strict';
// Players, profile updates, follows and the block list (red packets and the
// statement: ledger.js).

const { acceptableName } = require('../nickname');

// A profile text in UTF-16 units: the signature as the profile page cuts it,
// every other text (addresses among them) within an address's length, so
// that what a player keeps in his profile stays small.
const SIGNATURE_MAX_UNITS = 70;
const PROFILE_TEXT_MAX_UNITS = 2048;
// Players one player blocks.
const BLOCKS_PER_PLAYER = 500;

module.exports = (ctx) => {
  const players = () => ctx.state.players;
  const page = (list, args) => {
    const offset = Math.max(0, args.offset || 0);
    const limit = args.limit === undefined || args.limit === null ? list.length : Math.max(0, args.limit);
    return list.slice(offset, offset + limit);
  };
  const ok = (msg) => ({ status: 0, msg: msg || '操作成功' });
  const fail = (msg) => ({ status: 1, msg });
  return {
    Query: {
      users: (root, args) => {
        let list = Object.values(players());
        if (args.key) list = list.filter((p) => String(p.name || '').includes(args.key) || String(p.uid) === args.key);
        if (args.cityId) list = list.filter((p) => p.cityId === args.cityId);
        if (args.universityId) list = list.filter((p) => p.universityId === args.universityId);
        if (args.sex) list = list.filter((p) => p.sex === args.sex);
        // A school's players come nearest first from the sent position, by
        // the position others see (two decimals): an order by the exact one
        // would tell where a player stands to the metre. Equal distances keep
        // the seed order.
        if (args.universityId && typeof args.latitude === 'number' && typeof args.longitude === 'number') {
          const away = (p) => {
            const [lat, lon] = Array.isArray(p.location) && p.location.length >= 2
              ? p.location.map(ctx.shownDegree) : [0, 0];
            return Math.hypot(lat - args.latitude, lon - args.longitude);
          };
          list = list.slice().sort((a, b) => away(a) - away(b));
        }
        return page(list, args);
      },
      usersOfGame: (root, args) => {
        let list = ctx.state.gameAccounts.filter((a) => !args.key || a.gameName.includes(args.key));
        // -1 stands for every realm.
        if (args.gameSection && args.gameSection !== -1) list = list.filter((a) => a.section === args.gameSection);
        return page(list.map((a) => Object.assign({ user: players()[a.uid] || null }, a)), args);
      },
      // Newest first; an honour that names its match by gameId carries that
      // match. Fields an honour lacks stay null.
      gloryUsers: (root, args) => page(ctx.state.glories.filter((g) => Number(g.uid) === Number(args.uid))
        .slice().sort((a, b) => (b.dateTime || 0) - (a.dateTime || 0))
        .map((g) => Object.assign({ user: players()[g.uid] || null }, g, {
          unprofessionalGame: g.gameId
            ? (ctx.state.amateurGames || []).find((game) => game.id === g.gameId) || null
            : g.unprofessionalGame || null,
        })), args),
      blacklist: (root, args) => {
        const uid = ctx.requireUser(args.token);
        return (ctx.state.blocks[uid] || []).filter((blocked) => blocked === args.blockedUid)
          .map((blocked) => ({ uid, blockedUid: blocked }));
      },
    },
    Mutation: {
      updateUserInformation: (root, args) => {
        const player = players()[ctx.requireUser(args.token)];
        const copy = { name: 'name', homePage: 'homePage', sex: 'sex', birthday: 'birthday', signature: 'signature',
          section: 'section', university: 'universityId', universityId: 'universityId', city: 'cityId',
          cityId: 'cityId', IDNumber: 'IDNumber', realName: 'realName', zk: 'zk', adeptPosition: 'adeptPosition',
          adeptHero: 'adeptHero', telephone: 'telephone', stuCard: 'stuCard' };
        // The name as the personal centre's rules take it: every statement
        // line and list shows it. Nothing changes when one text is refused.
        if (args.name !== undefined && args.name !== null && !acceptableName(args.name)) return fail('昵称不符合要求');
        if (typeof args.signature === 'string' && args.signature.length > SIGNATURE_MAX_UNITS) {
          return fail(`个性签名不能超过${SIGNATURE_MAX_UNITS}个字符`);
        }
        if (Object.keys(copy).some((arg) => typeof args[arg] === 'string' && args[arg].length > PROFILE_TEXT_MAX_UNITS)) {
          return fail('资料内容过长');
        }
        for (const [arg, field] of Object.entries(copy)) {
          if (args[arg] !== undefined && args[arg] !== null) player[field] = args[arg];
        }
        ctx.record('profile', { uid: player.uid, fields: Object.keys(args).filter((k) => k !== 'token') });
        return ok('修改成功');
      },
      concernUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        // Only another player who exists: any other text would be one more
        // entry kept for every id a client makes up.
        const followed = /^[0-9]{1,15}$/.test(String(args.beConcernUserId)) ? Number(args.beConcernUserId) : null;
        if (followed === null || followed === uid || !players()[followed]) return fail('无法关注该用户');
        const list = ctx.state.follows[uid] || (ctx.state.follows[uid] = []);
        if (!list.includes(String(followed))) list.push(String(followed));
        return ok('关注成功');
      },
      cancelConcernUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        ctx.state.follows[uid] = (ctx.state.follows[uid] || []).filter((id) => id !== args.beCancelConcernUserId);
        return ok('已取消关注');
      },
      blockUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        // Nobody blocks himself or no one. A chat peer need not have played
        // here, so any uid will do, up to BLOCKS_PER_PLAYER of them.
        if (!(args.blockedUid > 0) || args.blockedUid === uid) return fail('无法屏蔽该用户');
        const list = ctx.state.blocks[uid] || (ctx.state.blocks[uid] = []);
        if (!list.includes(args.blockedUid) && list.length >= BLOCKS_PER_PLAYER) {
          return fail(`最多屏蔽${BLOCKS_PER_PLAYER}个用户`);
        }
        if (!list.includes(args.blockedUid)) list.push(args.blockedUid);
        ctx.record('block', { uid, blockedUid: args.blockedUid });
        return ok('屏蔽成功');
      },
      unblockUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        ctx.state.blocks[uid] = (ctx.state.blocks[uid] || []).filter((id) => id !== args.unblockUid);
        return ok('解除屏蔽成功');
      },
    },
  };
};
