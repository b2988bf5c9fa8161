'use strict';
// Money of settled and cancelled bets, shared by the guessing seed and its
// resolvers: a settlement pays each winning stake its return in the staked
// currency, a cancellation gives every stake back; each happens once per bet.
// Decided while the fake runs (`at`, the moment the decision fell due), each
// payment has its statement line (purse.js); decided by the seed, the
// payments are part of the opening balances.

const purse = require('./purse');

// floor(odds x money) with the odds in whole hundredths.
function expectedReturn(odds, money) {
  return Math.floor((Math.round(odds * 100) * money) / 100);
}

function credit(state, order, money, line, at) {
  const currency = purse.currencyOf(order.cost);
  if (at === undefined) {
    const player = (state.players || {})[order.uid];
    if (player) player[currency] = (player[currency] || 0) + money;
    return;
  }
  purse.change(state, order.uid, { [currency]: money }, line, at);
}

function ordersOf(state, bet) {
  return (state.betOrders || []).filter((o) => o.betId === bet.id);
}

// False when the bet was paid out or refunded before.
function settleBet(state, bet, winner, at) {
  if (bet.closedOut) return false;
  bet.closedOut = true;
  bet.status = 3;
  bet.options.forEach((o, i) => { o.isCorrect = i === winner; });
  for (const order of ordersOf(state, bet)) {
    const option = bet.options.find((o) => o.id === order.optionId);
    if (option && option.isCorrect) {
      credit(state, order, expectedReturn(order.odds, order.money), { type: purse.LINE.WON, desc: '竞猜获胜' }, at);
    }
  }
  return true;
}

function cancelBet(state, bet, at) {
  if (bet.closedOut) return false;
  bet.closedOut = true;
  bet.status = 4;
  for (const order of ordersOf(state, bet)) {
    credit(state, order, order.money, { type: purse.LINE.STAKE_BACK, desc: '竞猜取消退还' }, at);
  }
  return true;
}

module.exports = { expectedReturn, settleBet, cancelBet };
