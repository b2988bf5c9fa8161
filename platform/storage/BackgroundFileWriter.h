#pragma once
// Files replaced through storage::replaceFile off the caller's thread, in the
// order they were handed over. A write handed over while an earlier one of
// the same file still waits to start takes that one's place: the newer
// contents supersede the older, and a flush to the disk asked for by either is
// kept. So every file ends with the last contents handed over, and a flushed
// state is never left unflushed.
//
// The writes run on the global queue and count as background work: a process
// that waits for its background work before it leaves waits for them too.
// Whoever is about to read a file waits for its writes first (waitFor); a
// write that has not started by then runs on the waiting thread instead, so a
// wait never depends on a free worker.
#include <functional>
#include <string>

#include "core/Bytes.h"
#include "storage/NSError.h"

class BackgroundFileWriter {
public:
    // Runs, when the write failed, on the thread that ran it (a worker of the
    // global queue, or a thread waiting for the file).
    using FailureHandler = std::function<void(const Ref<NSError>&)>;

    static void write(const std::string& path, Bytes contents, bool flushToDisk, FailureHandler onFailure = {});
    // Returns once every write of `path` handed over before the call has ended.
    static void waitFor(const std::string& path);
    // Returns once every write handed over before the call has ended (a
    // process about to leave without waiting for its queues, say).
    static void waitForAll();
    // The latest failed write of `path` that nobody took yet, or null; taking
    // it clears it.
    static Ref<NSError> takeFailure(const std::string& path);
};
