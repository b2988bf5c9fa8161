#include "render/PictureWarmUp.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "render/RenderContext.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

namespace {

// A screen's pictures are mostly one or two large ones and many icons: two
// workers take the large ones side by side and leave the other cores to the app.
constexpr std::size_t kPictureWarmUpThreads = 2;

// Threads and queue are guarded by `mutex`. A queued picture is held strongly
// until converted, so its address stays its own (the conversion cache's key).
// Workers touch nothing but the image (whose decode UIImage serialises itself)
// and the conversion cache (which has its own lock); views are only read on
// the main thread, by prepareShown.
struct PictureWarmUpState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Ref<const UIImage>> queue;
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

// The pictures drawLayer would ask for, in its order, skipping what it skips.
void collectShownPictures(const CALayer& layer, bool root, std::vector<Ref<const UIImage>>& pictures) {
    if ((layer.isHidden() && !root) || layer.opacity() < 0.01) return;
    if (const Ref<UIColor>& background = layer.backgroundColor(); background && background->patternImage()) {
        pictures.push_back(background->patternImage());
    }
    if (layer.contents()) pictures.push_back(layer.contents());
    if (auto* imageView = dynamic_cast<UIImageView*>(layer.owningView())) {
        if (Ref<UIImage> shown = imageView->displayedImage()) pictures.push_back(shown);
    }
    for (const Ref<CALayer>& sublayer : layer.sublayers()) collectShownPictures(*sublayer, false, pictures);
}

}  // namespace

void PictureWarmUp::start() {
    auto& state = pictureWarmUpState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.running = true;
}

void PictureWarmUp::prepareShown(const UIView& root) {
    auto& state = pictureWarmUpState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.running) return;
    }
    std::vector<Ref<const UIImage>> pictures;
    collectShownPictures(*root.layer(), true, pictures);
    std::unordered_set<const UIImage*> seen;
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.running) return;
    for (Ref<const UIImage>& picture : pictures) {
        if (seen.insert(picture.get()).second) state.queue.push_back(std::move(picture));
    }
    if (state.queue.empty()) return;
    while (state.workers.size() < kPictureWarmUpThreads) state.workers.emplace_back(runPictureWarmUpWorker);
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
    }
    state.changed.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void PictureWarmUp::waitUntilIdle() {
    auto& state = pictureWarmUpState();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.changed.wait(lock, [&] { return state.queue.empty() && state.busy == 0; });
}
