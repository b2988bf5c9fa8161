// Seeded guessing content: bets with options and odds (one of each state),
// the orders of a few seeded players, hosts' and experts' orders, store
// products, head-to-head records and comments. Every name is invented.
// Bets name their match (`matchId`) among the leagues' matches, which are
// seeded after this file.

const settlement = require('../guess-settlement');

const guessPlayers = [
  { uid: 71001, name: '江晚吟', signature: '解说员，只看数据' },
  { uid: 71002, name: '顾北辰', signature: '老牌主播，逢赛必猜' },
  { uid: 71003, name: '沈星遥', signature: '职业选手退役，现做分析' },
  { uid: 71004, name: '苏一帆', signature: '' },
  { uid: 71005, name: '林听澜', signature: '猜中是运气，猜错是常态' },
  { uid: 71006, name: '许知夏', signature: '' },
];

// Each bet names its match (league.js and league2-schedule.js) and that
// match's teams: the open ones the semi-final to come, the one not started
// yet the final (whose teams the semi-finals decide), the settling one the
// semi-final under way, the settled and cancelled ones ended group matches.
const betSeeds = [
  { match: 'lm18', name: '星陨之刃 vs 苍穹游侠：谁能拿下首局？', shortName: '首局胜者', status: -1, isHot: true, odds: [1.85, 2.1] },
  { match: 'lm18', name: '星陨之刃 vs 苍穹游侠：全场胜者', shortName: '全场胜者', status: -1, isHot: true, odds: [1.55, 2.6] },
  { match: 'lm18', name: '星陨之刃 vs 苍穹游侠：首条暴君归属', shortName: '首条暴君', status: -1, isHot: false, odds: [1.9, 1.9] },
  { match: 'lm19', name: '总决赛：总击杀数是否超过 30', shortName: '击杀大小', status: 0, isHot: false, odds: [1.75, 2.05] },
  { match: 'lm17', name: '霜刃战队 vs 夜枭俱乐部：全场胜者', shortName: '全场胜者', status: 2, isHot: false, odds: [1.4, 3.0] },
  { match: 'gsC1', name: '星陨之刃 vs 青岚电竞：全场胜者', shortName: '全场胜者', status: 3, isHot: true, odds: [1.15, 5.2], winner: 0 },
  { match: 'gsB1', name: '夜枭俱乐部 vs 雷鸣之翼：第二局胜者', shortName: '第二局胜者', status: 4, isHot: false, odds: [2.0, 1.8] },
  { match: 'lm18', name: '星陨之刃 vs 苍穹游侠：加赛是否出现', shortName: null, status: -1, isHot: false, odds: [3.5, 1.25] },
];

module.exports = (state, ctx) => {
  const now = ctx.now();
  const DAY = 86400;
  // Players are kept by the account content (seedPlayer); this adds the
  // guessing regulars.
  for (const p of guessPlayers) {
    if (state.players && state.players[p.uid]) continue;
    if (typeof state.seedPlayer === 'function') {
      state.seedPlayer(p.uid, p.name, { signature: p.signature, soulGold: 5000, account: 800 });
    } else {
      state.players = state.players || {};
      state.players[p.uid] = { id: `p-${p.uid}`, uid: p.uid, name: p.name, avatar: ctx.picture(`avatars/${p.uid}.png`),
        signature: p.signature, soulGold: 5000, account: 800 };
    }
  }

  // Times follow the clock: open bets opened a day ago and close in three
  // days or at their match's start; the not-started one opens tomorrow; the
  // settling one closed an hour ago. Settling, settled and cancelled bets
  // close at their match's start once it is known (below).
  state.bets = betSeeds.map((seed, i) => ({
    id: `bet-${1001 + i}`,
    name: seed.name,
    shortName: seed.shortName,
    type: 0,
    totalIn: 0,
    maxBet: 1000,
    minBet: 10,
    frequency: 1,
    status: seed.status === 2 ? 2 : -1,
    startTime: String(seed.status === 0 ? now + DAY + i * 3600 : now - DAY + i * 3600),
    endTime: String(seed.status === 2 ? now - 3600 : now + 3 * DAY + i * 3600),
    isHot: seed.isHot,
    banner: seed.isHot ? { url: ctx.picture(`bet-banner-${1001 + i}.png`) } : null,
    matchId: seed.match,
    seedResult: seed.status === 3 ? { winner: seed.winner } : seed.status === 4 ? { cancelled: true } : null,
    options: seed.odds.map((odds, side) => ({
      id: `opt-${1001 + i}-${side + 1}`,
      title: side === 0 ? '左方胜' : '右方胜',
      odds,
      people: 0,
      totalBet: 0,
      isCorrect: false,
      side: side === 0 ? 'left' : 'right',
    })),
  }));

  // Orders of the seeded players: the settled bet's rich list and the
  // experts' picks come from them.
  state.betOrders = [];
  // One order on an option of a bet, counted into the option and the bet
  // (the stake mutation places its orders through this too).
  state.placeBetOrder = (uid, bet, option, money, cost, expert, orderTimeStamp) => {
    state.betOrders.push({
      id: `order-${state.betOrders.length + 1}`,
      uid, betId: bet.id, optionId: option.id, money, odds: option.odds, cost, expert, orderTimeStamp,
    });
    option.people += 1;
    option.totalBet += money;
    bet.totalIn += money;
  };
  // A seeded stake, paid from the player's purse at the end of the seed
  // (some players are seeded after their stakes), as the stake mutation pays.
  const unpaid = [];
  state.seedStake = (uid, bet, option, money, cost, expert, orderTimeStamp) => {
    unpaid.push({ uid, money, cost });
    state.placeBetOrder(uid, bet, option, money, cost, expert, orderTimeStamp);
  };
  const place = (uid, bet, side, money, cost, expert) => state.seedStake(uid, bet, bet.options[side], money,
    cost, expert, Number(bet.startTime) + 600 + state.betOrders.length * 60);
  // Nobody stakes on a bet before it opens.
  state.bets.forEach((bet, i) => {
    if (betSeeds[i].status === 0) return;
    place(71001, bet, 0, 100, 1, true);
    place(71002, bet, 1, 200, 1, true);
    place(71003, bet, i % 2, 50 + i * 10, 0, i % 3 === 0);
  });
  place(71004, state.bets[5], 0, 300, 1, false);
  place(71005, state.bets[5], 1, 120, 0, false);

  // Once every seed has staked: bets whose stakes have closed move to their
  // match's start (their stakes with them); settled and cancelled ones pay
  // out or refund as the server does.
  state.afterSeeds = state.afterSeeds || [];
  state.afterSeeds.push((seeded) => {
    for (const stake of unpaid) {
      const player = seeded.players[stake.uid];
      if (player) player[stake.cost === 1 ? 'soulGold' : 'account'] -= stake.money;
    }
    for (const bet of seeded.bets) {
      const closed = bet.seedResult || (bet.status === 2 && bet.id.startsWith('bet-10'));
      if (!closed) continue;
      const match = (seeded.leagueMatches || []).find((m) => m.id === bet.matchId);
      if (match && bet.id.startsWith('bet-10')) {
        const shift = Number(match.startTime) - Number(bet.endTime);
        bet.startTime = String(Number(bet.startTime) + shift);
        bet.endTime = match.startTime;
        for (const order of seeded.betOrders) if (order.betId === bet.id) order.orderTimeStamp += shift;
      }
      if (!bet.seedResult) continue;
      if (bet.seedResult.cancelled) settlement.cancelBet(seeded, bet);
      else settlement.settleBet(seeded, bet, bet.seedResult.winner);
      delete bet.seedResult;
    }
  });

  state.products = [
    { id: 'prod-1', name: '魂币礼包（小）', price: 600, stock: 99, state: 1, description: '含 600 魂币',
      icon: JSON.stringify({ secure_url: ctx.picture('product-soul-small.png') }),
      pictures: [ctx.picture('product-soul-small-1.png')] },
    { id: 'prod-2', name: '支持券十张', price: 100, stock: 0, state: null, description: '竞猜专用支持券',
      icon: JSON.stringify({ secure_url: ctx.picture('product-coupon.png') }), pictures: [] },
    { id: 'prod-3', name: '战队应援头像框', price: 1500, stock: null, state: 2, description: '限时上架',
      icon: '{"secure_url": ', pictures: [ctx.picture('product-frame-1.png'), ctx.picture('product-frame-2.png')] },
  ];

  const base = now - DAY;
  state.comments = [];
  const say = (uid, topic, content, likes, at, replyTo) => {
    const id = `comment-${state.comments.length + 1}`;
    state.comments.push({ id, seq: state.comments.length + 1, uid, topic, content, likes, createTime: base + at,
      replyToId: replyTo || null, likedBy: [], type: 0 });
    return id;
  };
  const first = say(71001, { betId: 'bet-1001' }, '星陨这局稳了，左方走起', 12, 100);
  say(71002, { betId: 'bet-1001' }, '苍穹游侠下路很凶，别太早下结论', 30, 200, first);
  say(71004, { betId: 'bet-1001' }, '已经压了两百魂币', 3, 300);
  say(71005, { betId: 'bet-1006' }, '1.15 的赔率，赢了也没赚多少', 8, 400);
  say(71003, { gameId: 'g1' }, '今年的联赛强队好多', 5, 500);
  say(71006, { unprofessionalGameId: 'am1' }, '我们网吧赛见！', 1, 600);
  state.commentSeq = state.comments.length;
  state.commentReports = [];
};
