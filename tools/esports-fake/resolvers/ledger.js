'use strict';
// The 魂币 ledger: each player's balance, the day's red-packet total, the
// statement lines (purse.js: every change of a balance has its line), and the
// red packets themselves, on the fake's clock.
//
// A packet is paid once: only to its receiver, only while waiting (status 0),
// and only within 24 hours; then it is refunded to its sender (status 2),
// dated when it fell due, before any request after that moment is answered
// (ctx.settleDue), whatever the request reads. Sends outside 10–2000, above
// the balance or the day's 20000, to oneself, to an unknown player, with a
// used id or with a wish past WISH_MAX_UNITS are refused and move nothing.
// JavaScript runs one resolver at a time, so a claim reads and writes the
// packet without another claim in between.
// Looking at a packet takes a token of its sender or receiver.

const purse = require('../purse');

const MIN_AMOUNT = 10;
const MAX_AMOUNT = 2000;
const DAILY_LIMIT = 20000;
const LIFETIME = 24 * 3600;
// A wish in UTF-16 units: the app's box keeps 10 once typed, with room here
// for what other senders write. Every packet keeps its wish, and the chat
// message carries it.
const WISH_MAX_UNITS = 50;

module.exports = (ctx) => {
  const players = () => ctx.state.players;
  const packets = () => ctx.state.redPackets || (ctx.state.redPackets = {});
  const ok = (msg) => ({ status: 0, msg });
  const fail = (msg) => ({ status: 1, msg });
  const page = (list, args) => {
    const offset = Math.max(0, args.offset || 0);
    const limit = args.limit === undefined || args.limit === null ? list.length : Math.max(0, args.limit);
    return list.slice(offset, offset + limit);
  };
  const dayOf = (seconds) => Math.floor((seconds + 8 * 3600) / 86400);

  // A change of a player's soul coins with its statement line, now or when it fell due.
  const pay = (uid, soulGold, entry, time = ctx.now()) => purse.change(ctx.state, uid, { soulGold }, entry, time);

  // Refunds a waiting packet whose day has passed; true when it did.
  const expire = (packet) => {
    if (packet.status !== 0 || ctx.now() - packet.dateTime < LIFETIME) return false;
    packet.status = 2;
    const due = packet.dateTime + LIFETIME;
    pay(packet.fromUid, packet.payMoney, { type: purse.LINE.REFUND, desc: '红包退款', payTo: String(packet.toUid),
      md5: packet.md5 }, due);
    ctx.record('redpacket-refund', { md5: packet.md5, uid: packet.fromUid, money: packet.payMoney });
    return true;
  };
  // In the order they fell due.
  ctx.dueSteps.push(() => Object.values(packets()).sort((a, b) => a.dateTime - b.dateTime).forEach(expire));

  const sentToday = (uid) => Object.values(packets())
    .filter((p) => p.fromUid === uid && dayOf(p.dateTime) === dayOf(ctx.now()))
    .reduce((sum, p) => sum + p.payMoney, 0);

  return {
    Query: {
      cashs: (root, args) => page(ctx.state.cashs[ctx.requireUser(args.token)] || [], args),
      // Only the packet's sender and receiver may look at it.
      redPacket: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const packet = packets()[args.md5];
        if (!packet || (packet.fromUid !== uid && packet.toUid !== uid)) return null;
        expire(packet);
        return Object.assign({ fromUser: players()[packet.fromUid] || null, toUser: players()[packet.toUid] || null },
          packet);
      },
    },
    Mutation: {
      SendRedPacket: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const player = players()[uid];
        const money = args.money;
        if (!/^[0-9a-f]{32}$/.test(args.md5 || '')) return fail('红包编号无效');
        if (packets()[args.md5]) return fail('红包已存在');
        if (args.toUid === uid) return fail('不能给自己发红包');
        if (!players()[args.toUid]) return fail('该玩家不存在');
        if (typeof args.message === 'string' && args.message.length > WISH_MAX_UNITS) {
          return fail(`红包祝福语不能超过${WISH_MAX_UNITS}个字符`);
        }
        if (!Number.isInteger(money) || money < MIN_AMOUNT) return fail('单个红包金额不少于10魂币');
        if (money > MAX_AMOUNT) return fail('单个红包金额不能超过2000魂币');
        if (money > player.soulGold) return fail('魂币不足');
        if (sentToday(uid) + money > DAILY_LIMIT) return fail('超过当日红包限额');
        packets()[args.md5] = { id: 'rp-' + args.md5.slice(0, 8), fromUid: uid, toUid: args.toUid,
          dateTime: ctx.now(), message: args.message, md5: args.md5, payMoney: money, collectMoney: 0, status: 0 };
        pay(uid, -money, { type: purse.LINE.SENT, desc: '发红包给' + players()[args.toUid].name,
          payTo: String(args.toUid), md5: args.md5 });
        ctx.record('redpacket-send', { uid, toUid: args.toUid, md5: args.md5, money, message: args.message });
        if (ctx.publishRedPacket) ctx.publishRedPacket('send', packets()[args.md5]);
        return ok('发送成功');
      },
      ReceiveRedPacket: (root, args) => {
        const uid = ctx.requireUser(args.token);
        const packet = packets()[args.md5];
        if (!packet) return fail('红包不存在');
        if (packet.toUid !== uid) return fail('这不是你的红包');
        // Expired now or before: refunded to its sender either way.
        if (expire(packet) || packet.status === 2 || packet.status === 4) return fail('红包已过期');
        if (packet.status !== 0) return fail('红包已领取');
        packet.status = 1;
        packet.collectMoney = packet.payMoney;
        pay(uid, packet.payMoney, { type: purse.LINE.TAKEN, desc: '领取' +
          ((players()[packet.fromUid] || {}).name || '') + '的红包', payTo: String(packet.fromUid), md5: args.md5 });
        ctx.record('redpacket-take', { uid, md5: args.md5, money: packet.payMoney });
        if (ctx.publishRedPacket) ctx.publishRedPacket('take', packet);
        return ok('领取成功');
      },
    },
  };
};
