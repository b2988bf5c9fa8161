'use strict';
// A match's state as the server tells it: from its start time and its
// recorded result, on the fake's clock. Not started (0) before its start;
// live (1) from its start until its result stands (its end), or for as long
// as it has no result; ended (2) after. A match without a start time, or in
// a state of the server's own (above 2), keeps its seeded state. The seed's
// scores and winner are a result (state 2) or a live score (state 1); they
// show only while the clock is at that state.

function matchStateAt(match, now) {
  const seeded = Number(match.state) || 0;
  const start = Number(match.startTime);
  if (!start || seeded > 2) return seeded;
  if (now < start) return 0;
  if (seeded === 2 && now >= Number(match.endTime || start)) return 2;
  return 1;
}

// Whether the seeded scores (and winner) are what the server shows now.
function seededScoresShow(match, now) {
  return matchStateAt(match, now) === (Number(match.state) || 0);
}

module.exports = { matchStateAt, seededScoresShow };
