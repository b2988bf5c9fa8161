#pragma once
// Named object caches: values (texts, numbers, lists, dictionaries) by
// string key, in memory and on disk under Library/Caches/ObjectCache/<name>/,
// so that what one launch stores the next one finds. Each name is one cache
// for the whole process ("local.cache.temporary", "local.cache.permanentCache").
// Disk writes are atomic; the memory part belongs to the install (it empties
// when the sandbox root changes). Thread-safe.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/ValueFwd.h"
#include "network/cache/LRUMemoryCache.h"

class ObjectCache {
public:
    static ObjectCache& named(const std::string& name);

    const std::string& name() const { return name_; }

    std::optional<Value> objectForKey(const std::string& key);
    // Storing null removes the key.
    void setObject(const Value& object, const std::string& key);
    bool containsObjectForKey(const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // How many values the memory part keeps (0: no limit, the default).
    void setMemoryCountLimit(std::size_t limit);
    std::string diskPath() const;

private:
    explicit ObjectCache(std::string name);
    void followInstall();
    std::string filePath(const std::string& key) const;

    std::string name_;
    std::mutex mutex_;
    LRUMemoryCache<std::shared_ptr<const Value>> memory_;
    std::string installRoot_;
};
