'use strict';
// Players, cities, menu tiles, configuration and place names. Lists other
// families share are added to, never replaced.

module.exports = (state, ctx) => {
  const add = (name, items) => { state[name] = (state[name] || []).concat(items); };
  add('cities', [
    { id: 'c-lanzhou', name: '云岚城', quanPin: 'yunlancheng', jianPin: 'ylc', isHot: 1 },
    { id: 'c-qinghe', name: '青禾镇', quanPin: 'qinghezhen', jianPin: 'qhz', isHot: 0 },
  ]);
  state.players = state.players || {};
  const seedPlayer = (uid, name, extra) => {
    state.players[uid] = Object.assign({
      id: 'p-' + uid, uid, openid: 'open-' + uid, name, avatar: ctx.picture('avatars/' + uid + '.png'), token: null,
      earning: 0, account: 200, soulGold: 1000, rateOfReturn: 0, sex: 1, section: 1, isAdmin: '0',
      email: uid + '@wuyin.example', telephone: '1380000' + String(uid).slice(-4).padStart(4, '0'),
      zk: String(700000 + uid), birthday: 946684800, realName: '林' + name, IDNumber: '110000200001010000',
      AIDCard: ctx.picture('cards/a-' + uid + '.png'), BIDCard: ctx.picture('cards/b-' + uid + '.png'),
      stuCard: '', homePage: '', signature: '风起云岚', longitude: '103.8', latitude: '36.1',
      latestLoginTime: 0, adeptHero: '风行者', adeptPosition: '中路', location: [103.8, 36.1],
      cityId: 'c-lanzhou', universityId: null, teamIds: [],
    }, extra || {});
  };
  seedPlayer(91001, '青锋');
  seedPlayer(91002, '暮雪', { sex: 0, soulGold: 2400, account: 50, cityId: 'c-qinghe' });
  state.seedPlayer = seedPlayer;

  state.configures = [
    { key: 'money_store_is_open', value: '1', description: '魂币商城开关' },
    { key: 'guess_notice', value: '竞猜开放中', description: '竞猜公告' },
  ];
  state.menuTiles = [
    { name: '赛事竞猜', url: 'orvyn://guess', image: 'menu/guess.png' },
    { name: '高校联赛', url: 'orvyn://league', image: 'menu/league.png' },
    { name: '网咖赛', url: 'orvyn://netbar', image: 'menu/netbar.png' },
  ];
  add('places', [
    { id: 'pl-1', name: '云岚城星河广场', longitude: 103.8341, latitude: 36.0612, isInternetBar: false },
    { id: 'pl-2', name: '云岚城青石街', longitude: 103.8402, latitude: 36.0571, isInternetBar: false },
    { id: 'pl-3', name: '青禾镇渡口', longitude: 103.7923, latitude: 36.0889, isInternetBar: false },
  ]);
  state.liveUrls = { 'https://live.wuyin.example/room/8': 'https://live.wuyin.example/hls/8.m3u8' };
  state.activities = {};
};
