#pragma once
// Loads pictures by URL through the image cache: memory (answered at once,
// inside the call), then disk (read off the main thread), then the network
// (stored in memory and on disk). Completions run on the main thread; a
// cancelled load's completion never runs. Binds loads to targets (image views,
// buttons) with a placeholder, prefetches, and answers whether a URL's picture
// is cached.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "network/cache/ImageCache.h"
#include "network/cache/ImageDownloader.h"
#include "network/cache/ImageLoadTarget.h"

class NSError;

class ImageLoader {
public:
    using Completion = std::function<void(ImageData data, const Ref<NSError>& error, ImageCacheType cacheType,
                                          const std::string& url)>;
    using Token = std::uint64_t;
    // (pictures now cached, pictures that could not be loaded)
    using PrefetchCompletion = std::function<void(std::size_t finished, std::size_t failed)>;

    static ImageLoader& shared();
    ImageLoader(ImageCache& cache, ImageDownloader& downloader);

    ImageCache& imageCache() { return cache_; }
    ImageDownloader& imageDownloader() { return downloader_; }

    Token loadImage(const std::string& url, Completion completion);
    void cancelLoad(Token token);

    // Cancels the target's previous load, shows the placeholder and loads the
    // URL into the target; an empty or bad URL leaves the placeholder and
    // reports NSURLErrorBadURL. The target is held weakly. Main thread.
    void setImage(const Ref<ImageLoadTarget>& target, const std::string& url, const Ref<NSObject>& placeholder = nullptr,
                  Completion completion = {});
    void cancelCurrentImageLoad(const ImageLoadTarget* target);

    // Loads the pictures that are not cached yet into the cache.
    void prefetchURLs(const std::vector<std::string>& urls, PrefetchCompletion completion = {});
    void cancelPrefetching();

    // Loads whose completion has not run yet (cancelled ones do not count).
    std::size_t currentLoadCount();

    bool cachedImageExistsForURL(const std::string& url);
    // From memory, else from disk (synchronous); null when not cached.
    ImageData cachedImageDataForURL(const std::string& url);

private:
    struct Load;
    struct Fetch;

    void deliver(const std::shared_ptr<Load>& load, ImageData data, const Ref<NSError>& error, ImageCacheType type);
    void finishFetch(const std::shared_ptr<Fetch>& fetch, ImageData data, const Ref<NSError>& error,
                     ImageCacheType type);
    void download(const std::shared_ptr<Fetch>& fetch);
    void forget(Token token);

    ImageCache& cache_;
    ImageDownloader& downloader_;
    std::mutex mutex_;
    std::map<Token, std::shared_ptr<Load>> loads_;
    std::map<std::string, std::shared_ptr<Fetch>> fetches_;  // by URL
    std::map<const ImageLoadTarget*, Token> targetLoads_;
    std::vector<Token> prefetches_;
    Token nextToken_ = 1;
};
