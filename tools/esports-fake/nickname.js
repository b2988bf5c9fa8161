'use strict';
// A player's name and face as the community server keeps them, checked once
// more before others see them: the personal centre's rules for a name (not
// blank, no space, at most seven UTF-16 units) and no control, format,
// invisible or direction-changing characters; a face only as an http(s)
// address.

const MAX_UNITS = 7;
// The names rule of the app and the community (str::hasHiddenOrReorderingCharacter
// and str::hasSpace), run against the same table (tests/data/names/player-names.json):
// any space (U+3000 too), controls and format characters (U+FFF9 to U+FFFB,
// U+0600 to U+0605 among them), private use, lone surrogates, line and
// paragraph separators, the blank-looking U+2800 and U+FFFC, the
// default-ignorable characters, and a variation selector anywhere but where
// it chooses how the character before it looks. The classes of the
// characters are the app's, on its Unicode version, not Node's: the build's
// ov-name-classes writes them from the app's rule (test name_classes_table).
const NAME_CLASSES = require('./name-classes.json').classes;
const KEYCAP_BASE = /^[0-9#*]$/;

// Whether the code point lies in one of the class's sorted [first, last] ranges.
function inClass(name, codePoint) {
  const ranges = NAME_CLASSES[name];
  let low = 0;
  let high = ranges.length / 2 - 1;
  while (low <= high) {
    const mid = (low + high) >> 1;
    if (codePoint < ranges[2 * mid]) high = mid - 1;
    else if (codePoint > ranges[2 * mid + 1]) low = mid + 1;
    else return true;
  }
  return false;
}

// The presentation selectors after an emoji (a digit, "#" or "*" only as a
// keycap, U+20E3 next), the others after a Han ideograph.
function inVariationSequence(before, selector, after) {
  if (before === undefined) return false;
  if (selector !== '\ufe0e' && selector !== '\ufe0f') return inClass('ideograph', before.codePointAt(0));
  if (KEYCAP_BASE.test(before)) return after === '\u20e3';
  return inClass('emoji', before.codePointAt(0));
}

function acceptableName(name) {
  if (typeof name !== 'string' || name.length === 0 || name.length > MAX_UNITS || name.trim() !== name) return false;
  const chars = Array.from(name);
  return chars.every((c, i) => {
    const codePoint = c.codePointAt(0);
    if (inClass('selector', codePoint)) return inVariationSequence(chars[i - 1], c, chars[i + 1]);
    return !inClass('hidden', codePoint) && !inClass('space', codePoint);
  });
}

function acceptableAvatar(url) {
  if (typeof url !== 'string' || url.length > 2048) return false;
  try {
    const parsed = new URL(url);
    return parsed.protocol === 'http:' || parsed.protocol === 'https:';
  } catch (error) {
    return false;
  }
}

module.exports = { acceptableName, acceptableAvatar, MAX_UNITS };
