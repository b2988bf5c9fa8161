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
    std::atomic<ImageDownloader::Token> download{0};
};

ImageLoader& ImageLoader::shared() {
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

void ImageLoader::download(const std::shared_ptr<Load>& load) {
    const auto token = downloader_.downloadImage(
        load->url,
        [this, load](ImageData data, const Ref<NSError>& error) {
            if (load->cancelled.load()) return;
            if (data) cache_.storeImageData(data, load->url, true);
            deliver(load, data, error, ImageCacheType::None);
        },
        DispatchQueue::global());
    load->download.store(token);
    // Cancelled while the download was being requested: drop it now.
    if (load->cancelled.load()) downloader_.cancel(token);
}

ImageLoader::Token ImageLoader::loadImage(const std::string& url, Completion completion) {
    auto load = std::make_shared<Load>();
    load->url = url;
    load->completion = std::move(completion);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        load->token = nextToken_++;
        loads_[load->token] = load;
    }
    if (url.empty()) {
        const auto error = makeURLError(NSURLErrorBadURL, "no image URL", url);
        DispatchQueue::main()->async([this, load, error] { deliver(load, nullptr, error, ImageCacheType::None); });
        return load->token;
    }
    if (auto data = cache_.imageDataFromMemoryCache(url)) {
        deliver(load, data, nullptr, ImageCacheType::Memory);
        return load->token;
    }
    DispatchQueue::global()->async([this, load] {
        if (load->cancelled.load()) return;
        if (auto data = cache_.imageDataFromDiskCache(load->url)) {
            deliver(load, data, nullptr, ImageCacheType::Disk);
        } else {
            download(load);
        }
    });
    return load->token;
}

void ImageLoader::cancelLoad(Token token) {
    std::shared_ptr<Load> load;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = loads_.find(token);
        if (it == loads_.end()) return;
        load = it->second;
        loads_.erase(it);
    }
    load->cancelled.store(true);
    if (const auto download = load->download.load()) downloader_.cancel(download);
}

void ImageLoader::setImage(const Ref<ImageLoadTarget>& target, const std::string& url, const Ref<NSObject>& placeholder,
                           Completion completion) {
    if (!target) return;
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
        tokens.swap(prefetches_);
    }
    for (Token token : tokens) cancelLoad(token);
}

bool ImageLoader::cachedImageExistsForURL(const std::string& url) { return !url.empty() && cache_.imageExists(url); }

ImageData ImageLoader::cachedImageDataForURL(const std::string& url) {
    if (url.empty()) return nullptr;
    return cache_.imageDataFromDiskCache(url);
}
