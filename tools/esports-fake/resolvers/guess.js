// Guessing: bets and their options, the stake mutation (it checks the state,
// the odds, the limits and the balance, and takes the stake off the player's
// coins or coupons), the player's orders and history, products, rankings,
// experts' orders and head-to-head records (from the ended matches).

// The uid a resolver of the token's owner works for (requireUser may hand
// back the uid or the player).
function guessUidOf(ctx, token) {
  const who = ctx.requireUser(token);
  return Number(who && typeof who === 'object' ? who.uid : who);
}

function guessPlayer(state, uid) {
  return (state.players || {})[Number(uid)] || null;
}

// A bet's match among the leagues' matches (content/guess.js links them).
function guessMatchOf(state, bet) {
  const matches = Array.isArray(state.leagueMatches) ? state.leagueMatches : [];
  return matches.find((m) => String(m.id) === String(bet.matchId)) || null;
}

function guessGameIdOf(match) {
  if (!match) return null;
  if (match.gameId !== undefined) return match.gameId;
  return match.game && typeof match.game === 'object' ? match.game.id : match.game;
}

function guessFindTeam(state, id) {
  if (id === undefined || id === null) return null;
  for (const key of Object.keys(state)) {
    if (!/teams$/i.test(key) || !Array.isArray(state[key])) continue;
    const found = state[key].find((t) => t && String(t.id) === String(id));
    if (found) return found;
  }
  return null;
}

function guessTeamOf(state, value) {
  if (value && typeof value === 'object') return value;
  return guessFindTeam(state, value);
}

function guessOptionTeam(state, option, now) {
  // An option may name its team; otherwise its side of the bet's match does,
  // as the clock has it (a final names its teams once they are known).
  if (option.teamId) return guessFindTeam(state, option.teamId);
  const bet = state.bets.find((b) => b.options.includes(option));
  const match = bet ? guessMatchOf(state, bet) : null;
  if (!match) return null;
  const teams = matchAt(state, match, now);
  if (option.side === 'left') return guessTeamOf(state, match.leftTeam ?? teams.leftTeamId);
  return guessTeamOf(state, match.rightTeam ?? teams.rightTeamId);
}

function guessOption(state, optionId) {
  for (const bet of state.bets) {
    const option = bet.options.find((o) => o.id === optionId);
    if (option) return { bet, option };
  }
  return null;
}

const guessSettlement = require('../guess-settlement');
const purse = require('../purse');
const { matchStateAt, matchAt } = require('../match-clock');
const { listedLeague } = require('../match-lists');

const guessExpectedReturn = guessSettlement.expectedReturn;

// When stakes close: the bet's end, or its match's start when that comes
// first (nobody stakes on a match under way).
function guessClosesAt(state, bet) {
  const end = Number(bet.endTime);
  const match = guessMatchOf(state, bet);
  const start = match ? Number(match.startTime) : 0;
  return start > 0 && start < end ? start : end;
}

// Settling (2), settled (3) and cancelled (4) are the server's decisions;
// before them the clock decides between not started (0), open (-1) and
// settling once stakes have closed.
function guessStatusOf(ctx, bet) {
  if (bet.status === 2 || bet.status === 3 || bet.status === 4) return bet.status;
  const now = ctx.now();
  if (now < Number(bet.startTime)) return 0;
  if (now >= guessClosesAt(ctx.state, bet)) return 2;
  return -1;
}

function guessPage(list, offset, limit) {
  const from = Math.max(0, offset || 0);
  return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(0, limit));
}

// Head-to-head: the ended matches (by the clock) the two teams played
// against each other, in either order, latest first; none of a league no list
// shows.
function guessMeetings(ctx, leftTeam, rightTeam) {
  const state = ctx.state;
  const pair = [String(leftTeam), String(rightTeam)].sort().join('|');
  return (state.leagueMatches || []).concat(state.amateurMatches || [])
    .filter((m) => listedLeague(state, m) && matchStateAt(m, ctx.now()) === 2)
    .map((match) => ({ id: `vs-${match.id}`, mergeId: match.id, match, at: matchAt(state, match, ctx.now()) }))
    .filter((r) => [String(r.at.leftTeamId), String(r.at.rightTeamId)].sort().join('|') === pair)
    .sort((a, b) => Number(b.match.startTime) - Number(a.match.startTime));
}

// The option a bet pays once its match has ended: the one naming the
// winning team, else the winner's side; -1 when none does.
function guessWinningOption(state, bet, at) {
  if (!at.winnerTeamId) return -1;
  const named = bet.options.findIndex((o) => o.teamId && String(o.teamId) === String(at.winnerTeamId));
  if (named >= 0) return named;
  const side = at.winnerTeamId === at.leftTeamId ? 'left' : 'right';
  return bet.options.findIndex((o) => !o.teamId && o.side === side);
}

// Every undecided bet whose match has ended by the clock is settled on its
// match's result, dated at the match's end, in the order the matches ended:
// run before any request is answered (ctx.settleDue), so a purse, a bill, a
// record and a bet's state all read the settlement whatever is asked first.
function guessSettleEnded(ctx) {
  const state = ctx.state;
  const now = ctx.now();
  const due = (state.bets || []).map((bet) => ({ bet, match: guessMatchOf(state, bet) }))
    .filter(({ bet, match }) => !bet.closedOut && match && matchStateAt(match, now) === 2)
    .sort((a, b) => Number(a.match.endTime) - Number(b.match.endTime));
  for (const { bet, match } of due) {
    const winner = guessWinningOption(state, bet, matchAt(state, match, now));
    if (winner < 0) continue;
    guessSettlement.settleBet(state, bet, winner, Number(match.endTime) || now);
    ctx.record('bet-settled', { bet: bet.id, winner });
  }
}

const refusals = {
  0: '竞猜还未开始',
  2: '结算中,无法进行支持',
  3: '竞猜已结束',
  4: '竞猜已取消',
};

// A stake won when its bet settled on the stake's option.
function guessOrderWon(state, bet, order) {
  return bet.status === 3 && Boolean(guessOption(state, order.optionId)?.option.isCorrect);
}

// What a stake returns: once settled, its return when it won and nothing when
// it lost; nothing when its bet was cancelled (the stake came back); before
// either, what it would return.
function guessOrderReturn(state, bet, order) {
  if (bet.status === 4 || (bet.status === 3 && !guessOrderWon(state, bet, order))) return 0;
  return guessExpectedReturn(order.odds, order.money);
}

function guessEntries(state, uid) {
  const byBet = new Map();
  for (const order of state.betOrders) {
    if (order.uid !== uid) continue;
    if (!byBet.has(order.betId)) byBet.set(order.betId, []);
    byBet.get(order.betId).push(order);
  }
  return [...byBet.entries()].map(([betId, orders]) => {
    const bet = state.bets.find((b) => b.id === betId);
    const totalCost = orders.reduce((sum, o) => sum + o.money, 0);
    const totalEarn = orders.reduce((sum, o) => sum + guessOrderReturn(state, bet, o), 0);
    return { bet, orders, totalCost, totalEarn, createTimeStamp: orders[0].orderTimeStamp, uid };
  });
}

function guessRankRows(state, gameid) {
  const rows = new Map();
  for (const order of state.betOrders) {
    const bet = state.bets.find((b) => b.id === order.betId);
    if (gameid) {
      if (String(guessGameIdOf(guessMatchOf(state, bet))) !== String(gameid)) continue;
    }
    const row = rows.get(order.uid) || { uid: order.uid, betTimes: 0, bingoTimes: 0, earning: 0, spending: 0 };
    row.betTimes += 1;
    row.spending += order.money;
    if (guessOrderWon(state, bet, order)) {
      row.bingoTimes += 1;
      row.earning += guessOrderReturn(state, bet, order);
    }
    rows.set(order.uid, row);
  }
  return [...rows.values()].map((row) => ({
    ...row,
    bingoRate: row.betTimes ? row.bingoTimes / row.betTimes : 0,
    rateOfReturn: row.spending ? (row.earning - row.spending) / row.spending : 0,
  }));
}

// The control request of the guessing family: moves odds, settles a bet on
// a winning option, cancels it, or arms odds that move under the bet's next
// stake ("oddsOnNextStake"), sets its limits ("minBet", "maxBet"); sets a
// player's balances ("player", "account", "soulGold") and answers them with
// the times of the player's stakes. The bet "featured" is the first open hot
// bet. A bet is decided once: a settled or cancelled bet takes no status again
// (neither a second decision nor a way back to open), and a settlement names
// one of its options; a refused request changes nothing.
function guessControl(ctx, body) {
  if (body.player !== undefined) {
    const player = guessPlayer(ctx.state, body.player);
    if (!player) return { ok: false, error: 'no such player' };
    if (Number.isInteger(body.account)) player.account = body.account;
    if (Number.isInteger(body.soulGold)) player.soulGold = body.soulGold;
    if (body.bet === undefined) {
      const stakeTimes = ctx.state.betOrders.filter((o) => o.uid === Number(body.player))
        .map((o) => o.orderTimeStamp);
      return { ok: true, account: player.account, soulGold: player.soulGold, stakeTimes };
    }
  }
  const bets = ctx.state.bets;
  const bet = body.bet === 'featured' ? bets.find((b) => b.isHot && guessStatusOf(ctx, b) === -1)
    : bets.find((b) => b.id === body.bet);
  if (!bet) return { ok: false, error: 'no such bet' };
  // Decided stays decided: reopened, it would take stakes nobody pays or refunds.
  if (body.status !== undefined && bet.closedOut) return { ok: false, error: 'the bet was decided before' };
  if (body.status === 3 && !(Number.isInteger(body.winner) && body.winner >= 0 && body.winner < bet.options.length)) {
    return { ok: false, error: 'a settlement names the winning option' };
  }
  if (Array.isArray(body.oddsOnNextStake) || body.oddsOnNextStake === 'shift') {
    // "shift": the first option's odds up by 0.1, the others down by 0.05.
    const moved = Array.isArray(body.oddsOnNextStake) ? body.oddsOnNextStake
      : bet.options.map((o, i) => Math.round((o.odds + (i === 0 ? 0.1 : -0.05)) * 100) / 100);
    ctx.state.oddsMoveOnFirstStake = ctx.state.oddsMoveOnFirstStake || {};
    ctx.state.oddsMoveOnFirstStake[bet.id] = moved;
  }
  if (Number.isInteger(body.maxBet)) bet.maxBet = body.maxBet;
  if (Number.isInteger(body.minBet)) bet.minBet = body.minBet;
  if (Array.isArray(body.odds)) {
    bet.options.forEach((o, i) => { if (typeof body.odds[i] === 'number' && body.odds[i] > 0) o.odds = body.odds[i]; });
  }
  // Settling pays the winners and cancelling refunds every stake.
  if (body.status === 3) {
    guessSettlement.settleBet(ctx.state, bet, body.winner, ctx.now());
  } else if (body.status === 4) {
    guessSettlement.cancelBet(ctx.state, bet, ctx.now());
  } else if (Number.isInteger(body.status)) {
    bet.status = body.status;
  }
  return { ok: true, bet: { id: bet.id, status: guessStatusOf(ctx, bet), odds: bet.options.map((o) => o.odds) } };
}

module.exports = (ctx) => {
  ctx.dueSteps.push(() => guessSettleEnded(ctx));
  ctx.controlRoutes = ctx.controlRoutes || {};
  ctx.controlRoutes['/guess'] = (body) => guessControl(ctx, body);
  return guessResolvers(ctx);
};

const guessResolvers = (ctx) => ({
  Query: {
    bets: (_, args) => {
      const state = ctx.state;
      let list = state.bets;
      if (args.isHot) list = list.filter((b) => b.isHot);
      if (args.game) {
        list = list.filter((b) => String(guessGameIdOf(guessMatchOf(state, b))) === args.game);
      }
      if (args.match !== undefined) list = list.filter((b) => String(guessMatchOf(state, b)?.id) === args.match);
      return guessPage(list, args.offset, args.limit);
    },
    bet: (_, { id }) => ctx.state.bets.find((b) => b.id === id) || null,
    historyOfBet: (_, args) => {
      const uid = guessUidOf(ctx, args.token);
      let entries = guessEntries(ctx.state, uid);
      if (args.bet) entries = entries.filter((e) => e.bet.id === args.bet);
      return guessPage(entries, args.offset, args.limit);
    },
    orders: (_, args) => {
      const uid = guessUidOf(ctx, args.token);
      return ctx.state.betOrders.filter((o) => o.uid === uid && o.betId === args.bet);
    },
    counting: (_, args) => {
      const uid = guessUidOf(ctx, args.token);
      const entries = guessEntries(ctx.state, uid).map((e) => ({
        bet: e.bet,
        profit: e.bet.status === 3 ? e.totalEarn - e.totalCost : 0,
      }));
      return guessPage(entries, args.offset, args.limit);
    },
    products: () => ctx.state.products,
    product: (_, { id }) => ctx.state.products.find((p) => p.id === id) || null,
    earnestRanks: () => guessRankRows(ctx.state, null)
      .filter((r) => r.earning > 0)
      .sort((a, b) => b.earning - a.earning)
      .map((r) => ({ uid: r.uid, earn: String(r.earning) })),
    rateOfReturnRanks: () => guessRankRows(ctx.state, null)
      .sort((a, b) => b.rateOfReturn - a.rateOfReturn)
      .map((r) => ({ uid: r.uid, rateOfReturn: r.rateOfReturn.toFixed(4), rateOfBingo: r.bingoRate.toFixed(4),
        betTimes: r.betTimes })),
    rateDateForGame: (_, args) => {
      const rows = guessRankRows(ctx.state, args.gameid);
      if (!['betTimes', 'bingoTimes', 'bingoRate', 'earning', 'spending', 'rateOfReturn'].includes(args.index)) {
        return [];
      }
      if (args.token !== undefined) {
        const uid = guessUidOf(ctx, args.token);
        return rows.filter((r) => r.uid === uid);
      }
      return rows.sort((a, b) => b[args.index] - a[args.index]);
    },
    orderOfExperts: (_, args) => {
      const state = ctx.state;
      const orders = state.betOrders.filter((o) => {
        if (!o.expert || o.betId !== args.bet) return false;
        if (!args.team) return true;
        const found = guessOption(state, o.optionId);
        const team = found && guessOptionTeam(state, found.option, ctx.now());
        return team ? String(team.id) === args.team : found && found.option.side === args.team;
      });
      return guessPage(orders, args.offset, args.limit);
    },
    teamGameRecords: (_, args) => guessPage(guessMeetings(ctx, args.leftTeam, args.rightTeam), args.offset, args.limit),
  },

  Mutation: {
    betOrder: (_, args) => {
      const state = ctx.state;
      const uid = guessUidOf(ctx, args.token);
      const player = guessPlayer(state, uid);
      const found = guessOption(state, args.betOptionId);
      if (!player || !found || found.bet.id !== args.betId) return { status: 1, msg: '竞猜不存在', odds: null };
      const { bet, option } = found;
      const status = guessStatusOf(ctx, bet);
      if (status !== -1) return { status: 2, msg: refusals[status] || '竞猜暂时无法支持', odds: null };
      if (args.cost !== 0 && args.cost !== 1) return { status: 1, msg: '支付方式不正确', odds: null };
      const money = Number(args.money);
      if (!(money > 0)) return { status: 1, msg: '支持数额不符合要求', odds: null };
      const currency = purse.currencyOf(args.cost);
      if ((player[currency] || 0) < money) return { status: 1, msg: args.cost === 1 ? '魂币不足' : '支持券不足', odds: null };
      if (money < bet.minBet) return { status: 1, msg: '低于本场最低支持数额', odds: null };
      // A maximum of 0 or less sets no upper limit.
      if (bet.maxBet > 0 && money > bet.maxBet) return { status: 1, msg: '高于本场最高支持数额', odds: null };
      // Odds armed to move under this stake (the demo's featured bet).
      const move = (state.oddsMoveOnFirstStake || {})[bet.id];
      if (move) {
        delete state.oddsMoveOnFirstStake[bet.id];
        bet.options.forEach((o, i) => { if (typeof move[i] === 'number') o.odds = move[i]; });
      }
      // Odds count at two decimals, as the player saw them.
      if (Math.round((args.odds ?? 0) * 100) !== Math.round(option.odds * 100)) {
        ctx.record('bet-odds-moved', { uid, bet: bet.id, option: option.id, odds: option.odds });
        return { status: -1009, msg: '赔率已变化', odds: option.odds };
      }
      purse.change(state, uid, { [currency]: -money }, { type: purse.LINE.STAKE, desc: '竞猜支持' }, ctx.now());
      state.placeBetOrder(uid, bet, option, money, args.cost, false, Math.floor(ctx.now()));
      ctx.record('bet-order', { uid, bet: bet.id, option: option.id, money, cost: args.cost, odds: option.odds,
        located: Boolean(args.X || args.Y) });
      return { status: 0, msg: '支持成功', odds: option.odds };
    },
  },

  Bet: {
    status: (bet) => guessStatusOf(ctx, bet),
    shortName: (bet) => bet.shortName,
    betOptions: (bet) => bet.options,
    match: (bet) => guessMatchOf(ctx.state, bet),
    earnest: (bet) => {
      const earned = new Map();
      for (const o of ctx.state.betOrders) {
        if (o.betId !== bet.id || !guessOrderWon(ctx.state, bet, o)) continue;
        earned.set(o.uid, (earned.get(o.uid) || 0) + guessOrderReturn(ctx.state, bet, o));
      }
      return [...earned.entries()].sort((a, b) => b[1] - a[1]).map(([uid, earn]) => ({ uid, earn: String(earn) }));
    },
    totalComment: (bet) => ctx.state.comments.filter((c) => c.topic.betId === bet.id).length,
  },

  BetOption: {
    team: (option) => guessOptionTeam(ctx.state, option, ctx.now()),
  },

  BetOrder: {
    userId: (order) => `u${order.uid}`,
    user: (order) => guessPlayer(ctx.state, order.uid),
    bet: (order) => ctx.state.bets.find((b) => b.id === order.betId) || null,
    betOption: (order) => guessOption(ctx.state, order.optionId)?.option || null,
    option: (order) => guessOption(ctx.state, order.optionId)?.option || null,
    createAt: (order) => String(order.orderTimeStamp),
    totalMoney: (order) => order.money,
    profit: (order) => {
      const bet = guessOption(ctx.state, order.optionId)?.bet;
      if (!bet || bet.status !== 3) return 0;
      return guessOrderReturn(ctx.state, bet, order) - order.money;
    },
    bingo: (order) => {
      const bet = guessOption(ctx.state, order.optionId)?.bet;
      return Boolean(bet && guessOrderWon(ctx.state, bet, order));
    },
  },

  BetHistoryEntry: {
    userId: (entry) => `u${entry.uid}`,
    createTime: (entry) => String(entry.createTimeStamp),
    orderList: (entry) => entry.orders,
  },

  EarnestRank: {
    user: (row) => guessPlayer(ctx.state, row.uid),
    username: (row) => guessPlayer(ctx.state, row.uid)?.name || null,
  },

  RateOfReturnRank: {
    user: (row) => guessPlayer(ctx.state, row.uid),
  },

  GuessRank: {
    user: (row) => guessPlayer(ctx.state, row.uid),
  },

  TeamGameRecord: {
    leftTeam: (record) => guessFindTeam(ctx.state, record.at.leftTeamId),
    rightTeam: (record) => guessFindTeam(ctx.state, record.at.rightTeamId),
    leftTeamScore: (record) => record.at.leftTeamScore,
    rightTeamScore: (record) => record.at.rightTeamScore,
    createTime: (record) => Number(record.match.startTime),
  },
});
