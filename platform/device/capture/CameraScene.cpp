/*
 * Holds the current picture and weak references to the outputs that want to see it, all under one
 * mutex. Showing a picture stores it, then passes it to the outputs whose session is running. An
 * output added later isn't handed the picture already in view; it waits for the next one shown.
 */
#include "device/capture/CameraScene.h"

#include <mutex>
#include <vector>

#include "device/capture/CaptureMetadataOutput.h"
#include "uikit/UIImage.h"

namespace {

struct CameraSceneState {
    std::mutex mutex;
    Ref<UIImage> picture;
    std::vector<Weak<CaptureMetadataOutput>> outputs;
};

CameraSceneState& cameraSceneState() {
    static CameraSceneState state;
    return state;
}

}  // namespace

void CameraScene::show(const Ref<UIImage>& picture) {
    // Strong references keep the outputs alive once the lock is released.
    std::vector<Ref<CaptureMetadataOutput>> live;
    {
        auto& state = cameraSceneState();
        std::lock_guard lock(state.mutex);
        state.picture = picture;
        std::erase_if(state.outputs, [](const Weak<CaptureMetadataOutput>& output) { return output.expired(); });
        for (const auto& weak : state.outputs) {
            if (auto output = weak.lock()) live.push_back(output);
        }
    }
    // A null picture clears the view and leaves nothing to read.
    if (!picture) return;
    for (const auto& output : live) {
        // Runs outside the lock because the mutex isn't recursive: a call back into CameraScene
        // from here would otherwise deadlock.
        if (output->isSessionRunning()) output->readPicture(picture);
    }
}

Ref<UIImage> CameraScene::picture() {
    auto& state = cameraSceneState();
    std::lock_guard lock(state.mutex);
    return state.picture;
}

void CameraScene::resetForTesting() {
    auto& state = cameraSceneState();
    std::lock_guard lock(state.mutex);
    state.picture = nullptr;
    state.outputs.clear();
}

void CameraScene::addOutput(const Weak<CaptureMetadataOutput>& output) {
    auto& state = cameraSceneState();
    std::lock_guard lock(state.mutex);
    state.outputs.push_back(output);
}
