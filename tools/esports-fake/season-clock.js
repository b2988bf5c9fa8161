'use strict';
// Where the seeded seasons stand on the fake's clock. The demo leagues were
// written for one moment (the demo moment); seeded on any other clock, every
// time of theirs moves by the same whole number of hours, so that a player
// finds them as they stood then: the same ended round, the same live
// semi-final, the same open enrolments, whatever the day. Within the hour
// after the moment no seeded time falls, so the minutes past the hour change
// nothing. The league kept for the schedule page's checks moves with them
// (73 days after the moment: its checks seed at the moment and read there).

const HOUR = 3600;
const DAY = 86400;
// 2026-12-16 20:00 UTC: the demo leagues' moment (kDemoLeagueClock of the tests).
const DEMO_MOMENT = 1797451200;
// Play dates are days in the players' zone (UTC+8); a day moves with the
// moment its matches start on it, 10:00 there.
const ZONE = 8 * HOUR;
const PLAY_HOUR = 10 * HOUR;

// Seconds to add to the times written for `moment`, seeded at `now`.
function shiftFor(moment, now) {
  return Math.floor((Number(now) - moment) / HOUR) * HOUR;
}

// A play date ("2026-12-26") moved by `shift` seconds; other texts as they are.
function shiftDay(text, shift) {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(text));
  if (!match || !shift) return text;
  const start = Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])) / 1000 + PLAY_HOUR - ZONE;
  return new Date((start + shift + ZONE) * 1000).toISOString().slice(0, 10);
}

// The first instant of the players' year (UTC+8) that `now` falls in: from
// 16:00 UTC on 31 December theirs has turned while UTC's has not.
function playersYearStart(now) {
  return Date.UTC(new Date((Number(now) + ZONE) * 1000).getUTCFullYear(), 0, 1) / 1000 - ZONE;
}

// The seasons of a seed made at `now`: the `shift` of their times and `day`
// to move a play date with them.
function seasonsAt(now) {
  const shift = shiftFor(DEMO_MOMENT, now);
  return { shift, day: (text) => shiftDay(text, shift) };
}

module.exports = { HOUR, DAY, DEMO_MOMENT, shiftFor, shiftDay, playersYearStart, seasonsAt };
