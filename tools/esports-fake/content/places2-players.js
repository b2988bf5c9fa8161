'use strict';
// Players the player search finds: twenty-three members of a
// fan crew (uids 76201-76223), all named "星槎·…", so that the name search
// fills a page of twenty and a second page of three. They live in 临江
// (city01) around the demo position. Every name is invented.

module.exports = (state) => {
  const givenNames = ['北辰', '南星', '听潮', '逐光', '破晓', '归舟', '望舒', '长庚', '启明', '流萤', '天枢', '摇光',
    '开阳', '玉衡', '天璇', '天玑', '织女', '牵牛', '参商', '星渊', '云汉', '银河', '烛龙'];
  givenNames.forEach((given, index) => {
    const uid = 76201 + index;
    if (state.players[uid]) return;
    state.seedPlayer(uid, `星槎·${given}`, {
      // Men (1) and women (2) in turn, so both filters of the nearby list find some.
      sex: index % 2 === 0 ? 1 : 2,
      cityId: 'city01',
      latitude: String(28.2 + index / 1000),
      longitude: String(112.94 + index / 1000),
      location: [112.94 + index / 1000, 28.2 + index / 1000],
      signature: '星槎远航，一起看星星',
      latestLoginTime: 1765000000 - index * 3600,
    });
  });
};
