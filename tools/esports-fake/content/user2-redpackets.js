'use strict';
// Red packets sent to the demo player in chat, one per state the app knows
// (0 waiting, 1 taken, 2 and 4 expired and returned), and one sent to
// another player, which the demo player cannot take. And a packet of 暮雪
// waiting in the demo player's conversation with her: announced on the chat
// broker once the demo's sessions exist.

module.exports = (state, ctx) => {
  state.redPackets = state.redPackets || {};
  const seedPacket = (md5, toUid, status, message, fromUid = 91002, payMoney = 66) => {
    state.redPackets[md5] = {
      id: 'rp-' + md5.slice(0, 8), fromUid, toUid, dateTime: ctx.now() - 3600, message, md5,
      payMoney, collectMoney: status === 1 ? payMoney : 0, status,
    };
  };
  seedPacket('a0000000000000000000000000000000', 10006, 0, '恭喜发财');
  seedPacket('a1000000000000000000000000000000', 10006, 1, '早已领取');
  seedPacket('a2000000000000000000000000000000', 10006, 2, '过期了');
  seedPacket('a4000000000000000000000000000000', 10006, 4, '已退回');
  seedPacket('b0000000000000000000000000000000', 91001, 0, '给青锋的');
  // A rich sender for the day's limit.
  if (!state.players[91003]) state.seedPlayer(91003, '长风', { soulGold: 30000, cityId: null });
  state.demoChatPacket = '5e7c2a90d41b4f86a3c19e0b27d6f418';
  seedPacket(state.demoChatPacket, 10006, 0, '开黑快乐，红包拿去买皮肤！', 91002, 88);
};
