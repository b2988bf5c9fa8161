'use strict';
// The amateur matches the demo tour walks through, in the demo city 临江
// (city01). Ids and names are fixed; screens and tests rely on them:
//
//   am1         全国高校电竞挑战赛 (national, seeded by league.js) becomes the
//               featured banner match; its city matches here:
//   am1-lj1     全国高校电竞挑战赛·临江理工赛区   state 1, school
//   am1-lj2     全国高校电竞挑战赛·临江师范赛区   state 4, school
//   xh-cup      星火校园杯     school match, enrolment open (state 1), news
//               kdid "xhcup2026", two guests, three rewards, rules, comments;
//               play dates 2026-12-26 (limit 4, full: xh-t1..xh-t4),
//               2026-12-27 (limit 8: xh-t5), 2027-01-03 (limit 8: none);
//               25 participants (five teams of five)
//   zb-city     城市争霸赛     city match in progress (state 2): rounds
//               ur-zb1 (第一轮, bye team-yunlan) and ur-zb2 (半决赛, bye
//               team003), bracket matches um-zb1..um-zb4 with live and video
//               pages; teams team001..team006 and team-yunlan
//   end-cup     临江冬日网吧赛 ended (state 3); rewards 冠军 team-yunlan,
//               亚军 xh-t1, 季军 team002 (a team without a logo)
//   nopos-cup   临江线上友谊赛 not started (state 0), no position
//
//   Teams xh-t1 逐光者, xh-t2 晚星, xh-t3 破晓, xh-t4 长风, xh-t5 青柠 of
//   five players each: players 70201..70225, the first of each five leads
//   (70201 leads xh-t1 and has matches and honours, as has the demo player
//   10006; honours in user4-amateur-tour.js).
//   Comments on xh-cup: xh-c1..xh-c7 (xh-c2 replies to xh-c1; xh-c6 by the
//   demo player); on zb-city: zb-c1.

const DAY = 86400;
const HOUR = 3600;
// 2026-12-01 00:00 UTC, the season the demo shows at the demo moment; seeded
// on another clock every time and play date moves with it (season-clock.js).
// The dates above are those of the demo moment.
const DEMO_SEASON = 1796083200;
const CITY = 'city01';
const DEMO_UID = 10006;

const PLAYER_NAMES = [
  '林逐光', '周晚晴', '沈破晓', '陆长风', '顾青柠',
  '许星野', '苏暮云', '叶听澜', '程远舟', '白知夏',
  '韩子衿', '秦北望', '林南溪', '周若川', '沈一诺',
  '陆清欢', '顾时雨', '许安然', '苏念北', '叶初阳',
  '程思远', '白景明', '韩望舒', '秦知遥', '林沐风',
];
const XH_TEAMS = [
  ['xh-t1', '逐光者', 'un01'], ['xh-t2', '晚星', 'un01'], ['xh-t3', '破晓', 'un02'],
  ['xh-t4', '长风', 'un02'], ['xh-t5', '青柠', 'un01'],
];
const POSITIONS = ['上单', '打野', '中单', '射手', '辅助'];

module.exports = (state, ctx) => {
  const { shift, day } = ctx.seasons;
  const SEASON = DEMO_SEASON + shift;
  const add = (name, items) => { state[name] = (state[name] || []).concat(items); };
  const place = (id, address, longitude, latitude) => ({ id, address, longitude, latitude });

  // Players and their teams.
  const teams = XH_TEAMS.map(([id, name, universityId], t) => {
    const uids = [0, 1, 2, 3, 4].map((k) => 70201 + t * 5 + k);
    uids.forEach((uid, k) => {
      if (!state.players[uid]) {
        // No position or university of their own: the nearby and campus
        // player lists stay as the other seeds make them. They signed in
        // lately, an hour apart.
        state.seedPlayer(uid, PLAYER_NAMES[t * 5 + k], { adeptPosition: POSITIONS[k], section: 1 + ((t + k) % 7),
          latestLoginTime: SEASON - (t * 5 + k + 1) * HOUR });
      }
      state.players[uid].teamIds.push(id);
    });
    return {
      id, name, logo: ctx.picture(`team/${id}.png`),
      description: `${name}，临江的校园战队。`, slogen: '一起冲击星火校园杯', status: 1, section: 1 + t,
      winRate: 0.5 + t / 20, avgKill: 9 + t, avgMoney: 11500 + t * 300, KDA: 2.8 + t / 5, attendCount: 2 + t,
      uid: null, leaderUid: uids[0], universityId, glory: [],
    };
  });
  add('teams', teams);

  // Matches.
  const am1 = state.amateurGames.find((g) => g.id === 'am1');
  if (am1) Object.assign(am1, { isTop: true, banner: ctx.picture('amateur/am1-banner.png'), advertisingImage: ctx.picture('amateur/am1.png') });
  const common = (id, title) => ({
    id, title, advertisingImage: ctx.picture(`amateur/${id}.png`), isTop: false, banner: '',
    description: `${title}，欢迎各路高手组队报名。`, newsId: '',
    ruleURL: `https://esports.example/amateur/${id}/rules.html`, hoster: '临江电竞协会', telephone: '0731-8800-2026',
    guest: [], reward: [], attendPeopleNumber: 0, teamsNumber: 0, playTimeArray: [], totalComment: 0,
    rootGame: '', fatherGame: '', moneyAward: '', againstPlanURL: '', gameType: 0,
    signUpStartTime: SEASON - 5 * DAY, signUpEndTime: SEASON + 24 * DAY,
    startTime: SEASON + 25 * DAY + 2 * HOUR, endTime: SEASON + 33 * DAY, state: 0, type: 3, cityId: CITY,
    placeBelong: null,
  });
  const games = [];
  games.push(Object.assign(common('am1-lj1', '全国高校电竞挑战赛·临江理工赛区'), {
    type: 2, state: 1, rootGame: 'am1', fatherGame: 'am1', moneyAward: '赛区奖金 8000 元', gameType: 1,
    placeBelong: place('pl-lj1', '临江市学府路 1 号 临江理工大学体育馆', 112.9412, 28.2281),
    playTimeArray: [{ playTime: day('2026-12-19'), todayTeamsNumber: 8 }],
  }));
  games.push(Object.assign(common('am1-lj2', '全国高校电竞挑战赛·临江师范赛区'), {
    type: 2, state: 4, rootGame: 'am1', fatherGame: 'am1', moneyAward: '赛区奖金 8000 元', gameType: 1,
    placeBelong: place('pl-lj2', '临江市师大路 9 号 临江师范学院礼堂', 112.9588, 28.1903),
  }));
  games.push(Object.assign(common('xh-cup', '星火校园杯'), {
    type: 2, state: 1, newsId: 'xhcup2026', moneyAward: '总奖金 8000 元',
    description: '星火校园杯是临江高校间的五人团队赛，每所高校可派多支战队参赛。'
      + '比赛分三个比赛日进行，每个比赛日的名额有限，报满即止。'
      + '冠军战队将代表临江参加全国高校电竞挑战赛。',
    hoster: '临江理工大学电竞社', telephone: '0731-8800-1717',
    placeBelong: place('pl-xh', '临江市学府路 1 号 临江理工大学体育馆', 112.9405, 28.2269),
    teamsNumber: 5, attendPeopleNumber: 25, totalComment: 7,
    playTimeArray: [
      { playTime: day('2026-12-26'), todayTeamsNumber: 4 },
      { playTime: day('2026-12-27'), todayTeamsNumber: 8 },
      { playTime: day('2027-01-03'), todayTeamsNumber: 8 },
    ],
    guest: [
      { guestName: '星河', style: '激情四射', avatar: ctx.picture('guest/xh1.png') },
      { guestName: '听潮', style: '冷静分析', avatar: ctx.picture('guest/xh2.png') },
    ],
    reward: [
      { rank: '冠军', good: '5000 元与冠军奖杯' }, { rank: '亚军', good: '2000 元' }, { rank: '季军', good: '1000 元' },
    ],
  }));
  games.push(Object.assign(common('zb-city', '城市争霸赛'), {
    state: 2, moneyAward: '冠军 6000 元', signUpStartTime: SEASON - 30 * DAY, signUpEndTime: SEASON + 5 * DAY,
    startTime: SEASON + 12 * DAY + 2 * HOUR, endTime: SEASON + 20 * DAY, teamsNumber: 7, attendPeopleNumber: 24,
    placeBelong: place('pl-zb', '临江市湘江路 66 号 星际网咖', 112.9512, 28.2347), totalComment: 1,
    againstPlanURL: ctx.picture('amateur/zb-city-plan.png'),
    reward: [{ rank: '冠军', good: '6000 元' }, { rank: '亚军', good: '3000 元' }],
  }));
  games.push(Object.assign(common('end-cup', '临江冬日网吧赛'), {
    state: 3, moneyAward: '冠军 3000 元', signUpStartTime: SEASON - 40 * DAY, signUpEndTime: SEASON - 25 * DAY,
    startTime: SEASON - 20 * DAY + 2 * HOUR, endTime: SEASON - 18 * DAY, teamsNumber: 3, attendPeopleNumber: 14,
    placeBelong: place('pl-end', '临江市五一大道 120 号 临江电竞馆', 112.9105, 28.2102),
    reward: [
      { rank: '冠军', good: '3000 元与奖杯', teamId: 'team-yunlan' }, { rank: '亚军', good: '1500 元', teamId: 'xh-t1' },
      { rank: '季军', good: '500 元', teamId: 'team002' },
    ],
  }));
  games.push(Object.assign(common('nopos-cup', '临江线上友谊赛'), {
    state: 0, moneyAward: '冠军 皮肤礼包', description: '线上进行的友谊赛，不设比赛地点。',
    signUpStartTime: SEASON + 20 * DAY, signUpEndTime: SEASON + 40 * DAY,
    startTime: SEASON + 42 * DAY + 2 * HOUR, endTime: SEASON + 43 * DAY,
  }));
  state.amateurGames.push(...games);

  // Enrolments: the five school teams in 星火校园杯, the city teams and the
  // demo team in 城市争霸赛, three teams in the ended match.
  const enrolment = (gameId, teamId, uid, date, attendTime) => ({ gameId, teamId, uid, date, approve: 1, attendTime });
  add('amateurEnrolments', [
    ...['xh-t1', 'xh-t2', 'xh-t3', 'xh-t4'].map((id, k) => enrolment('xh-cup', id, 70201 + k * 5, day('2026-12-26'),
      SEASON - 4 * DAY + k * HOUR)),
    enrolment('xh-cup', 'xh-t5', 70221, day('2026-12-27'), SEASON - 3 * DAY),
    ...[1, 2, 3, 4, 5, 6].map((k) => enrolment('zb-city', `team00${k}`, 70001 + (k - 1) * 3, '',
      SEASON - 20 * DAY + k * HOUR)),
    enrolment('zb-city', 'team-yunlan', DEMO_UID, '', SEASON - 19 * DAY),
    enrolment('end-cup', 'team-yunlan', DEMO_UID, '', SEASON - 30 * DAY),
    enrolment('end-cup', 'xh-t1', 70201, '', SEASON - 30 * DAY + HOUR),
    enrolment('end-cup', 'team002', 70004, '', SEASON - 30 * DAY + 2 * HOUR),
  ]);

  // 城市争霸赛: round one played (a bye for the demo team), the semi-final
  // with one match live and one to come.
  const start = SEASON + 12 * DAY;
  const match = (id, left, right, leftScore, rightScore, status, at) => {
    const done = status === 2;
    const m = {
      id, leftTeamId: left, rightTeamId: right, leftTeamScore: leftScore, rightTeamScore: rightScore,
      winnerTeamId: done ? (leftScore > rightScore ? left : right) : null, state: status, BORound: 3,
      startTime: String(at), endTime: String(at + 2 * HOUR),
      videoURL: done ? `https://esports.example/amateur/zb-city/video/${id}.html` : '',
      liveURL: status === 1 ? `https://esports.example/amateur/zb-city/live/${id}.html` : '',
      group: 0, groupRound: 0, description: '', winnerPromot: true, syncKelData: false, amateurGameId: 'zb-city',
    };
    state.amateurMatches.push(m);
    return id;
  };
  state.amateurRounds.push({
    id: 'ur-zb1', gameId: 'zb-city', name: '第一轮', type: 1, startTime: String(start), endTime: String(start + DAY),
    matchIds: [
      match('um-zb1', 'team001', 'team002', 2, 1, 2, start + 2 * HOUR),
      match('um-zb2', 'team004', 'team003', 0, 2, 2, start + 5 * HOUR),
      match('um-zb3', 'team005', 'team006', 2, 0, 2, start + 8 * HOUR),
    ],
    luckyTeamIds: ['team-yunlan'],
  });
  state.amateurRounds.push({
    id: 'ur-zb2', gameId: 'zb-city', name: '半决赛', type: 2, startTime: String(start + 3 * DAY),
    endTime: String(start + 3 * DAY), matchIds: [
      match('um-zb4', 'team001', 'team-yunlan', 1, 1, 1, start + 3 * DAY + 2 * HOUR),
      match('um-zb5', 'team005', 'team003', 0, 0, 0, start + 3 * DAY + 6 * HOUR),
    ],
    luckyTeamIds: [],
  });

  // Comments: on 星火校园杯 more than the detail page's five (a reply, one by
  // the demo player), one on 城市争霸赛.
  const say = (id, uid, gameId, content, likes, at, replyTo) => {
    state.comments.push({ id, seq: state.comments.length + 1, uid, topic: { unprofessionalGameId: gameId }, content,
      likes, createTime: SEASON + at, replyToId: replyTo || null, likedBy: [], type: 0 });
  };
  say('xh-c1', 70201, 'xh-cup', '逐光者报名了，二十六号见！', 18, 2 * DAY);
  say('xh-c2', 70206, 'xh-cup', '晚星也在二十六号，赛场上见分晓', 9, 2 * DAY + HOUR, 'xh-c1');
  say('xh-c3', 70211, 'xh-cup', '有没有缺辅助的战队，带我一个', 4, 3 * DAY);
  say('xh-c4', 70216, 'xh-cup', '去年的冠军奖杯真好看', 12, 4 * DAY);
  say('xh-c5', 70221, 'xh-cup', '青柠第一次参赛，请多指教', 6, 5 * DAY);
  say('xh-c6', DEMO_UID, 'xh-cup', '云岚战队准备报名，期待和大家交手', 3, 6 * DAY);
  say('xh-c7', 70202, 'xh-cup', '比赛日能在现场看吗？', 1, 7 * DAY);
  say('zb-c1', 70001, 'zb-city', '半决赛直播在哪里看？', 5, 15 * DAY);
  state.commentSeq = state.comments.length;
};
