// Seed of the professional leagues (stages and knock-out matches; the group
// stage is league2-schedule.js's, the statistics per game
// league3-matchdata.js's) and of the amateur matches (by city, state and
// type, with rounds, byes and play dates). Everything is invented and fixed,
// so every start gives the same content. The
// professional leagues' names, periods, stages and knock-out matches come
// from the league table the demo backend's league server reads too
// (league-table.json).

const TABLE = require('../league-table.json');

const DAY = 86400;
const HOUR = 3600;
// 2026-12-01 00:00 UTC, the amateur season the demo shows (at the demo
// moment; seeded on another clock every time moves with it, season-clock.js).
const DEMO_SEASON = 1796083200;
// The professional leagues' season starts 11 days earlier (20 November at
// the demo moment) and reaches its semi-finals on 16 December, so that the
// demo sees ended knock-out matches with their statistics.
const LEAGUE_DAYS_BEFORE = 11;
// Where the demo moment lies in the professional season (season-clock.js).
const { DEMO_MOMENT } = require('../season-clock');
const MOMENT_IN_SEASON = DEMO_MOMENT - (DEMO_SEASON - LEAGUE_DAYS_BEFORE * DAY);

// The first twelve teams of the table; league2-schedule.js adds the rest.
const TEAM_NAMES = TABLE.teams.slice(0, 12).map(([, name]) => name);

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
  // What the table does not hold: pictures, rules, types and teams.
  const extras = {
    g1: { type: 1, professionalLeague: 1, totalComment: 128, AgainstPlanURL: ctx.picture('league/g1-plan.png'),
      teamIds: teams.slice(0, 8).map((t) => t.id) },
    g2: { type: 2, professionalLeague: 1, totalComment: 56, AgainstPlanURL: ctx.picture('league/g2-plan.png'),
      teamIds: ['pt5', 'pt6', 'pt7', 'pt8'] },
    g3: { type: 3, professionalLeague: 0, totalComment: 3, AgainstPlanURL: '', teamIds: ['pt9', 'pt10', 'pt11', 'pt12'] },
  };
  const dayOf = (day) => String(LEAGUE_SEASON + day * DAY);
  // A league's state follows the clock (resolvers/league.js); `state` is
  // where it stood at the demo moment.
  const leagues = TABLE.leagues.map((g) => Object.assign({
    id: g.id, name: g.name, description: g.description,
    logo: ctx.picture(`league/${g.id}-logo.png`), banner: ctx.picture(`league/${g.id}-banner.png`),
    regularStartTime: dayOf(g.days[0]), regularEndTime: dayOf(g.days[1]),
    playoffsStartTime: dayOf(g.days[2]), playoffsEndTime: dayOf(g.days[3]),
    startTime: dayOf(g.days[0]), endTime: dayOf(g.days[3]),
    state: MOMENT_IN_SEASON < g.days[0] * DAY ? 0 : MOMENT_IN_SEASON < g.days[3] * DAY ? 1 : 2,
    newsChannel: g.newsChannel, videoChannel: g.videoChannel, ruleURL: `https://esports.example/rules/${g.id}.html`,
    RPLGameID: g.leagueServerId,
  }, extras[g.id]));

  const schedules = [];
  const groups = [];
  const matches = [];
  for (const stage of TABLE.stages) {
    schedules.push({ id: stage.id, name: stage.name, gameId: stage.league, type: stage.type,
      startTime: dayOf(stage.days[0]), endTime: dayOf(stage.days[1]) });
  }
  // The table's knock-out matches (league2-schedule.js seeds the group
  // stage's). Each match stands as at the demo moment: its result once it
  // has ended, its live score while it is live; a match not ended then ends
  // with the table's result (`outcome`, match-clock.js), and a final seeded
  // without its teams names the winners of the matches it follows.
  for (const seed of TABLE.matches) {
    if (seed.stage === 's1') continue;
    const start = LEAGUE_SEASON + seed.day * DAY + seed.hour * HOUR;
    const begun = MOMENT_IN_SEASON - (start - LEAGUE_SEASON);
    const seededState = begun < 0 ? 0 : begun < seed.hours * HOUR ? 1 : 2;
    const shown = seededState === 2 ? seed.result : seededState === 1 && seed.live ? seed.live : [0, 0];
    const number = seed.id.replace(/^lm/, '');
    const match = {
      id: seed.id, scheduleId: seed.stage, gameId: seed.league, leftTeamId: seed.left || null,
      rightTeamId: seed.right || null,
      winnerTeamId: seededState === 2 ? (shown[0] > shown[1] ? seed.left : seed.right) : null,
      group: seed.bracket || 0, groupRound: seed.bracketRound || 0, BORound: seed.bestOf,
      startTime: String(start), endTime: String(start + seed.hours * HOUR), description: seed.description,
      leftTeamScore: shown[0], rightTeamScore: shown[1], winnerPromot: seededState === 2 && Boolean(seed.winnerPromot),
      state: seededState,
      videoURL: seededState === 2 ? `https://esports.example/replay/${number}` : '',
      liveURL: seededState === 1 ? `https://esports.example/live/${number}` : '',
      toLatestBetUrl: `orvyn://esports/bet?match=${seed.id}`,
      syncKelData: seededState === 2,
      outcome: seed.result,
    };
    if (seed.teamsFrom) match.teamsFrom = seed.teamsFrom.slice();
    matches.push(match);
  }
  const nowStage = (league) => TABLE.stages.filter((s) => s.league === league && s.days[0] * DAY <= MOMENT_IN_SEASON)
    .map((s) => s.id).pop() || null;
  for (const league of leagues) league.nowScheduleId = nowStage(league.id);

  state.leagueTeams = teams;
  state.leagues = leagues;
  state.leagueSchedules = schedules;
  state.leagueGroups = groups;
  state.leagueMatches = matches;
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
