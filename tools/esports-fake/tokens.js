'use strict';
// The esports token the servers issue at sign-in and check on every use:
// "UID.EXPIRY.MAC", the uid and the Unix second it expires at as decimal
// text, MAC the lower-case hex HMAC-SHA-256 of "UID.EXPIRY" under the servers'
// token key. The chat broker's plugin reads the same form
// (tools/chat-broker/ServerToken). Also the sign-in's question to the
// community server: whose session is this sid, and the player's name and
// face as the community keeps them.

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');

const MAX_DIGITS = 15;
const NUMBER = new RegExp('^(0|[1-9][0-9]{0,' + (MAX_DIGITS - 1) + '})$');

function readKeyFile(file) {
  const key = fs.readFileSync(file, 'utf8').split('\n')[0];
  return Buffer.byteLength(key) >= 32 ? key : '';
}

function mac(text, key) {
  return crypto.createHmac('sha256', key).update(text).digest('hex');
}

function sign(uid, expiry, key) {
  if (!NUMBER.test(String(uid)) || !NUMBER.test(String(expiry)) || !key) return null;
  const body = uid + '.' + expiry;
  return body + '.' + mac(body, key);
}

// {uid, expiry} of a token whose MAC holds; null otherwise (expiry unchecked).
function verify(token, key) {
  if (typeof token !== 'string' || !key) return null;
  const parts = token.split('.');
  if (parts.length !== 3 || !NUMBER.test(parts[0]) || !NUMBER.test(parts[1]) || !/^[0-9a-f]{64}$/.test(parts[2])) {
    return null;
  }
  const expected = Buffer.from(mac(parts[0] + '.' + parts[1], key), 'hex');
  if (!crypto.timingSafeEqual(expected, Buffer.from(parts[2], 'hex'))) return null;
  return { uid: Number(parts[0]), expiry: Number(parts[1]) };
}

function isLoopbackUrl(text) {
  try {
    const url = new URL(text);
    return url.protocol === 'http:' && url.hostname === '127.0.0.1';
  } catch (error) {
    return false;
  }
}

// POST {"sid"} to the community server's session check; {uid, userName,
// photoUrl} as it answers them (the last two may be missing), or null.
function confirmSession(communityUrl, sid) {
  if (typeof sid !== 'string' || !sid) return Promise.resolve(null);
  return new Promise((resolve) => {
    const body = JSON.stringify({ sid });
    const request = http.request(communityUrl, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) },
      timeout: 5000,
    }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        try {
          const reply = JSON.parse(Buffer.concat(chunks).toString('utf8'));
          const known = response.statusCode === 200 && reply && Number.isSafeInteger(reply.uid) && reply.uid >= 0;
          resolve(known ? { uid: reply.uid, userName: reply.userName, photoUrl: reply.photoUrl } : null);
        } catch (error) {
          resolve(null);
        }
      });
    });
    request.on('timeout', () => request.destroy());
    request.on('error', () => resolve(null));
    request.end(body);
  });
}

module.exports = { readKeyFile, sign, verify, isLoopbackUrl, confirmSession };
