'use strict';
// Seeded cities, universities with their esports administrators, and the
// internet bars of each city (places with isInternetBar, served by the one
// `places` field; all of them are bars, so that the place names near a
// position stay those of the account content). Every name is invented.

module.exports = (state, ctx) => {
  const add = (name, items) => { state[name] = (state[name] || []).concat(items); };
  add('cities', [
    { id: 'city01', name: '临江', isHot: 1, quanPin: 'linjiang', jianPin: 'lj' },
    { id: 'city02', name: '云梦', isHot: 1, quanPin: 'yunmeng', jianPin: 'ym' },
    { id: 'city03', name: '北原', isHot: 0, quanPin: 'beiyuan', jianPin: 'by' },
    { id: 'city04', name: '南屿', isHot: 0, quanPin: 'nanyu', jianPin: 'ny' },
    { id: 'city05', name: '西陵', isHot: null, quanPin: 'xiling', jianPin: 'xl' },
  ]);
  add('universities', [
    { id: 'un01', name: '临江理工大学', quanPin: 'linjiangligongdaxue', jianPin: 'ljlgdx', cityId: 'city01', administratorUids: [70001, 70002] },
    { id: 'un02', name: '临江师范学院', quanPin: 'linjiangshifanxueyuan', jianPin: 'ljsfxy', cityId: 'city01', administratorUids: [70004] },
    { id: 'un03', name: '云梦大学', quanPin: 'yunmengdaxue', jianPin: 'ymdx', cityId: 'city02', administratorUids: [] },
    { id: 'un04', name: '北原科技学院', quanPin: 'beiyuankejixueyuan', jianPin: 'bykjxy', cityId: null, administratorUids: [70010] },
  ]);

  const base = 1765000000;
  const bar = (i, cityId, name, level, isInternetBar, minFee, maxFee, latitude, longitude) => ({
    id: `bar${String(i).padStart(3, '0')}`,
    name,
    cityId,
    address: `${name}路${10 + i}号`,
    phone: `0731-8800${String(1000 + i)}`,
    location: [latitude, longitude],
    isInternetBar,
    level,
    logo: {
      hash: `b${i}c0ffee`, width: 200, height: 200, public_id: `netbar/${i}`, originalname: `bar-${i}.png`,
      extension: 'png', mimetype: 'image/png', size: 20480,
      url: ctx.picture(`netbar-${i}.png`), thumb_url: ctx.picture(`netbar-${i}-thumb.png`),
    },
    minFee,
    maxFee,
    service: '包间 · 饮料 · 赛事直播',
    longitude,
    latitude,
    unprofessionalGame: i === 1
      ? [{
        id: 'amateur01', title: '临江网吧挑战赛', state: 1, startTime: base + 86400, endTime: base + 8 * 86400,
        advertisingImage: ctx.picture('amateur01.png'),
        placeBelong: { id: 'bar001', address: `${name}路11号`, longitude, latitude },
      }]
      : [],
  });
  const bars = [
    bar(1, 'city01', '星际网咖', 2, true, 5, 12, 28.23, 112.94),
    bar(2, 'city01', '极速网吧', 0, true, null, 8, 28.19, 112.98),
    bar(3, 'city01', '临江电竞馆', 1, true, 10, 20, 28.21, 112.91),
    bar(4, 'city01', '夜猫子网吧', null, true, 4, 6, 28.30, 113.02),
    bar(5, 'city01', '青川网咖', 3, true, 6, 10, 28.25, 112.96),
    bar(6, 'city01', '风云网吧', -1, true, 5, 9, 28.10, 112.80),
    bar(7, 'city02', '云梦网咖', 2, true, 8, 15, 30.58, 114.30),
    bar(8, 'city03', '北原网吧', 1, true, 3, 7, 39.90, 116.40),
  ];
  for (let i = 9; i <= 16; i++) {
    bars.push(bar(i, 'city01', `临江第${i}网吧`, i % 3, true, 4 + (i % 4), 9 + (i % 4), 28.0 + i / 100, 112.7 + i / 100));
  }
  add('places', bars);
};
