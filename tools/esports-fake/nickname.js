'use strict';
// A player's name and face as the community server keeps them, checked once
// more before others see them: the personal centre's rules for a name (not
// blank, no space, at most seven UTF-16 units) and no control, format,
// invisible or direction-changing characters; a face only as an http(s)
// address.

const MAX_UNITS = 7;
// The names rule of the app and the community (str::hasHiddenOrReorderingCharacter),
// run against the same table (tests/data/names/player-names.json): any space
// (U+3000 too), controls and format characters (U+FFF9 to U+FFFB, U+0600 to
// U+0605 among them), private use, lone surrogates, line and paragraph
// separators, the blank-looking U+2800 and U+FFFC, the default-ignorable
// characters, and a variation selector anywhere but where it chooses how
// the character before it looks.
const FORBIDDEN = /[\p{Zs}\p{Cc}\p{Cf}\p{Co}\p{Cs}\p{Zl}\p{Zp}\u2800\ufffc]|(?!\p{Variation_Selector})\p{Default_Ignorable_Code_Point}/u;
const SELECTOR = /^\p{Variation_Selector}$/u;
const KEYCAP_BASE = /^[0-9#*]$/;
const EMOJI = /^\p{Emoji}$/u;
const EMOJI_COMPONENT = /^\p{Emoji_Component}$/u;
const HAN = /^\p{Unified_Ideograph}$/u;

// The presentation selectors after an emoji (a digit, "#" or "*" only as a
// keycap, U+20E3 next), the others after a Han ideograph.
function inVariationSequence(before, selector, after) {
  if (before === undefined) return false;
  if (selector !== '\ufe0e' && selector !== '\ufe0f') return HAN.test(before);
  if (KEYCAP_BASE.test(before)) return after === '\u20e3';
  return EMOJI.test(before) && !EMOJI_COMPONENT.test(before);
}

function acceptableName(name) {
  if (typeof name !== 'string' || name.length === 0 || name.length > MAX_UNITS || name.trim() !== name ||
    FORBIDDEN.test(name)) return false;
  const chars = Array.from(name);
  return chars.every((c, i) => !SELECTOR.test(c) || inVariationSequence(chars[i - 1], c, chars[i + 1]));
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
