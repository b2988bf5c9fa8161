#pragma once
// The app's image cache keyed by picture URL: the platform image cache
// (memory limited by cost, disk under Library/Caches/ImageCache) seen as
// pictures. `ImageCache::shared()` is the platform cache itself
// (setMaxMemoryCost, diskImageExists, storeImageData, ...); the functions
// below add decoding through UIImage and prefetching through the platform
// HTTP layer (ImageLoader).
//
// What it cannot do here: only PNG, JPEG and GIF (its first frame) decode
// into pictures. Other formats the downloader accepts (WebP, ...) are cached
// but read as "no picture".
#include <functional>
#include <string>
#include <vector>

#include "network/cache/ImageCache.h"
#include "network/cache/ImageLoader.h"

class UIImage;

namespace ImageCache_WebImage {

// The cached picture of a URL (memory, else disk), decoded; null when it is
// not cached. Data that does not decode is removed from the cache.
Ref<UIImage> imageFromCacheForKey(const std::string& url);
// Whether a picture that decodes is cached for the URL.
bool imageExistsForKey(const std::string& url);
// Stores a picture (as PNG) under the URL; false when it cannot be encoded.
bool storeImage(const Ref<UIImage>& image, const std::string& url, bool toDisk = true);
// Downloads the pictures not cached yet into the cache; the completion runs
// on the main thread with (pictures now cached, pictures that failed).
void prefetch(const std::vector<std::string>& urls, ImageLoader::PrefetchCompletion completion = {});

}  // namespace ImageCache_WebImage
