/*
 * Turns cached bytes into pictures and pictures into cached bytes, leaving storage and downloads
 * to the shared cache and loader. A lookup decodes the bytes on every call. The existence check is
 * that same lookup, so it costs a full decode and also drops an entry that does not decode.
 */
#include "device/imagecache/ImageCache.h"

#include "device/gif/AnimatedGif.h"
#include "uikit/UIImage.h"

namespace ImageCache_WebImage {

Ref<UIImage> imageFromCacheForKey(const std::string& url) {
    if (url.empty()) return nullptr;
    auto data = ImageLoader::shared().cachedImageDataForURL(url);
    if (!data) return nullptr;
    auto image = AnimatedGif::stillImageWithData(*data);
    // A damaged entry would otherwise be "cached" for ever and never shown.
    if (!image) ImageCache::shared().removeImage(url);
    return image;
}

bool imageExistsForKey(const std::string& url) { return imageFromCacheForKey(url) != nullptr; }

bool storeImage(const Ref<UIImage>& image, const std::string& url, bool toDisk) {
    if (!image || url.empty()) return false;
    auto png = UIImagePNGRepresentation(image);
    // An empty encoding means failure; storing it would leave an entry that no later lookup could
    // decode.
    if (png.empty()) return false;
    ImageCache::shared().storeImageData(std::make_shared<const Bytes>(std::move(png)), url, toDisk);
    return true;
}

void prefetch(const std::vector<std::string>& urls, ImageLoader::PrefetchCompletion completion) {
    ImageLoader::shared().prefetchURLs(urls, std::move(completion));
}

}  // namespace ImageCache_WebImage
