#include "storage/BackgroundFileWriter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "core/DispatchQueue.h"
#include "storage/AtomicFile.h"

namespace {

struct BackgroundFileWrite {
    std::string path;
    Bytes contents;
    bool flushToDisk = false;
    BackgroundFileWriter::FailureHandler onFailure;
};

struct BackgroundFileWriterState {
    std::mutex mutex;
    std::condition_variable ended;
    std::deque<BackgroundFileWrite> waiting;  // at most one per file, in the order handed over
    std::set<std::string> writing;            // files being written now
    std::map<std::string, Ref<NSError>> failures;
    bool drainScheduled = false;
};

BackgroundFileWriterState& backgroundFileWriterState() {
    // Never destroyed: a worker may still end a write while the process exits.
    static auto* state = new BackgroundFileWriterState;
    return *state;
}

void scheduleBackgroundFileDrain(BackgroundFileWriterState& s, std::unique_lock<std::mutex>& lock);

// The first waiting write (of `path`, if given) whose file is not being
// written: two writes of one file never overlap, so they end in order.
std::optional<BackgroundFileWrite> takeBackgroundFileWrite(BackgroundFileWriterState& s, const std::string* path) {
    for (auto it = s.waiting.begin(); it != s.waiting.end(); ++it) {
        if ((path && it->path != *path) || s.writing.count(it->path) > 0) continue;
        BackgroundFileWrite write = std::move(*it);
        s.waiting.erase(it);
        s.writing.insert(write.path);
        return write;
    }
    return std::nullopt;
}

// Writes with the lock released; the lock is held again on return.
void runBackgroundFileWrite(BackgroundFileWriterState& s, std::unique_lock<std::mutex>& lock,
                            BackgroundFileWrite write) {
    lock.unlock();
    Ref<NSError> error;
    const bool ok = storage::replaceFile(write.path, write.contents, write.flushToDisk, &error);
    if (!ok && write.onFailure) write.onFailure(error);
    lock.lock();
    s.writing.erase(write.path);
    if (!ok) s.failures[write.path] = error;
    s.ended.notify_all();
    // A write handed over meanwhile for this file was left for later.
    scheduleBackgroundFileDrain(s, lock);
}

void drainBackgroundFileWrites() {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.drainScheduled = false;
    while (auto write = takeBackgroundFileWrite(s, nullptr)) runBackgroundFileWrite(s, lock, std::move(*write));
}

void scheduleBackgroundFileDrain(BackgroundFileWriterState& s, std::unique_lock<std::mutex>& lock) {
    if (s.drainScheduled || s.waiting.empty()) return;
    s.drainScheduled = true;
    lock.unlock();
    DispatchQueue::global()->async(drainBackgroundFileWrites);
    lock.lock();
}

bool backgroundFileWritePending(const BackgroundFileWriterState& s, const std::string& path) {
    if (s.writing.count(path) > 0) return true;
    for (const auto& write : s.waiting) {
        if (write.path == path) return true;
    }
    return false;
}

}  // namespace

void BackgroundFileWriter::write(const std::string& path, Bytes contents, bool flushToDisk, FailureHandler onFailure) {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (auto& waiting : s.waiting) {
        if (waiting.path != path) continue;
        waiting.contents = std::move(contents);
        waiting.flushToDisk = waiting.flushToDisk || flushToDisk;
        waiting.onFailure = std::move(onFailure);
        return;
    }
    s.waiting.push_back(BackgroundFileWrite{path, std::move(contents), flushToDisk, std::move(onFailure)});
    scheduleBackgroundFileDrain(s, lock);
}

void BackgroundFileWriter::waitFor(const std::string& path) {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        if (auto write = takeBackgroundFileWrite(s, &path)) {
            runBackgroundFileWrite(s, lock, std::move(*write));
        } else if (backgroundFileWritePending(s, path)) {
            s.ended.wait(lock);
        } else {
            return;
        }
    }
}

void BackgroundFileWriter::waitForAll() {
    auto& s = backgroundFileWriterState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        if (auto write = takeBackgroundFileWrite(s, nullptr)) {
            runBackgroundFileWrite(s, lock, std::move(*write));
        } else if (!s.waiting.empty() || !s.writing.empty()) {
            s.ended.wait(lock);
        } else {
            return;
        }
    }
}

Ref<NSError> BackgroundFileWriter::takeFailure(const std::string& path) {
    auto& s = backgroundFileWriterState();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.failures.find(path);
    if (it == s.failures.end()) return nullptr;
    Ref<NSError> error = std::move(it->second);
    s.failures.erase(it);
    return error;
}
