/*
 * Keeps values by key in an LRU memory part backed by one JSON file per key. A read tries memory
 * first and fills it from disk; a write updates memory, then replaces the file. Reads, writes and
 * removals hold mutex_ and call followInstall before they touch memory_, so values remembered
 * under another sandbox root are not returned.
 */
#include "network/cache/ObjectCache.h"

#include <map>

#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "storage/AtomicFile.h"
#include "storage/NSFileManager.h"

ObjectCache& ObjectCache::named(const std::string& name) {
    static std::mutex mutex;
    static auto* caches = new std::map<std::string, std::unique_ptr<ObjectCache>>();
    std::lock_guard<std::mutex> lock(mutex);
    // A new name gets an empty pointer here, filled just below; entries are never removed, so the
    // returned reference stays valid.
    auto& cache = (*caches)[name];
    if (!cache) cache.reset(new ObjectCache(name));
    return *cache;
}

ObjectCache::ObjectCache(std::string name) : name_(std::move(name)) {}

void ObjectCache::followInstall() {
    const std::string root = Sandbox::root().string();
    // diskPath follows the root by itself because it asks Sandbox on each call; memory_ has to be
    // emptied here.
    if (root != installRoot_) {
        memory_.clear();
        installRoot_ = root;
    }
}

std::string ObjectCache::diskPath() const {
    return (Sandbox::caches() / "ObjectCache" / str::percentEncode(name_, ".")).string();
}

// The digest gives any key, however long or full of slashes, a file name of 32 hex digits.
std::string ObjectCache::filePath(const std::string& key) const { return diskPath() + "/" + Crypto::md5Hex(key); }

void ObjectCache::setMemoryCountLimit(std::size_t limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    memory_.setCountLimit(limit);
}

std::optional<Value> ObjectCache::objectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    if (const auto* found = memory_.get(key)) return **found;
    const auto contents = NSFileManager::defaultManager().contentsAtPath(filePath(key));
    if (!contents) return std::nullopt;
    // The file holds its key too, so that a digest collision cannot hand out
    // another key's value.
    // A damaged file (not JSON, key not text) reads as absent.
    const auto entry = JsonReader::parse(asStringView(*contents));
    if (!entry || !entry->is_object()) return std::nullopt;
    const auto storedKey = entry->find("key");
    const auto stored = entry->find("value");
    if (storedKey == entry->end() || !storedKey->is_string() || storedKey->get_ref<const std::string&>() != key ||
        stored == entry->end()) {
        return std::nullopt;
    }
    auto value = std::make_shared<const Value>(*stored);
    memory_.set(key, value, 1);
    return *value;
}

void ObjectCache::setObject(const Value& object, const std::string& key) {
    if (object.is_null()) {
        // Called before mutex_ is taken, because removeObjectForKey locks it too.
        removeObjectForKey(key);
        return;
    }
    std::string text;
    try {
        // Serialised before either part changes, so a value that cannot be written leaves the
        // earlier one in place.
        text = Value{{"key", key}, {"value", object}}.dump();
    } catch (const Value::exception&) {
        Log::warning("cache", "a value with invalid text was not stored in " + name_);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    memory_.set(key, std::make_shared<const Value>(object), 1);
    // A cached answer can be fetched again: replaced whole, not forced to the disk.
    if (NSFileManager::defaultManager().createDirectory(diskPath(), true)) {
        storage::replaceFile(filePath(key), toBytes(text), false, nullptr);
    }
}

// Brings a value found on disk into memory as a side effect; it must not lock, since objectForKey
// does.
bool ObjectCache::containsObjectForKey(const std::string& key) { return objectForKey(key).has_value(); }

void ObjectCache::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    memory_.remove(key);
    auto& files = NSFileManager::defaultManager();
    if (files.fileExists(filePath(key))) files.removeItem(filePath(key));
}

void ObjectCache::removeAllObjects() {
    std::lock_guard<std::mutex> lock(mutex_);
    followInstall();
    memory_.clear();
    auto& files = NSFileManager::defaultManager();
    if (files.fileExists(diskPath())) files.removeItem(diskPath());
}
