/*
 * Answers image requests from memory, disk or network, with one Fetch serving the overlapping
 * loads of a URL. loadImage either delivers a memory hit or queues a disk lookup, which goes on to
 * a download when the disk has nothing; both ways end in finishFetch, which hands each waiting
 * Load to deliver. mutex_ guards the tables of loads, fetches, targets and prefetches; it is not
 * recursive, so deliver and cancelLoad must be called with it released. Target loads and
 * prefetches are built on loadImage and cancelled by token.
 */
#include "network/cache/ImageLoader.h"

#include <atomic>

#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "network/http/NSURLError.h"

struct ImageLoader::Load {
    Token token = 0;
    std::string url;
    Completion completion;
    std::atomic<bool> cancelled{false};
};

// One disk lookup, then at most one download, shared by every load of a URL
// that arrives before it ends.
struct ImageLoader::Fetch {
    std::string url;
    std::vector<std::shared_ptr<Load>> loads;
    // Zero until downloadImage has returned a token; until then cancelLoad has nothing to cancel
    // and leaves that to download().
    ImageDownloader::Token download = 0;
    bool abandoned = false;  // every load was cancelled
};

ImageLoader& ImageLoader::shared() {
    // Never deleted: queued work captures a bare this, so the loader has to outlive it.
    static auto* loader = new ImageLoader(ImageCache::shared(), ImageDownloader::shared());
    return *loader;
}

ImageLoader::ImageLoader(ImageCache& cache, ImageDownloader& downloader) : cache_(cache), downloader_(downloader) {}

void ImageLoader::forget(Token token) {
    std::lock_guard<std::mutex> lock(mutex_);
    loads_.erase(token);
}

void ImageLoader::deliver(const std::shared_ptr<Load>& load, ImageData data, const Ref<NSError>& error,
                          ImageCacheType type) {
    auto run = [this, load, data, error, type] {
        // Checked at the last moment, since a load may be cancelled after finishFetch took it or
        // while this waits in the main queue.
        if (load->cancelled.load()) return;
        forget(load->token);
        if (load->completion) load->completion(data, error, type, load->url);
    };
    if (RunLoop::main().isMainThread()) {
        run();
    } else {
        DispatchQueue::main()->async(run);
    }
}

void ImageLoader::finishFetch(const std::shared_ptr<Fetch>& fetch, ImageData data, const Ref<NSError>& error,
                              ImageCacheType type) {
    std::vector<std::shared_ptr<Load>> loads;
    {
        // Storing and leaving the table happen together: a load that comes
        // later finds the picture in memory instead of fetching it again.
        std::lock_guard<std::mutex> lock(mutex_);
        // None marks a result from the network, the one kind not cached yet; a failed download has
        // null data and stores nothing.
        if (data && type == ImageCacheType::None) cache_.storeImageData(data, fetch->url, true);
        auto it = fetches_.find(fetch->url);
        // An abandoned fetch may still end after a later load has put a new Fetch under the same
        // URL; that newer entry must stay.
        if (it != fetches_.end() && it->second == fetch) fetches_.erase(it);
        loads.swap(fetch->loads);
    }
    for (const auto& load : loads) deliver(load, data, error, type);
}

void ImageLoader::download(const std::shared_ptr<Fetch>& fetch) {
    const auto token = downloader_.downloadImage(
        fetch->url,
        [this, fetch](ImageData data, const Ref<NSError>& error) { finishFetch(fetch, data, error, ImageCacheType::None); },
        DispatchQueue::global());
    bool abandoned;
    {
        // cancelLoad sets abandoned and reads the token under this same lock, so whichever side
        // comes second sees what the other wrote and cancels the download.
        std::lock_guard<std::mutex> lock(mutex_);
        fetch->download = token;
        abandoned = fetch->abandoned;
    }
    // Every load was cancelled while the download was being requested.
    if (abandoned) downloader_.cancel(token);
}

ImageLoader::Token ImageLoader::loadImage(const std::string& url, Completion completion) {
    auto load = std::make_shared<Load>();
    load->url = url;
    load->completion = std::move(completion);
    ImageData memoryHit;
    std::shared_ptr<Fetch> newFetch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        load->token = nextToken_++;
        loads_[load->token] = load;
        if (!url.empty()) {
            memoryHit = cache_.imageDataFromMemoryCache(url);
            if (!memoryHit) {
                // Found and joined under one lock: otherwise finishFetch could take the fetch's
                // loads in between, and this one would wait forever.
                auto& fetch = fetches_[url];
                if (!fetch) {
                    fetch = std::make_shared<Fetch>();
                    fetch->url = url;
                    newFetch = fetch;
                }
                fetch->loads.push_back(load);
            }
        }
    }
    if (url.empty()) {
        const auto error = makeURLError(NSURLErrorBadURL, "no image URL", url);
        // Queued even on the main thread, so a caller there has its token before the error arrives
        // and can still cancel.
        DispatchQueue::main()->async([this, load, error] { deliver(load, nullptr, error, ImageCacheType::None); });
        return load->token;
    }
    if (memoryHit) {
        // On the main thread the completion has already run when the token is returned, and
        // cancelling that token does nothing.
        deliver(load, memoryHit, nullptr, ImageCacheType::Memory);
        return load->token;
    }
    if (!newFetch) return load->token;  // joins the fetch under way
    DispatchQueue::global()->async([this, fetch = newFetch] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (fetch->abandoned) return;
        }
        if (auto data = cache_.imageDataFromDiskCache(fetch->url)) {
            finishFetch(fetch, data, nullptr, ImageCacheType::Disk);
        } else {
            download(fetch);
        }
    });
    return load->token;
}

void ImageLoader::cancelLoad(Token token) {
    // Declared outside the locked block so that, if this is the last reference, the completion and
    // what it captured are destroyed after mutex_ is released.
    std::shared_ptr<Load> load;
    ImageDownloader::Token download = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = loads_.find(token);
        if (it == loads_.end()) return;
        load = it->second;
        loads_.erase(it);
        load->cancelled.store(true);
        auto f = fetches_.find(load->url);
        if (f != fetches_.end()) {
            auto& fetch = f->second;
            std::erase(fetch->loads, load);
            if (fetch->loads.empty()) {
                // Nobody waits any more: drop the fetch, so that a later load
                // of the URL starts afresh, and stop its download.
                fetch->abandoned = true;
                download = fetch->download;
                fetches_.erase(f);
            }
        }
    }
    if (download) downloader_.cancel(download);
}

void ImageLoader::setImage(const Ref<ImageLoadTarget>& target, const std::string& url, const Ref<NSObject>& placeholder,
                           Completion completion) {
    if (!target) return;
    // Done before the placeholder is shown, so that a late picture from the previous load cannot
    // replace it.
    cancelCurrentImageLoad(target.get());
    target->imageLoadShowPlaceholder(placeholder);
    Weak<ImageLoadTarget> weakTarget = target;
    const ImageLoadTarget* key = target.get();
    const Token token = loadImage(url, [this, weakTarget, key, completion](ImageData data, const Ref<NSError>& error,
                                                                        ImageCacheType type, const std::string& u) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            targetLoads_.erase(key);
        }
        auto strong = weakTarget.lock();
        if (strong && data) strong->imageLoadShowImageData(data);
        if (completion) completion(data, error, type, u);
    });
    std::lock_guard<std::mutex> lock(mutex_);
    if (loads_.count(token)) targetLoads_[key] = token;  // still on its way (not a memory hit)
}

void ImageLoader::cancelCurrentImageLoad(const ImageLoadTarget* target) {
    Token token = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = targetLoads_.find(target);
        if (it == targetLoads_.end()) return;
        token = it->second;
        targetLoads_.erase(it);
    }
    cancelLoad(token);
}

void ImageLoader::prefetchURLs(const std::vector<std::string>& urls, PrefetchCompletion completion) {
    struct Tally {
        std::size_t remaining = 0, finished = 0, failed = 0;
    };
    auto tally = std::make_shared<Tally>();
    // Set to the full count before the first load, since memory hits on the main thread complete
    // inside the loop; counting up as loads start would report too early. Three URLs with one
    // failure end in completion(2, 1).
    tally->remaining = urls.size();
    if (urls.empty()) {
        if (completion) DispatchQueue::main()->async([completion] { completion(0, 0); });
        return;
    }
    for (const auto& url : urls) {
        const Token token = loadImage(url, [tally, completion](ImageData data, const Ref<NSError>&, ImageCacheType,
                                                               const std::string&) {
            ++(data ? tally->finished : tally->failed);
            if (--tally->remaining == 0 && completion) completion(tally->finished, tally->failed);
        });
        std::lock_guard<std::mutex> lock(mutex_);
        // Keep only the prefetches still on their way.
        std::erase_if(prefetches_, [this](Token t) { return !loads_.count(t); });
        if (loads_.count(token)) prefetches_.push_back(token);
    }
}

void ImageLoader::cancelPrefetching() {
    std::vector<Token> tokens;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out first, because cancelLoad locks mutex_ itself. A prefetch cancelled here never
        // counts down its tally, so that batch's completion does not run.
        tokens.swap(prefetches_);
    }
    for (Token token : tokens) cancelLoad(token);
}

std::size_t ImageLoader::currentLoadCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loads_.size();
}

bool ImageLoader::cachedImageExistsForURL(const std::string& url) { return !url.empty() && cache_.imageExists(url); }

ImageData ImageLoader::cachedImageDataForURL(const std::string& url) {
    if (url.empty()) return nullptr;
    return cache_.imageDataFromDiskCache(url);
}
