/*
 * Caches dictionaries by key in a memory map, optionally backed by one property list file per key.
 * A query tries memory first, then reads the file on a serial queue and copies a hit back into
 * memory. The mutex guards the map, which callers and the queue share, while the queue keeps file
 * work in order, so a query's read sees the writes queued before it.
 */
#include "community/media/OVVoiceExinfoCache.h"

#include "6_util/NSString+Common.h"
#include "core/DispatchQueue.h"
#include "core/Sandbox.h"
#include "storage/NSFileManager.h"
#include "storage/PropertyList.h"

namespace {
Ref<OVVoiceExinfoCache>& sharedExinfoCache() {
    static Ref<OVVoiceExinfoCache> cache;
    return cache;
}
}  // namespace

Ref<OVVoiceExinfoCache> OVVoiceExinfoCache::sharedVoiceExinfoCache() {
    auto& cache = sharedExinfoCache();
    if (!cache) cache = New<OVVoiceExinfoCache>();
    return cache;
}

void OVVoiceExinfoCache::resetForTesting() {
    // The queue is serial, so an empty synchronous block returns only after all earlier file work
    // has finished.
    if (auto& cache = sharedExinfoCache()) cache->ioQueue_->sync([] {});
    sharedExinfoCache().reset();
}

void OVVoiceExinfoCache::didInit() {
    ioQueue_ = DispatchQueue::createSerial("com.wq.VoiceExinfoCache");
    diskCachePath_ = (Sandbox::caches() / "VoiceExinfoCache").string();
    const std::string path = diskCachePath_;
    // Queued first, so the directory exists before any queued write runs. The path is copied so
    // that the block does not need the object.
    ioQueue_->async([path] { NSFileManager::defaultManager().createDirectory(path, true); });
}

std::optional<Value> OVVoiceExinfoCache::exinfoFromMemoryCacheForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(memoryMutex_);
    const auto found = memCache_.find(key);
    if (found == memCache_.end()) return std::nullopt;
    return found->second;
}

void OVVoiceExinfoCache::storeExinfo(const Value& info, const std::string& key, bool toDisk) {
    {
        // The inner scope releases the lock before any file work is prepared.
        std::lock_guard<std::mutex> lock(memoryMutex_);
        memCache_[key] = info;
    }
    if (!toDisk) return;
    const std::string file = defaultFilePathForKey(key);
    // A dictionary that is no property list (nulls) stays in memory only.
    ioQueue_->async([info, file] { PropertyList::write(file, info); });
}

// Reads on the calling thread, without waiting for writes still queued; anything but a dictionary
// counts as a miss.
std::optional<Value> OVVoiceExinfoCache::exinfoFromDiskForKey(const std::string& key) const {
    auto info = PropertyList::read(defaultFilePathForKey(key));
    if (!info || !info->is_object()) return std::nullopt;
    return info;
}

// Returns null when nothing is left to cancel: no callback, no key, or a memory hit, the last two
// having already called done before returning. Otherwise done runs later on the main queue, with
// nullopt on a miss.
std::shared_ptr<OVVoiceExinfoCache::Operation> OVVoiceExinfoCache::queryDiskCacheForKey(
    const std::optional<std::string>& key, Done done) {
    if (!done) return nullptr;
    if (!key) {
        done(std::nullopt, kFromMemory);
        return nullptr;
    }
    if (auto info = exinfoFromMemoryCacheForKey(*key)) {
        done(info, kFromMemory);
        return nullptr;
    }
    auto operation = std::make_shared<Operation>();
    // The pending read does not keep the cache alive; if the cache is gone first, done is not
    // called.
    Weak<OVVoiceExinfoCache> weak = weakSelf<OVVoiceExinfoCache>();
    ioQueue_->async([weak, operation, key = *key, done] {
        if (operation->isCancelled()) return;
        auto self = weak.lock();
        if (!self) return;
        auto info = self->exinfoFromDiskForKey(key);
        if (info) {
            std::lock_guard<std::mutex> lock(self->memoryMutex_);
            self->memCache_[key] = *info;
        }
        DispatchQueue::main()->async([info, done, operation] {
            // Checked again because cancelling may happen during the read; the loaded entry stays
            // in memory either way.
            if (!operation->isCancelled()) done(info, kFromDisk);
        });
    });
    return operation;
}

std::string OVVoiceExinfoCache::defaultFilePathForKey(const std::string& key) const {
    return diskCachePath_ + "/" + cachedFileNameForKey(key);
}

std::string OVVoiceExinfoCache::cachedFileNameForKey(const std::string& key) {
    // Hashing keeps slashes and long keys out of file names; another scheme would leave existing
    // files unfindable.
    return NSString_Common::md5Str(key) + ".plist";
}
