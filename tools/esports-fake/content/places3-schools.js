'use strict';
// The demo player's university (临江理工大学, un01, with its two
// administrators from places.js): fifteen players at several distances from
// the centre of 临江, and teams formed and recruiting in two areas, the demo
// player's own team among them. Every name is invented.

const schoolId = 'un01';
const familyNames = ['江', '温', '唐', '宋', '岳'];
const givenNames = ['晚舟', '照夜', '听潮', '望舒', '青禾', '怀瑾', '长庚', '朝歌', '云起', '疏影', '拾光', '砚秋',
  '归雁', '素心', 'Bobo'];
// Kilometres north of the centre: one of them lives beyond 100 km.
const kilometres = [0.4, 0.9, 1.5, 2.2, 3.1, 4.6, 5.2, 6.8, 7.5, 9.3, 12.4, 18.9, 25.0, 47.3, 130.0];
const centre = [28.2282, 112.9388];

function schoolUid(i) { return 73001 + i; }

module.exports = (state, ctx) => {
  const add = (name, items) => { state[name] = (state[name] || []).concat(items); };
  const base = 1765000000;
  givenNames.forEach((given, i) => {
    const latitude = centre[0] + kilometres[i] / 111.2;
    state.seedPlayer(schoolUid(i), familyNames[i % familyNames.length] + given, {
      sex: i % 4 === 0 ? 0 : 1,
      section: [1, 3][i % 2],
      signature: '校队训练中',
      latitude: String(latitude),
      longitude: String(centre[1]),
      location: [latitude, centre[1]],
      latestLoginTime: base + i * 1800,
      cityId: 'city01',
      universityId: schoolId,
    });
  });

  // Formed (0) and recruiting (1) teams in areas 1 and 3, three players each.
  const teams = [
    ['青衿', 1, 1], ['白衣卿相', 1, 3], ['风华', 0, 1], ['书山', 0, 3], ['逐鹿', 1, 1], ['长夜', 1, 3],
    ['临江一中校友', 0, 1], ['墨客', 1, 1], ['拾遗', 0, 3], ['星垂', 1, 3], ['破晓', 1, 1], ['听风', 0, 1],
  ];
  add('teams', teams.map(([name, status, section], i) => {
    const id = `school-team${String(i + 1).padStart(2, '0')}`;
    const leader = schoolUid(i % givenNames.length);
    state.players[leader].teamIds.push(id);
    return {
      id, name, logo: ctx.picture(`team-${(i % 16) + 1}.png`),
      description: `${name}，临江理工大学电竞协会战队。`, slogen: status === 1 ? '招募队友，周末训练' : '',
      status, section, winRate: 0.45 + (i % 4) / 10, avgKill: 6 + i, avgMoney: 11200 + i * 120, KDA: 2.8,
      attendCount: 2 + i, uid: null, leaderUid: leader, universityId: schoolId, glory: [],
    };
  }));

  // The demo player studies here and his own team (seeded later, by
  // teams.js) is one of the school's recruiting teams.
  add('afterSeeds', [(seeded) => {
    const demo = seeded.players[seeded.demoUid];
    if (demo) demo.universityId = schoolId;
    const own = (seeded.teams || []).find((team) => team.id === seeded.demoTeamId);
    if (own) own.universityId = schoolId;
  }]);
};
