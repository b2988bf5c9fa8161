/*
 * Keeps a process-wide table of image views that still wait for a picture, keyed by address and
 * paired with a weak reference, so the table keeps no view alive. Changing a mark sweeps out the
 * entries of dead views, while a query only looks past them. The on-screen count walks the
 * window's views and asks the table about the image views it meets.
 */
#include "device/imagecache/AwaitedPictures.h"

#include <map>

#include "uikit/UIImageView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

std::map<const UIImageView*, Weak<UIImageView>>& awaitedImageViews() {
    static std::map<const UIImageView*, Weak<UIImageView>> views;
    return views;
}

}  // namespace

namespace AwaitedPictures {

void setAwaiting(const Ref<UIImageView>& view, bool awaiting) {
    if (!view) return;
    auto& views = awaitedImageViews();
    // A view gone meanwhile left its entry; its address may be another view's now.
    std::erase_if(views, [](const auto& entry) { return entry.second.expired(); });
    if (awaiting) {
        views[view.get()] = view;
    } else {
        views.erase(view.get());
    }
}

bool isAwaiting(const UIImageView& view) {
    const auto& views = awaitedImageViews();
    const auto it = views.find(&view);
    // An entry whose view has died stays until the next change of a mark, so being found is not
    // enough.
    return it != views.end() && !it->second.expired();
}

std::size_t countOnScreen(const Ref<UIWindow>& window) {
    if (!window || awaitedImageViews().empty()) return 0;
    return UITestDriver(window)
        .findAll([](const UIView& v) {
            const auto* imageView = dynamic_cast<const UIImageView*>(&v);
            return imageView && isAwaiting(*imageView);
        })
        .size();
}

}  // namespace AwaitedPictures
