'use strict';
// Game accounts, honours, statements, red packets, follows and block lists.

module.exports = (state, ctx) => {
  state.gameAccounts = [
    { id: 'ga-1', gameName: '青锋不语', roleId: 5100231, uid: 91001, section: 1, score: 2810, gameMode: '排位' },
    { id: 'ga-2', gameName: '暮雪听风', roleId: 5100877, uid: 91002, section: 3, score: 3120, gameMode: '排位' },
  ];
  state.glories = [
    { id: 'gl-1', title: '云岚城网咖杯', rank: '冠军', good: '最佳中单', uid: 91001, dateTime: 1764547200,
      unprofessionalGame: { id: 'ug-1', title: '云岚城网咖杯' } },
  ];
  state.cashs = {};
  state.redPackets = {};
  state.follows = {};
  state.blocks = {};
};
