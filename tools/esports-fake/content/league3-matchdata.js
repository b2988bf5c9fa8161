// Post-match statistics of every ended professional match, one entry per
// game played: figures, bans, five players a side. Heroes are those of the
// shipped game database, so the app finds their names and pictures. Runs
// after the league and schedule content and replaces their statistics; the
// numbers come from a fixed generator, so every start gives the same data.

const HEROES = [
  [101, '岚蔓猎手'], [102, '曜牙行者'], [103, '砂歌魔偶'], [104, '岚弦先知'], [105, '朔砾祭司'],
  [106, '澜灯骑士'], [107, '霜铠术士'], [108, '雷瞳游侠'], [109, '焰牙先知'], [110, '玄铠骑士'],
  [111, '烬枢术士'], [112, '星枢守卫'], [113, '琥砾魔偶'], [114, '苍灯猎手'], [115, '焰牙行者'],
  [116, '霜潮先知'], [117, '澜歌猎手'], [118, '岚骸舞者'], [119, '冥铠游侠'], [120, '烬蔓先知'],
  [121, '翎灯行者'], [122, '苍枢先知'], [123, '焰潮舞者'], [124, '烬歌舞者'], [125, '琥羽祭司'],
  [126, '曜影猎手'], [127, '烬灯骑士'], [128, '星蔓先知'], [129, '琥羽游侠'], [130, '焰枢先知'],
];

const PLAYERS = ['寒川', '落羽', '墨言', '青禾', '白夜', '苏木', '北笙', '南枝', '陆离', '安歌', '听风', '望舒'];

function generator(seed) {
  let s = seed >>> 0;
  return (lo, hi) => {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    return lo + ((s >>> 8) % (hi - lo + 1));
  };
}

// Ten different heroes for the players of a game and six more for the bans.
function pickHeroes(rand, count) {
  const pool = HEROES.slice();
  const picked = [];
  while (picked.length < count && pool.length) picked.push(pool.splice(rand(0, pool.length - 1), 1)[0]);
  return picked;
}

function heroRef(hero, ctx) {
  return { code: hero[0], name: hero[1], icon: ctx.picture(`heroes/h${hero[0]}.png`) };
}

// Which side won game `round`: the series loser takes the second, fourth …
// games up to its score, the winner all the others (2:1 reads won, lost, won).
function leftWinsGame(match, round) {
  const leftWonSeries = match.leftTeamScore > match.rightTeamScore;
  const loserGames = Math.min(match.leftTeamScore, match.rightTeamScore);
  const loserTookIt = round % 2 === 0 && round / 2 <= loserGames;
  return leftWonSeries !== loserTookIt;
}

function gameData(match, round, rand, ctx) {
  const leftWins = leftWinsGame(match, round);
  const duration = rand(1500, 2700);
  const heroes = pickHeroes(rand, 16);
  // Key events: the winner of the game takes most; a time of 0 is an event
  // that team never achieved.
  const firstBloodLeft = rand(0, 3) !== 0 ? leftWins : !leftWins;
  const bloodTime = rand(60, 400);
  const glTime = rand(600, 1200);
  const towerLeader = rand(0, 1) === 0;
  const towerTimes = [rand(300, 700), rand(500, 900)];
  const teams = [match.leftTeamId, match.rightTeamId].map((teamId, side) => {
    const won = side === 0 ? leftWins : !leftWins;
    const players = [0, 1, 2, 3, 4].map((p) => {
      const hero = heroes[side * 5 + p];
      const kill = rand(0, won ? 12 : 7);
      const death = rand(0, won ? 5 : 9);
      const assists = rand(2, 18);
      return {
        player: PLAYERS[(p + side * 5 + round) % PLAYERS.length],
        hero: heroRef(hero, ctx),
        money: rand(8000, 22000), output: rand(12000, 48000), kill, death, assists,
        kda: Math.round(((kill + assists) / Math.max(death, 1)) * 10) / 10,
        gpm: rand(300, 750), lh: rand(40, 320), eyes: rand(3, 25), killGuLun: rand(0, 2),
      };
    });
    const sum = (key) => players.reduce((n, p) => n + p[key], 0);
    const best = (key) => players.reduce((n, p) => Math.max(n, p[key]), 0);
    const ownsFirstBlood = side === 0 ? firstBloodLeft : !firstBloodLeft;
    return {
      teamId,
      banList: heroes.slice(10 + side * 3, 13 + side * 3).map((hero) => heroRef(hero, ctx)),
      duration, killAmount: sum('kill'), isWin: won, killMost: best('kill'), kdaMost: Math.floor(best('kda')),
      fightRateMost: rand(45, 95) / 100, lhMost: best('lh'), gpmMost: best('gpm'),
      money: sum('money'), output: sum('output'), eyes: sum('eyes') + rand(0, 1) / 2, killGuLun: sum('killGuLun'),
      firstBloodTime: ownsFirstBlood ? bloodTime : 0,
      firstKillTime: won ? glTime : 0,
      breakBarrackTime: won ? rand(1200, duration - 60) : 0,
      breakTowerTime: (side === 0) === towerLeader ? towerTimes[0] : towerTimes[1],
      personalData: players,
    };
  });
  return teams;
}

module.exports = (state, ctx) => {
  const rand = generator(20261215);
  const data = {};
  for (const match of state.leagueMatches || []) {
    if (match.state !== 2) continue;
    const games = (match.leftTeamScore || 0) + (match.rightTeamScore || 0);
    for (let round = 1; round <= Math.min(games, match.BORound || games); round++) {
      data[`${match.id}#${round}`] = gameData(match, round, rand, ctx);
    }
  }
  state.leagueGameData = data;
};
