/*
 * Connects image views to the shared image loader. A view's target is found again through a table
 * of weak references, and the loader calls it to show the placeholder and later the bytes, as a
 * playing GIF or a still picture. A repeated load hands over the same target while the earlier one
 * is under way, which lets the loader replace that one. Starting a load marks the view as awaited;
 * its completion or a cancel clears the mark.
 */
#include "device/imagecache/UIImageView+WebCache.h"

#include <filesystem>
#include <map>

#include "device/gif/AnimatedGif.h"
#include "device/imagecache/AwaitedPictures.h"
#include "device/gif/UIImageView+AnimatedGif.h"
#include "foundation/StringUtil.h"
#include "network/cache/ImageDownloader.h"
#include "network/cache/ImageLoader.h"
#include "uikit/CarouselView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

// The loader's target for one image view. It lives as long as a load of it
// is on its way (the load's completion holds it).
class ImageViewTarget : public NSObject, public ImageLoadTarget {
public:
    explicit ImageViewTarget(const Ref<UIImageView>& view) : view_(view) {}

    Ref<UIImageView> view() const { return view_.lock(); }

    void imageLoadShowPlaceholder(const Ref<NSObject>& placeholder) override {
        auto view = view_.lock();
        if (!view) return;
        // A reused view may still be playing a GIF, which would hide the placeholder, so the
        // animation is stopped first.
        UIImageView_AnimatedGif::clearAnimation(view);
        view->setImage(as<UIImage>(placeholder));
    }
    void imageLoadShowImageData(const std::shared_ptr<const Bytes>& data) override {
        auto view = view_.lock();
        if (!view || !data) return;
        // GIF bytes go to the animation code even if they hold a single frame. When neither branch
        // gets a picture out of the bytes, the view keeps what it shows.
        if (AnimatedGif::isGifData(*data)) {
            UIImageView_AnimatedGif::showGifData(view, *data);
        } else if (auto image = UIImage::imageWithData(*data)) {
            view->setImage(image);
        }
    }

private:
    Weak<UIImageView> view_;
};

// The references are weak so that the table does not prolong a target's life beyond its loads.
std::map<const UIImageView*, Weak<ImageViewTarget>>& targets() {
    static std::map<const UIImageView*, Weak<ImageViewTarget>> table;
    return table;
}

Ref<ImageViewTarget> targetFor(const Ref<UIImageView>& imageView, bool create) {
    auto& table = targets();
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = table.find(imageView.get()); it != table.end()) {
        auto target = it->second.lock();
        // The view is compared as well as the address. If view A dies during a load, its target
        // lives on with an empty view; a new view B at the same address finds that target, fails
        // this test and gets its own, which replaces the entry.
        if (target && target->view() == imageView) return target;
    }
    if (!create) return nullptr;
    auto target = New<ImageViewTarget>(imageView);
    table[imageView.get()] = target;
    return target;
}

}  // namespace

namespace UIImageView_WebCache {

void setImageWithURL(const Ref<UIImageView>& imageView, const std::string& url, const Ref<UIImage>& placeholder,
                     Completion completion) {
    if (!imageView) return;
    auto target = targetFor(imageView, true);
    // Cleared when this load has shown its picture or failed; a later load
    // of the view cancels this one and sets it again.
    AwaitedPictures::setAwaiting(imageView, true);
    ImageLoader::shared().setImage(
        target, url, placeholder,
        [target, completion = std::move(completion)](ImageData data, const Ref<NSError>& error, ImageCacheType,
                                                     const std::string&) {
            // The mark is cleared before the caller's completion runs, so a new load started from
            // there keeps its own mark. The view may be gone by now, and setAwaiting ignores null.
            AwaitedPictures::setAwaiting(target->view(), false);
            if (!completion) return;
            // The bytes are decoded here for the caller alone. The image is null both when there
            // are no bytes and when they do not decode, so a null image can come with a null
            // error.
            completion(data ? AnimatedGif::stillImageWithData(*data) : nullptr, error);
        });
}

void setImageWithAppFile(const Ref<UIImageView>& imageView, const std::string& path, const Ref<UIImage>& placeholder,
                         Completion completion) {
    if (!imageView) return;
    const std::filesystem::path file(path);
    // The folder must be allowed before the load starts. For "/a/b/c.gif" that is "/a/b".
    ImageDownloader::shared().allowLocalFolder(file.parent_path().string());
    setImageWithURL(imageView, "file://" + str::percentEncode(file.string(), "/"), placeholder, std::move(completion));
}

void cancelCurrentImageLoad(const Ref<UIImageView>& imageView) {
    if (!imageView) return;
    // Looked up without creating, since a view with no target has no load to cancel.
    if (auto target = targetFor(imageView, false)) ImageLoader::shared().cancelCurrentImageLoad(target.get());
    AwaitedPictures::setAwaiting(imageView, false);
}

}  // namespace UIImageView_WebCache

namespace UIImageView_WebCache {

void installCarouselImageLoader() {
    CarouselView::setImageLoader([](const Ref<UIImageView>& view, const std::string& url, const Ref<UIImage>& placeholder) {
        setImageWithURL(view, url, placeholder);
    });
}

}  // namespace UIImageView_WebCache
