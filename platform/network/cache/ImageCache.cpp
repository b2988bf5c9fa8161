/*
 * Caches encoded images in two layers, an LRU map in memory and one file per key on disk. A store
 * fills memory first and then, if asked, the disk; a disk lookup tries memory first and copies
 * what it reads back into memory. mutex_ guards the memory map and the limits, while file work
 * runs outside it, so a slow disk does not hold up memory lookups. Disk limits take effect only
 * when cleanDisk() is called, not on a store.
 */
#include "network/cache/ImageCache.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/Sandbox.h"
#include "foundation/Crypto.h"
#include "storage/AtomicFile.h"
#include "storage/NSFileManager.h"

namespace {
double wallClockNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

ImageCache& ImageCache::shared() {
    static ImageCache cache("default");
    return cache;
}

ImageCache::ImageCache(std::string name) : name_(std::move(name)) {}

// Call with mutex_ held. Disk paths are rebuilt from the sandbox on every use, but the memory map
// would otherwise go on serving images from the previous root.
void ImageCache::followInstall() {
    const std::string root = Sandbox::root().string();
    if (root != installRoot_) {
        memory_.clear();
        installRoot_ = root;
    }
}

void ImageCache::setMaxMemoryCost(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    memory_.setCostLimit(bytes);
}

std::size_t ImageCache::maxMemoryCost() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return memory_.costLimit();
}

void ImageCache::setMaxDiskAge(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxDiskAge_ = seconds;
}

void ImageCache::setMaxDiskSize(std::uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxDiskSize_ = bytes;
}

std::string ImageCache::diskCachePath() const { return (Sandbox::caches() / "ImageCache" / name_).string(); }

std::string ImageCache::diskPathForKey(const std::string& key) const {
    // The hash gives any key, even a long URL with slashes, a fixed-length name that is valid as a
    // single file name.
    return diskCachePath() + "/" + Crypto::md5Hex(key);
}

void ImageCache::storeImageData(ImageData data, const std::string& key, bool toDisk) {
    // Null data or an empty key is ignored without an error.
    if (!data || key.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        followInstall();
        memory_.set(key, data, data->size());
    }
    if (!toDisk) return;
    // A cached picture can be fetched again: it is replaced whole but not
    // forced to the disk, which would cost a flush per picture.
    if (NSFileManager::defaultManager().createDirectory(diskCachePath(), true)) {
        storage::replaceFile(diskPathForKey(key), *data, false, nullptr);
    }
}

ImageData ImageCache::imageDataFromMemoryCache(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    const ImageData* found = memory_.get(key);
    // The returned pointer shares ownership, so the bytes stay valid for the caller even if the
    // entry is evicted later.
    return found ? *found : nullptr;
}

ImageData ImageCache::imageDataFromDiskCache(const std::string& key) {
    if (auto inMemory = imageDataFromMemoryCache(key)) return inMemory;
    auto contents = NSFileManager::defaultManager().contentsAtPath(diskPathForKey(key));
    if (!contents) return nullptr;
    auto data = std::make_shared<const Bytes>(std::move(*contents));
    // Memory only: writing the bytes back would renew the file's modification date and so postpone
    // its expiry in cleanDisk().
    storeImageData(data, key, false);
    return data;
}

bool ImageCache::diskImageExists(const std::string& key) const {
    return NSFileManager::defaultManager().fileExists(diskPathForKey(key));
}

bool ImageCache::imageExists(const std::string& key) {
    if (imageDataFromMemoryCache(key)) return true;
    return diskImageExists(key);
}

void ImageCache::removeImage(const std::string& key, bool fromDisk) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        followInstall();
        memory_.remove(key);
    }
    if (fromDisk && diskImageExists(key)) NSFileManager::defaultManager().removeItem(diskPathForKey(key));
}

void ImageCache::clearMemory() {
    std::lock_guard<std::mutex> lock(mutex_);
    // No followInstall() is needed here, since the map is emptied whichever root it belongs to.
    memory_.clear();
}

void ImageCache::clearDisk() {
    auto& files = NSFileManager::defaultManager();
    if (files.fileExists(diskCachePath())) files.removeItem(diskCachePath());
}

// Works in two passes: the first removes expired files and adds up the rest, the second trims by
// size if the sum is still over the limit.
void ImageCache::cleanDisk() {
    double maxAge;
    std::uint64_t maxSize;
    {
        // The limits are copied so that the lock is not held during the directory scan; a limit
        // changed meanwhile counts from the next call.
        std::lock_guard<std::mutex> lock(mutex_);
        maxAge = maxDiskAge_;
        maxSize = maxDiskSize_;
    }
    auto& files = NSFileManager::defaultManager();
    const auto names = files.contentsOfDirectory(diskCachePath());
    // No listing, as when nothing has been cached on disk yet, means nothing to clean.
    if (!names) return;
    struct Entry {
        std::string path;
        double modified;
        std::uint64_t size;
    };
    std::vector<Entry> kept;
    std::uint64_t total = 0;
    // Age runs from the modification date, the time of writing, so reading an image does not
    // prolong its life. With the default of 604800 seconds, a file written eight days ago goes.
    const double expiry = wallClockNow() - maxAge;
    for (const auto& name : *names) {
        const std::string path = diskCachePath() + "/" + name;
        const auto attributes = files.attributesOfItem(path);
        if (!attributes || attributes->type != NSFileType::Regular) continue;
        if (attributes->modificationDate < expiry) {
            files.removeItem(path);
            continue;
        }
        kept.push_back({path, attributes->modificationDate, attributes->size});
        total += attributes->size;
    }
    if (maxSize == 0 || total <= maxSize) return;
    // Past the size limit: oldest first, down to half the limit so that the
    // next writes do not trigger another round at once.
    std::sort(kept.begin(), kept.end(), [](const Entry& a, const Entry& b) { return a.modified < b.modified; });
    for (const auto& entry : kept) {
        // With a limit of 100 and three files of 40, the total of 120 falls to 80 and then 40,
        // which is within 50, so the newest file stays.
        if (total <= maxSize / 2) break;
        // A file that could not be removed still counts, so the loop goes on to the next one.
        if (files.removeItem(entry.path)) total -= entry.size;
    }
}

std::size_t ImageCache::memoryCost() {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    return memory_.totalCost();
}

std::size_t ImageCache::memoryCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    return memory_.count();
}

std::uint64_t ImageCache::diskSize() const {
    std::uint64_t total = 0;
    auto& files = NSFileManager::defaultManager();
    // A directory that cannot be listed counts as empty, giving a size of 0.
    for (const auto& name : files.contentsOfDirectory(diskCachePath()).value_or(std::vector<std::string>{})) {
        if (auto attributes = files.attributesOfItem(diskCachePath() + "/" + name)) total += attributes->size;
    }
    return total;
}

std::size_t ImageCache::diskCount() const {
    return NSFileManager::defaultManager().contentsOfDirectory(diskCachePath()).value_or(std::vector<std::string>{}).size();
}
