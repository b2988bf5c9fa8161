'use strict';
// Red packets sent to the demo player in chat, one per state the app knows
// (0 waiting, 1 taken, 2 and 4 expired and returned), and one sent to
// another player, which the demo player cannot take.

module.exports = (state, ctx) => {
  state.redPackets = state.redPackets || {};
  const seedPacket = (md5, toUid, status, message) => {
    state.redPackets[md5] = {
      id: 'rp-' + md5.slice(0, 8), fromUid: 91002, toUid, dateTime: ctx.now() - 3600, message, md5,
      payMoney: 66, collectMoney: status === 1 ? 66 : 0, status,
    };
  };
  seedPacket('a0000000000000000000000000000000', 10006, 0, '恭喜发财');
  seedPacket('a1000000000000000000000000000000', 10006, 1, '早已领取');
  seedPacket('a2000000000000000000000000000000', 10006, 2, '过期了');
  seedPacket('a4000000000000000000000000000000', 10006, 4, '已退回');
  seedPacket('b0000000000000000000000000000000', 91001, 0, '给青锋的');
};
