#pragma once
// The image cache: encoded image data by key (the image's URL text), in
// memory with a cost limit (cost = byte size; least recently used first out)
// and on disk under Library/Caches/ImageCache/<name>/ (file name: MD5 of the
// key). Disk entries older than the maximum age (one week unless set) and,
// past the maximum size, the oldest ones go at cleanDisk(). The memory part
// belongs to the install: it empties when the sandbox root changes.
// Thread-safe; disk reads and writes happen on the calling thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/Bytes.h"
#include "network/cache/LRUMemoryCache.h"

using ImageData = std::shared_ptr<const Bytes>;

enum class ImageCacheType { None, Disk, Memory };

class ImageCache {
public:
    static constexpr double kDefaultMaxDiskAge = 7 * 24 * 3600;

    static ImageCache& shared();
    explicit ImageCache(std::string name);

    // 0 means no limit (the default).
    void setMaxMemoryCost(std::size_t bytes);
    std::size_t maxMemoryCost() const;
    void setMaxDiskAge(double seconds);
    // 0 means no limit (the default).
    void setMaxDiskSize(std::uint64_t bytes);

    void storeImageData(ImageData data, const std::string& key, bool toDisk = true);
    ImageData imageDataFromMemoryCache(const std::string& key);
    // Reads the disk entry and keeps it in memory too; null when absent.
    ImageData imageDataFromDiskCache(const std::string& key);
    bool diskImageExists(const std::string& key) const;
    // In memory or on disk.
    bool imageExists(const std::string& key);

    void removeImage(const std::string& key, bool fromDisk = true);
    void clearMemory();
    void clearDisk();
    // Drops expired disk entries, then the oldest while over the size limit.
    void cleanDisk();

    std::size_t memoryCost();
    std::size_t memoryCount();
    std::uint64_t diskSize() const;
    std::size_t diskCount() const;
    std::string diskCachePath() const;
    std::string diskPathForKey(const std::string& key) const;

private:
    void followInstall();

    std::string name_;
    mutable std::mutex mutex_;
    LRUMemoryCache<ImageData> memory_;
    std::string installRoot_;
    double maxDiskAge_ = kDefaultMaxDiskAge;
    std::uint64_t maxDiskSize_ = 0;
};
