#include "uikit/DisplayPreparation.h"

#include <atomic>

namespace {

// Read on every image set, written once by a run that draws: an atomic load is
// all a run without a handler pays.
std::atomic<DisplayPreparation::ImageHandler> gDisplayPreparationImageHandler{nullptr};

}  // namespace

void DisplayPreparation::setImageHandler(ImageHandler handler) {
    gDisplayPreparationImageHandler.store(handler, std::memory_order_release);
}

void DisplayPreparation::imageWillShow(const Ref<UIImage>& image) {
    if (!image) return;
    if (ImageHandler handler = gDisplayPreparationImageHandler.load(std::memory_order_acquire)) handler(image);
}
