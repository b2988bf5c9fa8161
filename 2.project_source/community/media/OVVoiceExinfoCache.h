#pragma once
// Media information of voice clips ("<clip>?avinfo" answers of the storage
// service) by query URL: in memory and as property lists in the Caches
// folder "VoiceExinfoCache" (MD5 of the key + ".plist"), so each clip is
// asked for once per installation. Disk reads and writes run on the serial
// queue "com.wq.VoiceExinfoCache"; answers from disk come on the main queue.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"

class DispatchQueue;

class OVVoiceExinfoCache : public NSObject {
public:
    enum Source { kFromMemory = 0, kFromDisk = 1 };
    // A disk lookup that can be cancelled; a cancelled one never answers.
    struct Operation {
        std::atomic<bool> cancelled{false};
        void cancel() { cancelled = true; }
        bool isCancelled() const { return cancelled; }
    };
    using Done = std::function<void(const std::optional<Value>& info, Source source)>;

    static Ref<OVVoiceExinfoCache> sharedVoiceExinfoCache();
    static void resetForTesting();

    static std::string cacheKeyForURL(const std::string& url) { return url; }
    std::optional<Value> exinfoFromMemoryCacheForKey(const std::string& key) const;
    void storeExinfo(const Value& info, const std::string& key, bool toDisk);
    std::optional<Value> exinfoFromDiskForKey(const std::string& key) const;
    // Null when the answer came at once (memory, or no key) or nothing was asked.
    std::shared_ptr<Operation> queryDiskCacheForKey(const std::optional<std::string>& key, Done done);
    std::string defaultFilePathForKey(const std::string& key) const;
    static std::string cachedFileNameForKey(const std::string& key);
    const std::string& diskCachePath() const { return diskCachePath_; }
    const std::shared_ptr<DispatchQueue>& ioQueue() const { return ioQueue_; }

protected:
    void didInit() override;

private:
    mutable std::mutex memoryMutex_;
    std::map<std::string, Value> memCache_;
    std::shared_ptr<DispatchQueue> ioQueue_;
    std::string diskCachePath_;
};
