'use strict';
// A match as the server tells it on the fake's clock: its state from its
// start and end times, its teams and its result. Not started (0) before its
// start; live (1) from its start until its end; ended (2) after. A match
// without a start time, or in a state of the server's own (above 2), keeps
// its seeded state; one without an end time stays live once begun. The
// seed's scores and winner are a result (state 2) or a live score (state 1);
// they show only while the clock is at that state. A match the seed left
// without a result ends with the one the league table gives it (`outcome`,
// league-table.json, which the demo backend reads too), or else one decided
// at its end, the same on every read: the side ahead on the live score wins,
// or the side its id picks, by a whole best-of. A match seeded without its teams (a final) names the winners of
// the matches it follows (`teamsFrom`) once those have ended.

function seededStateOf(match) {
  return Number(match.state) || 0;
}

function matchStateAt(match, now) {
  const seeded = seededStateOf(match);
  const start = Number(match.startTime);
  if (!start || seeded > 2) return seeded;
  if (now < start) return 0;
  const end = Number(match.endTime) || (seeded === 2 ? start : 0);
  if (end && now >= end) return 2;
  return 1;
}

// Whether the seeded scores (and winner) are what the server shows now.
function seededScoresShow(match, now) {
  return matchStateAt(match, now) === seededStateOf(match);
}

// A small stable number of a text, so a decided result is the same on every read.
function pickOf(text) {
  let hash = 2166136261;
  for (const c of String(text)) hash = Math.imul(hash ^ c.codePointAt(0), 16777619) >>> 0;
  return hash;
}

// The result of a match ended without a seeded one, by side.
function decidedResult(match) {
  if (Array.isArray(match.outcome) && match.outcome.length === 2) {
    const [leftTeamScore, rightTeamScore] = match.outcome.map(Number);
    return { leftTeamScore, rightTeamScore, leftWins: leftTeamScore > rightTeamScore };
  }
  const wins = Math.floor((Number(match.BORound) || 3) / 2) + 1;
  const left = Number(match.leftTeamScore) || 0;
  const right = Number(match.rightTeamScore) || 0;
  const pick = pickOf(match.id);
  const leftWins = left !== right ? left > right : pick % 2 === 0;
  const loser = Math.min(wins - 1, Math.max(leftWins ? right : left, (pick >>> 1) % wins));
  return { leftTeamScore: leftWins ? wins : loser, rightTeamScore: leftWins ? loser : wins, leftWins };
}

// The match's two teams now: its own, or for a match seeded without them the
// winners of the matches it follows once they have all ended.
function teamsAt(state, match, now, depth = 0) {
  const from = match.teamsFrom;
  if (match.leftTeamId || match.rightTeamId || !Array.isArray(from) || from.length !== 2 || depth > 4) {
    return [match.leftTeamId || null, match.rightTeamId || null];
  }
  const earlier = from.map((id) => (state.leagueMatches || []).find((m) => m.id === id));
  if (!earlier.every((m) => m && matchStateAt(m, now) === 2)) return [null, null];
  return earlier.map((m) => matchAt(state, m, now, depth + 1).winnerTeamId);
}

// Everything of a match that moves with the clock.
function matchAt(state, match, now, depth = 0) {
  const at = matchStateAt(match, now);
  const [leftTeamId, rightTeamId] = teamsAt(state, match, now, depth);
  const view = { state: at, leftTeamId, rightTeamId, leftTeamScore: 0, rightTeamScore: 0, winnerTeamId: null,
    winnerPromot: false };
  if (seededScoresShow(match, now)) {
    return Object.assign(view, { leftTeamScore: match.leftTeamScore, rightTeamScore: match.rightTeamScore,
      winnerTeamId: match.winnerTeamId || null, winnerPromot: Boolean(match.winnerPromot) });
  }
  if (at === 2 && seededStateOf(match) < 2) {
    const result = decidedResult(match);
    return Object.assign(view, { leftTeamScore: result.leftTeamScore, rightTeamScore: result.rightTeamScore,
      winnerTeamId: result.leftWins ? leftTeamId : rightTeamId });
  }
  return view;
}

module.exports = { matchStateAt, seededScoresShow, matchAt };
