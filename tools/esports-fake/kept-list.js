'use strict';
// The newest entries of a stream, at most `count` of them and `bytes` in all
// (each entry as JSON), the oldest dropped first: what the fake keeps of its
// requests and events, so that no stream of requests fills it. An entry may
// still change after it is added (a request's record is filled in as the
// request is answered); measure() counts it again then.

const SIZE = Symbol('kept bytes');
const DROPPED = Symbol('dropped');

class KeptList {
  constructor({ count, bytes }) {
    this.limits = { count, bytes };
    this.clear();
  }

  clear() {
    for (const entry of this.items || []) entry[DROPPED] = true;
    this.items = [];
    this.bytes = 0;
    // Entries dropped since the last clear(): the first kept is the
    // dropped-th of the stream.
    this.dropped = 0;
  }

  push(entry) {
    entry[SIZE] = 0;
    this.items.push(entry);
    this.measure(entry);
  }

  // Counts the entry as it is now; nothing for one already dropped.
  measure(entry) {
    if (entry[DROPPED]) return;
    const size = Buffer.byteLength(JSON.stringify(entry));
    this.bytes += size - entry[SIZE];
    entry[SIZE] = size;
    while (this.items.length > this.limits.count || (this.bytes > this.limits.bytes && this.items.length > 1)) {
      const oldest = this.items.shift();
      oldest[DROPPED] = true;
      this.bytes -= oldest[SIZE];
      this.dropped += 1;
    }
  }

  // The entries from the `from`th of the stream on (counting dropped ones).
  from(from) {
    return this.items.slice(Math.max(0, from - this.dropped));
  }

  counters() {
    return { count: this.items.length, bytes: this.bytes, dropped: this.dropped };
  }
}

module.exports = { KeptList };
