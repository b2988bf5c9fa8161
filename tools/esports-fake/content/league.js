// Seed of the professional leagues (stages, groups, matches, post-match
// statistics per game) and of the amateur matches (by city, state and type,
// with rounds, byes and play dates). Everything is invented; the numbers come
// from a fixed generator, so every start gives the same content.

const DAY = 86400;
// 2026-12-01 00:00 UTC, the amateur season the demo shows (at the demo
// moment; seeded on another clock every time moves with it, season-clock.js).
const DEMO_SEASON = 1796083200;
// The professional leagues' season starts 11 days earlier (20 November at
// the demo moment) and reaches its semi-finals on 16 December, so that the
// demo sees ended knock-out matches with their statistics.
const LEAGUE_DAYS_BEFORE = 11;

function generator(seed) {
  let s = seed >>> 0;
  return (lo, hi) => {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    return lo + ((s >>> 8) % (hi - lo + 1));
  };
}

const TEAM_NAMES = [
  '霜刃战队', '赤焰龙骑', '星陨之刃', '青岚电竞', '夜枭俱乐部', '雷鸣之翼', '苍穹游侠', '曜石军团',
  '白鹭战队', '玄武重甲', '流光幻影', '北辰星',
];

const PLAYERS = ['寒川', '落羽', '墨言', '青禾', '白夜', '苏木', '北笙', '南枝', '陆离', '安歌', '听风', '望舒'];

const HEROES = [
  [101, '霜语祭司'], [102, '赤焰狂战'], [103, '影刃刺客'], [104, '星辉游侠'], [105, '磐石守卫'],
  [106, '雷霆法师'], [107, '月影猎手'], [108, '灵木德鲁伊'], [109, '烈阳骑士'], [110, '幽冥术士'],
  [111, '疾风剑客'], [112, '冰川巨人'], [113, '翠羽射手'], [114, '铁壁工匠'], [115, '暗潮海妖'],
];

function seedLeagues(state, ctx, LEAGUE_SEASON) {
  const teams = TEAM_NAMES.map((name, i) => ({
    id: `pt${i + 1}`,
    name,
    logo: ctx.picture(`team/pt${i + 1}.png`),
    uid: 0,
    avgKill: 12 + (i * 7) % 9 + 0.5,
    winRate: Math.round((0.35 + ((i * 13) % 50) / 100) * 100) / 100,
    status: 0,
  }));
  const leagues = [
    {
      id: 'g1', name: '星穹职业联赛·冬季赛', description: '七大服务器顶尖战队的年度巅峰对决。',
      logo: ctx.picture('league/g1-logo.png'), banner: ctx.picture('league/g1-banner.png'),
      regularStartTime: String(LEAGUE_SEASON), regularEndTime: String(LEAGUE_SEASON + 20 * DAY),
      playoffsStartTime: String(LEAGUE_SEASON + 21 * DAY), playoffsEndTime: String(LEAGUE_SEASON + 30 * DAY),
      startTime: String(LEAGUE_SEASON), endTime: String(LEAGUE_SEASON + 30 * DAY),
      state: 1, newsChannel: 11, videoChannel: 12, ruleURL: 'https://esports.example/rules/g1.html',
      RPLGameID: 3, professionalLeague: 1, type: 1, AgainstPlanURL: ctx.picture('league/g1-plan.png'),
      totalComment: 128, teamIds: teams.slice(0, 8).map((t) => t.id),
    },
    {
      id: 'g2', name: '王座杯·秋季邀请赛', description: '双败淘汰，强者不止一次机会。',
      logo: ctx.picture('league/g2-logo.png'), banner: ctx.picture('league/g2-banner.png'),
      regularStartTime: String(LEAGUE_SEASON - 60 * DAY), regularEndTime: String(LEAGUE_SEASON - 45 * DAY),
      playoffsStartTime: String(LEAGUE_SEASON - 44 * DAY), playoffsEndTime: String(LEAGUE_SEASON - 40 * DAY),
      startTime: String(LEAGUE_SEASON - 60 * DAY), endTime: String(LEAGUE_SEASON - 40 * DAY),
      state: 2, newsChannel: 21, videoChannel: 22, ruleURL: 'https://esports.example/rules/g2.html',
      RPLGameID: 2, professionalLeague: 1, type: 2, AgainstPlanURL: ctx.picture('league/g2-plan.png'),
      totalComment: 56, teamIds: ['pt5', 'pt6', 'pt7', 'pt8'],
    },
    {
      id: 'g3', name: '云栖高校联赛', description: '高校战队报名中，赛程公布前请先阅读规则。',
      logo: ctx.picture('league/g3-logo.png'), banner: ctx.picture('league/g3-banner.png'),
      regularStartTime: String(LEAGUE_SEASON + 40 * DAY), regularEndTime: String(LEAGUE_SEASON + 60 * DAY),
      playoffsStartTime: String(LEAGUE_SEASON + 61 * DAY), playoffsEndTime: String(LEAGUE_SEASON + 65 * DAY),
      startTime: String(LEAGUE_SEASON + 40 * DAY), endTime: String(LEAGUE_SEASON + 65 * DAY),
      state: 0, newsChannel: 0, videoChannel: 0, ruleURL: 'https://esports.example/rules/g3.html',
      RPLGameID: 4, professionalLeague: 0, type: 3, AgainstPlanURL: '', totalComment: 3,
      teamIds: ['pt9', 'pt10', 'pt11', 'pt12'],
    },
  ];

  const schedules = [];
  const groups = [];
  const matches = [];
  const offData = {};
  const rand = generator(20261201);
  let nextMatch = 1;

  const addMatch = (scheduleId, gameId, left, right, start, options = {}) => {
    const bo = options.BORound || 3;
    const played = options.state === 2;
    const leftScore = played ? options.leftTeamScore : 0;
    const rightScore = played ? options.rightTeamScore : 0;
    const match = {
      id: `lm${nextMatch++}`, scheduleId, gameId, leftTeamId: left, rightTeamId: right,
      winnerTeamId: played ? (leftScore > rightScore ? left : right) : null,
      group: options.group || 0, groupRound: options.groupRound || 0, BORound: bo,
      startTime: String(start), endTime: String(start + (options.hours || 3) * 3600),
      description: options.description || `BO${bo}`,
      leftTeamScore: leftScore, rightTeamScore: rightScore, winnerPromot: played && !!options.winnerPromot,
      state: options.state || 0,
      videoURL: played ? `https://esports.example/replay/${nextMatch - 1}` : '',
      liveURL: options.state === 1 ? `https://esports.example/live/${nextMatch - 1}` : '',
      toLatestBetUrl: `orvyn://esports/bet?match=lm${nextMatch - 1}`,
      syncKelData: played,
    };
    matches.push(match);
    if (played) {
      for (let round = 1; round <= leftScore + rightScore; round++) {
        offData[`${match.id}#${round}`] = gameData(match, round, rand);
      }
    }
    return match;
  };

  // League 1: a group stage of two groups, quarter-finals, semi-finals, final.
  const g1 = leagues[0];
  schedules.push({ id: 's1', name: '小组赛', gameId: 'g1', type: 0,
    startTime: String(LEAGUE_SEASON), endTime: String(LEAGUE_SEASON + 20 * DAY) });
  const groupTeams = [['pt1', 'pt2', 'pt3', 'pt4'], ['pt5', 'pt6', 'pt7', 'pt8']];
  groupTeams.forEach((ids, gi) => {
    groups.push({
      id: `gr${gi + 1}`, name: gi === 0 ? 'A组' : 'B组', scheduleId: 's1',
      startTime: String(LEAGUE_SEASON), endTime: String(LEAGUE_SEASON + 20 * DAY),
      standings: ids.map((teamId, i) => ({ teamId, score: 9 - i * 3, isPromoted: i < 2 })),
    });
    let day = gi;
    for (let a = 0; a < ids.length; a++) {
      for (let b = a + 1; b < ids.length; b++) {
        const leftWins = a < b;
        addMatch('s1', 'g1', ids[a], ids[b], LEAGUE_SEASON + day * DAY + 19 * 3600,
          { state: 2, leftTeamScore: leftWins ? 2 : 1, rightTeamScore: leftWins ? 1 : 2 });
        day += 2;
      }
    }
  });
  schedules.push({ id: 's2', name: '八强赛', gameId: 'g1', type: 1,
    startTime: String(LEAGUE_SEASON + 21 * DAY), endTime: String(LEAGUE_SEASON + 23 * DAY) });
  [['pt1', 'pt6'], ['pt5', 'pt2'], ['pt3', 'pt8'], ['pt7', 'pt4']].forEach(([l, r], i) =>
    addMatch('s2', 'g1', l, r, LEAGUE_SEASON + (21 + (i >> 1)) * DAY + (i % 2 ? 20 : 17) * 3600,
      { state: 2, leftTeamScore: 3, rightTeamScore: Math.min(i, 2), BORound: 5, winnerPromot: true }));
  // The semi-finals, five games each, take the evening: the live one lasts
  // past the demo's first hours.
  schedules.push({ id: 's3', name: '半决赛', gameId: 'g1', type: 1,
    startTime: String(LEAGUE_SEASON + 26 * DAY), endTime: String(LEAGUE_SEASON + 28 * DAY) });
  const semis = [
    addMatch('s3', 'g1', 'pt1', 'pt5', LEAGUE_SEASON + 26 * DAY + 19 * 3600,
      { state: 1, BORound: 5, hours: 5, description: '半决赛第一场' }),
    addMatch('s3', 'g1', 'pt3', 'pt7', LEAGUE_SEASON + 27 * DAY + 19 * 3600,
      { BORound: 5, hours: 5, description: '半决赛第二场' }),
  ];
  // The final closes the playoffs (before their end) between the winners of
  // the semi-finals, which are not known while those are to come or live
  // (match-clock.js names them once both have ended).
  schedules.push({ id: 's4', name: '总决赛', gameId: 'g1', type: 3,
    startTime: String(LEAGUE_SEASON + 29 * DAY), endTime: String(LEAGUE_SEASON + 30 * DAY) });
  addMatch('s4', 'g1', null, null, LEAGUE_SEASON + 29 * DAY + 11 * 3600, { BORound: 7, description: '冠军之战' })
    .teamsFrom = semis.map((m) => m.id);
  g1.nowScheduleId = 's3';

  // League 2: a double-elimination round of four teams, then the final.
  const base2 = LEAGUE_SEASON - 44 * DAY;
  schedules.push({ id: 's5', name: '双败淘汰赛', gameId: 'g2', type: 2,
    startTime: String(base2), endTime: String(base2 + 3 * DAY) });
  addMatch('s5', 'g2', 'pt5', 'pt6', base2 + 17 * 3600, { state: 2, leftTeamScore: 2, rightTeamScore: 0 });
  addMatch('s5', 'g2', 'pt7', 'pt8', base2 + 20 * 3600, { state: 2, leftTeamScore: 1, rightTeamScore: 2 });
  addMatch('s5', 'g2', 'pt6', 'pt7', base2 + DAY + 17 * 3600,
    { state: 2, leftTeamScore: 2, rightTeamScore: 1, group: 1, groupRound: 0 });
  addMatch('s5', 'g2', 'pt5', 'pt8', base2 + DAY + 20 * 3600,
    { state: 2, leftTeamScore: 2, rightTeamScore: 1, winnerPromot: true });
  addMatch('s5', 'g2', 'pt8', 'pt6', base2 + 2 * DAY + 19 * 3600,
    { state: 2, leftTeamScore: 0, rightTeamScore: 2, group: 1, groupRound: 1 });
  schedules.push({ id: 's6', name: '总决赛', gameId: 'g2', type: 3,
    startTime: String(base2 + 3 * DAY), endTime: String(base2 + 4 * DAY) });
  addMatch('s6', 'g2', 'pt5', 'pt6', base2 + 3 * DAY + 11 * 3600,
    { state: 2, leftTeamScore: 3, rightTeamScore: 2, BORound: 5, description: '冠军之战' });
  leagues[1].nowScheduleId = 's6';
  leagues[2].nowScheduleId = null;

  state.leagueTeams = teams;
  state.leagues = leagues;
  state.leagueSchedules = schedules;
  state.leagueGroups = groups;
  state.leagueMatches = matches;
  state.leagueGameData = offData;
}

// The two teams' statistics of one game; the winner of the series wins its
// first games.
function gameData(match, round, rand) {
  const leftWins = round <= match.leftTeamScore;
  const duration = rand(1500, 2700);
  return [match.leftTeamId, match.rightTeamId].map((teamId, side) => {
    const won = side === 0 ? leftWins : !leftWins;
    const players = [0, 1, 2, 3, 4].map((p) => {
      const hero = HEROES[rand(0, HEROES.length - 1)];
      const kill = rand(0, won ? 12 : 7);
      const death = rand(0, won ? 5 : 9);
      const assists = rand(2, 18);
      return {
        player: `${PLAYERS[(p + side * 5 + round) % PLAYERS.length]}`,
        hero: { code: hero[0], name: hero[1], icon: `https://esports.example/hero/${hero[0]}.png` },
        money: rand(8000, 22000), output: rand(12000, 48000), kill, death, assists,
        kda: Math.round(((kill + assists) / Math.max(death, 1)) * 10) / 10,
        gpm: rand(300, 750), lh: rand(40, 320), eyes: rand(3, 25), killGuLun: rand(0, 2),
      };
    });
    const sum = (key) => players.reduce((n, p) => n + p[key], 0);
    const best = (key) => players.reduce((n, p) => Math.max(n, p[key]), 0);
    return {
      teamId,
      banList: [0, 1, 2].map(() => {
        const hero = HEROES[rand(0, HEROES.length - 1)];
        return { code: hero[0], name: hero[1], icon: `https://esports.example/hero/${hero[0]}.png` };
      }),
      duration, killAmount: sum('kill'), isWin: won, killMost: best('kill'), kdaMost: Math.floor(best('kda')),
      fightRateMost: Math.round(rand(45, 95)) / 100, lhMost: best('lh'), gpmMost: best('gpm'),
      money: sum('money'), output: sum('output'), eyes: sum('eyes'), killGuLun: sum('killGuLun'),
      firstBloodTime: won ? rand(60, 400) : 0, firstKillTime: won ? rand(600, 1200) : 0,
      breakBarrackTime: won ? rand(1200, duration - 60) : 0, breakTowerTime: rand(300, 900),
      personalData: players,
    };
  });
}

// Amateur matches take place in the account content's cities and one more.
const MORE_CITIES = [{ id: 'c-xingzhou', name: '星洲', quanPin: 'xingzhou', jianPin: 'xz', isHot: 0 }];

const AMATEUR_TEAM_NAMES = ['云岚疾风', '青禾浪花', '雾山剑客', '霜桥残雪', '钟鸣山谷', '长河船夫', '潮汐之子', '湖畔萤火'];

function seedAmateur(state, ctx, SEASON, day) {
  const teams = AMATEUR_TEAM_NAMES.map((name, i) => ({
    id: `at${i + 1}`, name, logo: ctx.picture(`esports/team/at${i + 1}.png`), status: i % 2, uid: 0,
    avgKill: 8 + i, winRate: 0.4 + i / 40,
  }));
  const games = [];
  const rounds = [];
  const matches = [];
  const place = (id, address, longitude, latitude) => ({ id, address, longitude, latitude });
  const common = (id, title) => ({
    id, title, advertisingImage: ctx.picture(`esports/amateur/${id}.png`), isTop: false, banner: '',
    description: `${title}，欢迎各路高手组队报名。`, newsId: `news-${id}`,
    ruleURL: `https://esports.example/amateur/${id}/rules.html`, hoster: '星尘电竞协会', telephone: '0000-8800-1234',
    guest: [], reward: [], attendPeopleNumber: 0, teamsNumber: 0, playTimeArray: [], totalComment: 0,
    rootGame: '', fatherGame: '', moneyAward: '', againstPlanURL: '', gameType: 0,
    signUpStartTime: SEASON - 10 * DAY, signUpEndTime: SEASON + 10 * DAY,
    startTime: SEASON + 12 * DAY, endTime: SEASON + 14 * DAY, state: 0, type: 3, cityId: '', placeBelong: null,
  });

  // A national school match over two city matches.
  games.push(Object.assign(common('am1', '全国高校电竞挑战赛'), {
    type: 2, state: 1, moneyAward: '总奖金 50000 元', gameType: 1,
    guest: [{ guestName: '星河解说', style: '金牌解说', avatar: ctx.picture('esports/guest/1.png') }],
  }));
  games.push(Object.assign(common('am2', '全国高校电竞挑战赛·云岚城赛区'), {
    type: 2, state: 1, cityId: 'c-lanzhou', rootGame: 'am1', fatherGame: 'am1', moneyAward: '赛区奖金 8000 元',
    placeBelong: place('pl-hz1', '云岚城学府路 88 号', 103.8301, 36.0788), gameType: 1,
  }));
  games.push(Object.assign(common('am3', '全国高校电竞挑战赛·青禾镇赛区'), {
    type: 2, state: 4, cityId: 'c-qinghe', rootGame: 'am1', fatherGame: 'am1', moneyAward: '赛区奖金 8000 元',
    placeBelong: place('pl-sh1', '青禾镇书院街 200 号', 103.9065, 36.2012),
  }));
  // A featured city match open for enrolment, with two play dates.
  games.push(Object.assign(common('am4', '云岚网咖城市赛'), {
    isTop: true, banner: ctx.picture('esports/amateur/am4-banner.png'), state: 1, cityId: 'c-lanzhou',
    placeBelong: place('pl-hz2', '云岚城松风街 18 号 星尘网咖', 103.8452, 36.0591),
    moneyAward: '冠军 3000 元', teamsNumber: 2, attendPeopleNumber: 10, totalComment: 6,
    playTimeArray: [{ playTime: day('2026-12-13'), todayTeamsNumber: 2 }, { playTime: day('2026-12-20'), todayTeamsNumber: 0 }],
    guest: [{ guestName: '落霞', style: '特邀嘉宾', avatar: ctx.picture('esports/guest/2.png') }],
    reward: [{ rank: '冠军', good: '3000 元与奖杯' }, { rank: '亚军', good: '1500 元' }],
    againstPlanURL: ctx.picture('esports/amateur/am4-plan.png'),
  }));
  // An ended city match with its rounds, results and ranked teams.
  games.push(Object.assign(common('am5', '云岚秋季网吧赛'), {
    state: 3, cityId: 'c-lanzhou', signUpStartTime: SEASON - 60 * DAY, signUpEndTime: SEASON - 50 * DAY,
    startTime: SEASON - 48 * DAY, endTime: SEASON - 46 * DAY, teamsNumber: 6, attendPeopleNumber: 30,
    placeBelong: place('pl-hz3', '云岚城长街 300 号 竞界网吧', 103.8661, 36.0559), moneyAward: '冠军 2000 元',
    reward: [
      { rank: '冠军', good: '2000 元', teamId: 'at1' }, { rank: '亚军', good: '1000 元', teamId: 'at3' },
      { rank: '季军', good: '500 元', teamId: 'at2' },
    ],
  }));
  // A school match in progress in another city.
  games.push(Object.assign(common('am6', '星洲高校冬季赛'), {
    type: 2, state: 2, cityId: 'c-xingzhou', rootGame: '', fatherGame: '',
    placeBelong: place('pl-cd1', '星洲环湖路 24 号', 104.0723, 36.6312),
  }));
  // Enough weekly net-bar matches in one city that its list pages.
  for (let i = 1; i <= 22; i++) {
    games.push(Object.assign(common(`aw${i}`, `星尘网吧周赛 第${i}期`), {
      state: i <= 2 ? 1 : 3, cityId: 'c-lanzhou', startTime: SEASON - (22 - i) * 7 * DAY, endTime: SEASON - (22 - i) * 7 * DAY + DAY,
      signUpStartTime: SEASON - (23 - i) * 7 * DAY, signUpEndTime: SEASON - (22 - i) * 7 * DAY - DAY,
      placeBelong: place(`pl-w${i}`, `云岚城雁栖路 ${100 + i} 号`, 103.85 + i / 1000, 36.09 + i / 1000),
      playTimeArray: i <= 2 ? [{ playTime: day(`2026-12-${String(10 + i).padStart(2, '0')}`), todayTeamsNumber: 0 }] : [],
    }));
  }

  // Rounds of am5: the quarter-final with a bye, the semi-final, the final.
  const start5 = SEASON - 48 * DAY;
  let nextMatch = 1;
  const amatch = (left, right, leftScore, rightScore, at) => {
    const match = {
      id: `um${nextMatch++}`, leftTeamId: left, rightTeamId: right, leftTeamScore: leftScore,
      rightTeamScore: rightScore, winnerTeamId: leftScore > rightScore ? left : right, state: 2, BORound: 3,
      startTime: String(at), endTime: String(at + 2 * 3600), videoURL: '', liveURL: '', group: 0, groupRound: 0,
      description: '', winnerPromot: true, syncKelData: false, amateurGameId: 'am5',
    };
    matches.push(match);
    return match;
  };
  rounds.push({ id: 'ur1', gameId: 'am5', name: '第一轮', type: 1, startTime: String(start5), endTime: String(start5 + DAY),
    matchIds: [amatch('at1', 'at4', 2, 0, start5 + 10 * 3600).id, amatch('at3', 'at6', 2, 1, start5 + 14 * 3600).id],
    luckyTeamIds: ['at2', 'at5'] });
  rounds.push({ id: 'ur2', gameId: 'am5', name: '半决赛', type: 2, startTime: String(start5 + DAY), endTime: String(start5 + DAY),
    matchIds: [amatch('at1', 'at2', 2, 1, start5 + DAY + 10 * 3600).id, amatch('at3', 'at5', 2, 0, start5 + DAY + 14 * 3600).id],
    luckyTeamIds: [] });
  rounds.push({ id: 'ur3', gameId: 'am5', name: '决赛', type: 3, startTime: String(start5 + 2 * DAY), endTime: String(start5 + 2 * DAY),
    matchIds: [amatch('at1', 'at3', 2, 1, start5 + 2 * DAY + 15 * 3600).id], luckyTeamIds: [] });
  // am4 has drawn its first round: byes only, no match played yet.
  rounds.push({ id: 'ur4', gameId: 'am4', name: '第一轮', type: 1, startTime: String(SEASON + 12 * DAY),
    endTime: String(SEASON + 12 * DAY), matchIds: [], luckyTeamIds: ['at7', 'at8'] });

  state.cities = (state.cities || []).concat(MORE_CITIES.filter((c) => !(state.cities || []).some((o) => o.id === c.id)));
  state.amateurTeams = teams;
  state.amateurGames = games;
  state.amateurRounds = rounds;
  state.amateurMatches = matches;
  // The enrolled teams of am4 so far; enrolments add to it.
  state.amateurEnrolments = [
    { gameId: 'am4', teamId: 'at7', uid: 0, date: day('2026-12-13') },
    { gameId: 'am4', teamId: 'at8', uid: 0, date: day('2026-12-13') },
  ];
}

module.exports = (state, ctx) => {
  const { shift, day } = ctx.seasons;
  const season = DEMO_SEASON + shift;
  seedLeagues(state, ctx, season - LEAGUE_DAYS_BEFORE * DAY);
  seedAmateur(state, ctx, season, day);
};
