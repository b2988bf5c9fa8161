'use strict';
// Twelve internet bars around the centre of 临江 (city01), nearer the demo
// position than the older bars of the city, so that its first page of ten
// is theirs: fees from 4 to 20 yuan an hour (one without a highest fee),
// levels 0 to 2 with their services, and two hosting amateur matches of the
// esports content (am4 open for enrolment, am2 a college stage). Logos and
// the matches' posters are drawn by the demo image host under
// /esports/netbar/ and /esports/amateur/ (the picture base ends in /esports/).

module.exports = (state, ctx) => {
  const base = 1765000000;
  // The demo position 28.2, 112.94 (WGS-84) as the app sends it (GCJ-02).
  const centre = { latitude: 28.196495, longitude: 112.945450 };
  const game = (id, title, stateCode, barId, address, position) => ({
    id, title, state: stateCode, startTime: base + 3 * 86400, endTime: base + 10 * 86400,
    advertisingImage: ctx.picture(`amateur/${id}.png`),
    placeBelong: { id: barId, address, longitude: position.longitude, latitude: position.latitude },
  });
  const seeds = [
    // name, level, minFee, maxFee, metres north, metres east, services, match
    ['星河电竞馆', 2, 12, 20, 300, 200, '包间 · 电竞椅 · 赛事直播 · 饮品', 'am4'],
    ['蓝鲸网咖', 1, 8, 12, -400, 350, '无烟区 · 饮品 · 简餐', null],
    ['极光网吧', 0, 4, 6, 600, -500, '', null],
    ['风暴电竞', 2, 10, 18, -800, -700, '包间 · 直播间 · 赛事培训', 'am2'],
    ['松风网咖', 1, 6, 10, 1100, 900, '饮品 · 简餐 · 打印', null],
    ['云端网吧', 0, 5, 0, -1300, 1200, '饮品', null],
    ['赤霄电竞馆', 2, 15, 20, 1600, -1400, '包间 · 电竞椅 · 赛事直播', null],
    ['竹影网咖', 1, 7, 11, -1900, -1800, '无烟区 · 饮品', null],
    ['晨星网吧', 0, 4, 7, 2300, 2100, '', null],
    ['雷霆网咖', 1, 8, 13, -2700, 2500, '饮品 · 简餐', null],
    ['落霞电竞', 2, 12, 19, 3100, -2900, '包间 · 直播间', null],
    ['青石网吧', 0, 5, 8, -3600, -3300, '饮品', null],
  ];
  const metresPerDegree = 111320;
  const bars = seeds.map(([name, level, minFee, maxFee, north, east, service, matchId], index) => {
    const i = index + 1;
    const id = `nb2-${String(i).padStart(2, '0')}`;
    const latitude = Number((centre.latitude + north / metresPerDegree).toFixed(6));
    const longitude = Number((centre.longitude
      + east / (metresPerDegree * Math.cos(centre.latitude * Math.PI / 180))).toFixed(6));
    const address = `临江市岳麓区${name.slice(0, 2)}路${20 + i * 3}号`;
    const position = { latitude, longitude };
    return {
      id, name, cityId: 'city01', address, phone: `0731-8866${String(2000 + i)}`,
      location: [latitude, longitude], isInternetBar: true, level,
      logo: {
        hash: `nb2${i}`, width: 216, height: 137, public_id: `netbar/${id}`, originalname: `${id}.png`,
        extension: 'png', mimetype: 'image/png', size: 30720,
        url: ctx.picture(`netbar/${id}.png`), thumb_url: ctx.picture(`netbar/${id}-thumb.png`),
      },
      minFee, maxFee, service, latitude, longitude,
      unprofessionalGame: matchId
        ? [game(matchId, matchId === 'am4' ? '云岚网咖城市赛' : '全国高校电竞挑战赛·云岚城赛区', 1,
          id, address, position)]
        : [],
    };
  });
  state.places = (state.places || []).concat(bars);
};
