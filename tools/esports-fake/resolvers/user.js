'use strict';
// Players, profile updates, follows, the block list, red packets and the
// statement.

module.exports = (ctx) => {
  const players = () => ctx.state.players;
  const page = (list, args) => {
    const offset = Math.max(0, args.offset || 0);
    const limit = args.limit === undefined || args.limit === null ? list.length : Math.max(0, args.limit);
    return list.slice(offset, offset + limit);
  };
  const ok = (msg) => ({ status: 0, msg: msg || '操作成功' });
  const fail = (msg) => ({ status: 1, msg });
  const cashEntry = (uid, entry) => {
    const player = players()[uid];
    const list = ctx.state.cashs[uid] || (ctx.state.cashs[uid] = []);
    list.unshift(Object.assign({
      id: 'cash-' + uid + '-' + (list.length + 1), userId: uid, username: player.name, accountDiff: 0,
      accountLeft: player.account, soulGoldLeft: player.soulGold, time: ctx.now(), payTo: '', md5: '',
    }, entry));
  };

  return {
    Query: {
      users: (root, args) => {
        let list = Object.values(players());
        if (args.key) list = list.filter((p) => p.name.includes(args.key) || String(p.uid) === args.key);
        if (args.cityId) list = list.filter((p) => p.cityId === args.cityId);
        if (args.universityId) list = list.filter((p) => p.universityId === args.universityId);
        if (args.sex) list = list.filter((p) => p.sex === args.sex);
        return page(list, args);
      },
      usersOfGame: (root, args) => {
        let list = ctx.state.gameAccounts.filter((a) => !args.key || a.gameName.includes(args.key));
        // -1 stands for every realm.
        if (args.gameSection && args.gameSection !== -1) list = list.filter((a) => a.section === args.gameSection);
        return page(list.map((a) => Object.assign({ user: players()[a.uid] || null }, a)), args);
      },
      gloryUsers: (root, args) => page(ctx.state.glories.filter((g) => g.uid === args.uid)
        .map((g) => Object.assign({ user: players()[g.uid] || null }, g)), args),
      cashs: (root, args) => page(ctx.state.cashs[ctx.requireUser(args.token)] || [], args),
      redPacket: (root, args) => {
        const packet = ctx.state.redPackets[args.md5];
        if (!packet) return null;
        return Object.assign({ fromUser: players()[packet.fromUid] || null, toUser: players()[packet.toUid] || null },
          packet);
      },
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
          adeptHero: 'adeptHero', telephone: 'telephone' };
        for (const [arg, field] of Object.entries(copy)) {
          if (args[arg] !== undefined && args[arg] !== null) player[field] = args[arg];
        }
        ctx.record('profile', { uid: player.uid, fields: Object.keys(args).filter((k) => k !== 'token') });
        return ok('修改成功');
      },
      concernUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const list = ctx.state.follows[uid] || (ctx.state.follows[uid] = []);
        if (!list.includes(args.beConcernUserId)) list.push(args.beConcernUserId);
        return ok('关注成功');
      },
      cancelConcernUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        ctx.state.follows[uid] = (ctx.state.follows[uid] || []).filter((id) => id !== args.beCancelConcernUserId);
        return ok('已取消关注');
      },
      blockUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        // Nobody blocks himself or a player who does not exist.
        if (!(args.blockedUid > 0) || args.blockedUid === uid) return fail('无法屏蔽该用户');
        const list = ctx.state.blocks[uid] || (ctx.state.blocks[uid] = []);
        if (!list.includes(args.blockedUid)) list.push(args.blockedUid);
        ctx.record('block', { uid, blockedUid: args.blockedUid });
        return ok('屏蔽成功');
      },
      unblockUser: (root, args) => {
        const uid = ctx.requireUser(args.token);
        ctx.state.blocks[uid] = (ctx.state.blocks[uid] || []).filter((id) => id !== args.unblockUid);
        return ok('解除屏蔽成功');
      },
      SendRedPacket: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const player = players()[uid];
        if (!/^[0-9a-f]{32}$/.test(args.md5 || '')) return fail('红包编号无效');
        if (ctx.state.redPackets[args.md5]) return fail('红包已存在');
        if (!(args.money > 0) || args.money > player.soulGold) return fail('魂币不足');
        player.soulGold -= args.money;
        ctx.state.redPackets[args.md5] = { id: 'rp-' + args.md5.slice(0, 8), fromUid: uid, toUid: args.toUid,
          dateTime: ctx.now(), message: args.message, md5: args.md5, payMoney: args.money, collectMoney: 0, status: 0 };
        cashEntry(uid, { soulGoldDiff: -args.money, type: 3, desc: '发红包', payTo: String(args.toUid), md5: args.md5 });
        ctx.record('redpacket-send', { uid, toUid: args.toUid, md5: args.md5, money: args.money, message: args.message });
        return ok('发送成功');
      },
      ReceiveRedPacket: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const packet = ctx.state.redPackets[args.md5];
        if (!packet) return fail('红包不存在');
        if (packet.toUid !== uid) return fail('这不是你的红包');
        if (packet.status !== 0) return fail('红包已领取');
        packet.status = 1;
        packet.collectMoney = packet.payMoney;
        players()[uid].soulGold += packet.payMoney;
        cashEntry(uid, { soulGoldDiff: packet.payMoney, type: 4, desc: '收红包', payTo: String(packet.fromUid), md5: args.md5 });
        return ok('领取成功');
      },
    },
  };
};
