'use strict';
// Money of settled and cancelled bets, shared by the guessing seed and its
// resolvers: a settlement pays each winning stake its return in the staked
// currency, a cancellation gives every stake back; each happens once per bet.

// floor(odds x money) with the odds in whole hundredths.
function expectedReturn(odds, money) {
  return Math.floor((Math.round(odds * 100) * money) / 100);
}

function credit(state, uid, cost, money) {
  const player = (state.players || {})[uid];
  if (player) player[cost === 1 ? 'soulGold' : 'account'] = (player[cost === 1 ? 'soulGold' : 'account'] || 0) + money;
}

function ordersOf(state, bet) {
  return (state.betOrders || []).filter((o) => o.betId === bet.id);
}

// False when the bet was paid out or refunded before.
function settleBet(state, bet, winner) {
  if (bet.closedOut) return false;
  bet.closedOut = true;
  bet.status = 3;
  bet.options.forEach((o, i) => { o.isCorrect = i === winner; });
  for (const order of ordersOf(state, bet)) {
    const option = bet.options.find((o) => o.id === order.optionId);
    if (option && option.isCorrect) credit(state, order.uid, order.cost, expectedReturn(order.odds, order.money));
  }
  return true;
}

function cancelBet(state, bet) {
  if (bet.closedOut) return false;
  bet.closedOut = true;
  bet.status = 4;
  for (const order of ordersOf(state, bet)) credit(state, order.uid, order.cost, order.money);
  return true;
}

module.exports = { expectedReturn, settleBet, cancelBet };
