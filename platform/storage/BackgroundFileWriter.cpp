#include "storage/BackgroundFileWriter.h"

#include <condition_variable>
#include <list>
#include <map>
#include <mutex>

#include "core/DispatchQueue.h"
#include "storage/AtomicFile.h"

namespace {

struct BackgroundFileWrite {
    std::string path;
    Bytes contents;
    bool flushToDisk = false;
    BackgroundFileWriter::FailureHandler onFailure;
    bool started = false;
};

struct BackgroundFileWriterState {
    std::mutex mutex;
    std::condition_variable ended;
    // In the order handed over; per file at most one started and one waiting.
    // A list, so that a started write stays put while others come and go.
    std::list<BackgroundFileWrite> writes;
    std::map<std::string, Ref<NSError>> failures;
    bool drainScheduled = false;
};

BackgroundFileWriterState& backgroundFileWriterState() {
    // Never destroyed: a worker may still end a write while the process exits.
    static auto* state = new BackgroundFileWriterState;
    return *state;
}

void drainBackgroundFileWrites();

// True when the caller is to schedule a drain, which it does after releasing
// the lock.
bool claimBackgroundFileDrain(BackgroundFileWriterState& s) {
    if (s.drainScheduled) return false;
    for (const auto& write : s.writes) {
        if (!write.started) {
            s.drainScheduled = true;
            return true;
        }
    }
    return false;
}

bool backgroundFileBeingWritten(const BackgroundFileWriterState& s, const std::string& path) {
    for (const auto& write : s.writes) {
        if (write.started && write.path == path) return true;
    }
    return false;
}

// The first waiting write (of `path`, if given) whose file is not being
// written: two writes of one file never overlap, so they end in order.
std::list<BackgroundFileWrite>::iterator startBackgroundFileWrite(BackgroundFileWriterState& s,
                                                                  const std::string* path) {
    for (auto it = s.writes.begin(); it != s.writes.end(); ++it) {
        if (it->started || (path && it->path != *path) || backgroundFileBeingWritten(s, it->path)) continue;
        it->started = true;
        return it;
    }
    return s.writes.end();
}

// Writes with the lock released; the lock is held again on return.
void runBackgroundFileWrite(BackgroundFileWriterState& s, std::unique_lock<std::mutex>& lock,
                            std::list<BackgroundFileWrite>::iterator write) {
    lock.unlock();
    Ref<NSError> error;
    const bool ok = storage::replaceFile(write->path, write->contents, write->flushToDisk, &error);
    if (!ok && write->onFailure) write->onFailure(error);
    lock.lock();
    if (!ok) s.failures[write->path] = error;
    s.writes.erase(write);
    s.ended.notify_all();
    // A write of this file handed over meanwhile was left for later.
    if (claimBackgroundFileDrain(s)) {
        lock.unlock();
        DispatchQueue::global()->async(drainBackgroundFileWrites);
        lock.lock();
    }
}

void drainBackgroundFileWrites() {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        const auto write = startBackgroundFileWrite(s, nullptr);
        if (write == s.writes.end()) break;
        runBackgroundFileWrite(s, lock, write);
    }
    // What is left waits for a write of its file that runs elsewhere, which
    // schedules a drain again when it ends.
    s.drainScheduled = false;
}

bool backgroundFileWritePending(const BackgroundFileWriterState& s, const std::string* path) {
    for (const auto& write : s.writes) {
        if (!path || write.path == *path) return true;
    }
    return false;
}

// Runs the waiting writes (of `path`, if given) on the calling thread and
// waits for the started ones.
void finishBackgroundFileWrites(const std::string* path) {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        const auto write = startBackgroundFileWrite(s, path);
        if (write != s.writes.end()) {
            runBackgroundFileWrite(s, lock, write);
        } else if (backgroundFileWritePending(s, path)) {
            s.ended.wait(lock);
        } else {
            return;
        }
    }
}

}  // namespace

void BackgroundFileWriter::write(const std::string& path, Bytes contents, bool flushToDisk, FailureHandler onFailure) {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (auto& waiting : s.writes) {
        if (waiting.started || waiting.path != path) continue;
        waiting.contents = std::move(contents);
        waiting.flushToDisk = waiting.flushToDisk || flushToDisk;
        waiting.onFailure = std::move(onFailure);
        return;
    }
    s.writes.push_back(BackgroundFileWrite{path, std::move(contents), flushToDisk, std::move(onFailure)});
    const bool schedule = claimBackgroundFileDrain(s);
    lock.unlock();
    if (schedule) DispatchQueue::global()->async(drainBackgroundFileWrites);
}

void BackgroundFileWriter::waitFor(const std::string& path) { finishBackgroundFileWrites(&path); }

void BackgroundFileWriter::waitForAll() { finishBackgroundFileWrites(nullptr); }

Ref<NSError> BackgroundFileWriter::takeFailure(const std::string& path) {
    auto& s = backgroundFileWriterState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.failures.find(path);
    if (it == s.failures.end()) return nullptr;
    Ref<NSError> error = std::move(it->second);
    s.failures.erase(it);
    return error;
}
