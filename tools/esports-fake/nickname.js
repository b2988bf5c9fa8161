'use strict';
// A player's name and face as the community server keeps them, checked once
// more before others see them: the personal centre's rules for a name (not
// blank, no space, at most seven UTF-16 units) and no control, invisible or
// direction-changing characters; a face only as an http(s) address.

const MAX_UNITS = 7;
// Any space (U+3000 too), controls, line and paragraph separators, bidi
// controls, the blank-looking U+2800 and U+FFFC, and the default-ignorable
// characters but the variation selectors (an emoji's "❤️"; the presentation
// selectors U+FE0E/U+FE0F only after an emoji): the community's own rule
// (CommunityNickname).
const FORBIDDEN = /[\p{Zs}\p{Cc}\p{Zl}\p{Zp}\p{Bidi_Control}\u2800\ufffc]|(?!\p{Variation_Selector})\p{Default_Ignorable_Code_Point}|(?<!\p{Emoji})[\ufe0e\ufe0f]/u;

function acceptableName(name) {
  return typeof name === 'string' && name.length > 0 && name.length <= MAX_UNITS && name.trim() === name &&
    !FORBIDDEN.test(name) && !/[\ud800-\udfff]/.test(name.replace(/[\ud800-\udbff][\udc00-\udfff]/g, ''));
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
