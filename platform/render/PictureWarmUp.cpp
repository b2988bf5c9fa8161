#include "render/PictureWarmUp.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "render/RenderContext.h"
#include "uikit/DisplayPreparation.h"
#include "uikit/UIImage.h"

namespace {

// Two workers: a screen's pictures are decoded about twice as fast as one
// worker while leaving the other cores to the app's launch.
constexpr std::size_t kPictureWarmUpThreads = 2;

// Threads and queue are guarded by `mutex`. A queued picture is held strongly
// until converted, so its address stays its own (the conversion cache's key).
// The images themselves are safe to read from any thread (their decode is
// serialised inside UIImage); the conversion cache has its own lock.
struct PictureWarmUpState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Ref<UIImage>> queue;
    std::vector<std::thread> workers;
    std::size_t busy = 0;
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
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
        state.changed.wait(lock, [&] { return !state.running || !state.queue.empty(); });
        if (!state.running) return;
        Ref<UIImage> image = std::move(state.queue.front());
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

void enqueuePictureForWarmUp(const Ref<UIImage>& image) {
    auto& state = pictureWarmUpState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.running) return;
    state.queue.push_back(image);
    if (state.workers.empty()) {
        for (std::size_t i = 0; i < kPictureWarmUpThreads; ++i) state.workers.emplace_back(runPictureWarmUpWorker);
    }
    state.changed.notify_one();
}

}  // namespace

void PictureWarmUp::start() {
    auto& state = pictureWarmUpState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.running) return;
        state.running = true;
    }
    DisplayPreparation::setImageHandler(enqueuePictureForWarmUp);
}

void PictureWarmUp::stop() {
    auto& state = pictureWarmUpState();
    DisplayPreparation::setImageHandler(nullptr);
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.running = false;
        state.queue.clear();
        workers.swap(state.workers);
    }
    state.changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void PictureWarmUp::waitUntilIdle() {
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.changed.wait(lock, [&] { return state.queue.empty() && state.busy == 0; });
}
