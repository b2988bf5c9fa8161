'use strict';
// A player's name and face as the community server keeps them, checked once
// more before others see them: the personal centre's rules for a name (not
// blank, no space, at most seven UTF-16 units) and no control or
// direction-changing characters; a face only as an http(s) address.

const MAX_UNITS = 7;
// Controls, and the format characters that change direction or hide text.
const FORBIDDEN = /[\u0000-\u001f\u007f-\u009f\u200b-\u200f\u2028-\u202e\u2060-\u206f\ufeff ]/;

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
