'use strict';
// A player's two balances (soulGold, the 魂币; account, the 支持券) and the
// statement lines (`cashs`) that tell every change of them from the seed on:
// each change goes with its line, newest first, carrying what was left
// after it, so that the purse is always its last line's balances. The seed's
// balances are the opening ones: what the seeds paid has no line.

const LINE = {
  SENT: 2000, // a red packet sent
  TAKEN: 2001, // a red packet taken
  REFUND: 2002, // a red packet refunded to its sender
  STAKE: 2003, // a stake on a bet
  WON: 2004, // a won stake's return
  STAKE_BACK: 2005, // a stake given back when its bet was cancelled
  REWARD: 2006, // a first-visit reward
};

// Moves the balances of `uid` by `diff` ({soulGold, account}) and writes the
// line `entry` ({type, desc, payTo, md5}) dated `time`; false, moving
// nothing, for a uid without a player.
function change(state, uid, diff, entry, time) {
  const player = (state.players || {})[uid];
  if (!player) return false;
  const soulGoldDiff = diff.soulGold || 0;
  const accountDiff = diff.account || 0;
  player.soulGold = (player.soulGold || 0) + soulGoldDiff;
  player.account = (player.account || 0) + accountDiff;
  state.cashs = state.cashs || {};
  const lines = state.cashs[uid] || (state.cashs[uid] = []);
  lines.unshift(Object.assign({
    id: 'cash-' + uid + '-' + (lines.length + 1), userId: uid, username: player.name, accountDiff, soulGoldDiff,
    accountLeft: player.account, soulGoldLeft: player.soulGold, time, payTo: '', md5: '',
  }, entry));
  return true;
}

// The balance of a stake's currency: 1 soul coins, else coupons.
function currencyOf(cost) {
  return cost === 1 ? 'soulGold' : 'account';
}

module.exports = { LINE, change, currencyOf };
