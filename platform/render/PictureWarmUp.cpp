#include "render/PictureWarmUp.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ProcessHeap.h"
#include "render/RenderContext.h"
#include "uikit/UIImage.h"

namespace {

// A screen's pictures are mostly one or two large ones and many icons: two
// workers take the large ones side by side and leave the other cores to the app.
constexpr std::size_t kPictureWarmUpThreads = 2;

// Threads and queue are guarded by `mutex`. A queued picture is held strongly
// until converted, so its address stays its own (the conversion cache's key).
// Workers touch nothing but the image (whose decode UIImage serialises itself)
// and the conversion cache (which has its own lock); views are only read on
// the main thread, by ShownContent.
struct PictureWarmUpState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Ref<const UIImage>> queue;
    std::vector<std::thread> workers;
    std::size_t busy = 0;
    // Workers whose heap is set up (their own arena made and advised).
    std::size_t settled = 0;
    bool running = false;

    // A process that ends without stop() (a test binary) lets the workers
    // finish their picture instead of destroying running threads.
    ~PictureWarmUpState() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            running = false;
            queue.clear();
        }
        changed.notify_all();
        for (std::thread& worker : workers) worker.join();
    }
};

PictureWarmUpState& pictureWarmUpState() {
    static PictureWarmUpState state;
    return state;
}

void runPictureWarmUpWorker() {
    // A decoded picture below a few megabytes lands in this thread's heap and
    // is written whole: a fault per page otherwise.
    ProcessHeap::adviseThreadHeap();
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    ++state.settled;
    state.changed.notify_all();
    for (;;) {
        state.changed.wait(lock, [&] { return !state.running || !state.queue.empty(); });
        if (!state.running) return;
        Ref<const UIImage> image = std::move(state.queue.front());
        state.queue.pop_front();
        ++state.busy;
        lock.unlock();
        RenderContext::preparePicture(*image);
        image.reset();
        lock.lock();
        --state.busy;
        state.changed.notify_all();
    }
}

}  // namespace

void PictureWarmUp::start() {
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (state.running) return;
    state.running = true;
    // The workers start now, before the app's threads, so that each makes a
    // heap of its own before threads are made to share (ProcessHeap::
    // shareThreadArenas); start() returns once they have.
    while (state.workers.size() < kPictureWarmUpThreads) state.workers.emplace_back(runPictureWarmUpWorker);
    state.changed.wait(lock, [&] { return state.settled >= state.workers.size(); });
}

void PictureWarmUp::prepare(const std::vector<Ref<const UIImage>>& pictures) {
    if (pictures.empty()) return;
    auto& state = pictureWarmUpState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.running) return;
    state.queue.insert(state.queue.end(), pictures.begin(), pictures.end());
    state.changed.notify_all();
}

void PictureWarmUp::stop() {
    auto& state = pictureWarmUpState();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.running = false;
        state.queue.clear();
        workers.swap(state.workers);
        state.settled = 0;
    }
    state.changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void PictureWarmUp::waitUntilIdle() {
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.changed.wait(lock, [&] { return state.queue.empty() && state.busy == 0; });
}
