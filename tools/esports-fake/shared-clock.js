'use strict';
// The clock the device and the servers of a run share (core/SharedClock.h of
// the C++ side): a file holding one 64-bit count of microseconds since 1970
// in the machine's byte order, 0 until the simulator first sets it.
const fs = require('fs');
const os = require('os');

const SIZE = 8;

// A reader of the clock shared through `file`, made 8 bytes of zeros when it
// is shorter: it answers Unix seconds (with a fraction), or null while
// nobody has set the clock. Throws when the file cannot be opened.
function open(file) {
  const fd = fs.openSync(file, fs.constants.O_RDWR | fs.constants.O_CREAT, 0o600);
  if (fs.fstatSync(fd).size < SIZE) fs.ftruncateSync(fd, SIZE);
  const word = Buffer.alloc(SIZE);
  const littleEndian = os.endianness() === 'LE';
  return () => {
    if (fs.readSync(fd, word, 0, SIZE, 0) < SIZE) return null;
    const micros = littleEndian ? word.readBigInt64LE(0) : word.readBigInt64BE(0);
    return micros === 0n ? null : Number(micros) / 1e6;
  };
}

module.exports = { open };
