/*
 * Holds the medal catalogue in memory and mirrors it to a file. On setup the list is read from
 * disk; a successful refresh replaces the list in memory and then queues the write. File access
 * goes through one serial queue, whose blocks carry their own copy of the path and so do not need
 * the cache object. Lookups such as medalDic work on the list in memory only.
 */
#include "medal/OVUserMedalCache.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "6_util/NSBundle+resourcePath.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiClient.h"
#include "community/model/OVUserMedalModel.h"
#include "community/model/OVUserMedalModelApi.h"
#include "core/DispatchQueue.h"
#include "core/Log.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIColor.h"

namespace {

std::mutex& medalCacheMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<OVUserMedalCache>& medalCacheSlot() {
    static Ref<OVUserMedalCache> cache;
    return cache;
}

}  // namespace

Ref<OVUserMedalCache> OVUserMedalCache::instance() {
    // The lock covers the check and the creation together, so two threads asking first cannot make
    // two caches.
    std::lock_guard lock(medalCacheMutex());
    auto& slot = medalCacheSlot();
    if (!slot) slot = New<OVUserMedalCache>();
    return slot;
}

void OVUserMedalCache::resetSharedInstanceForTesting() {
    std::lock_guard lock(medalCacheMutex());
    medalCacheSlot() = nullptr;
}

OVUserMedalCache::OVUserMedalCache() = default;

OVUserMedalCache::~OVUserMedalCache() {
    // The queue exists only once didInit has run, hence the check. Waiting lets queued writes
    // finish before the cache goes away.
    if (syncQueue_) waitForPendingWrites();
}

void OVUserMedalCache::didInit() {
    NSObject::didInit();
    // Path and queue must be set before the read below, which uses both.
    cachePath_ = (std::filesystem::path(NSBundle_resourcePath::documentsDirectory()) / kCacheFileName).string();
    syncQueue_ = DispatchQueue::createSerial("medal.cache");
    medalArray_ = getCacheUserMedals();
}

// All or nothing: a single null or foreign object rejects the whole list. An archive of zero
// medals is still valid and gives an empty list, not none.
std::optional<OVUserMedalCache::MedalList> OVUserMedalCache::decodeCacheData(const Bytes& data) {
    if (data.empty()) return std::nullopt;
    const auto objects = NSKeyedUnarchiver::unarchiveObjectsWithData(data);
    if (!objects) return std::nullopt;
    MedalList medals;
    medals.reserve(objects->size());
    for (const auto& object : *objects) {
        auto medal = std::dynamic_pointer_cast<OVUserMedalModel>(object);
        if (!medal) return std::nullopt;
        medals.push_back(std::move(medal));
    }
    return medals;
}

std::optional<OVUserMedalCache::MedalList> OVUserMedalCache::getCacheUserMedals() {
    std::optional<MedalList> medals;
    const std::string path = cachePath_;
    // Capturing the local by reference works because sync returns only after the block has run.
    syncQueue_->sync([&medals, path] {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::ifstream in(path, std::ios::binary);
        const Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        medals = decodeCacheData(data);
        if (!medals) {
            Log::warning("medal", "the cache file does not decode; it counts as empty");
            std::filesystem::remove(path, ec);
        }
    });
    return medals;
}

// The block keeps its own references to the models, so replacing medalArray_ meanwhile does not
// disturb the write. The models themselves are shared, not copied.
void OVUserMedalCache::saveCacheUserMedals(const MedalList& medals) {
    std::vector<Ref<NSObject>> roots(medals.begin(), medals.end());
    const std::string path = cachePath_;
    syncQueue_->async([roots = std::move(roots), path] {
        if (!NSKeyedArchiver::archiveRootObjects(roots, path)) Log::warning("medal", "the cache file cannot be written");
    });
}

void OVUserMedalCache::waitForPendingWrites() {
    // On a serial queue an empty block runs only after those queued before it.
    syncQueue_->sync([] {});
}

void OVUserMedalCache::refreshUserMedals() {
    Weak<OVUserMedalCache> weak = weakSelf<OVUserMedalCache>();
    OVPostApiClient::getUserMetalListSuccess(
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            auto api = std::dynamic_pointer_cast<OVUserMedalModelApi>(reply);
            // A reply that arrives after the cache is gone, has another type or carries a nonzero
            // code is dropped, leaving memory and file as they were.
            if (!self || !api || api->code != 0) return;
            self->medalArray_ = api->data;
            self->saveCacheUserMedals(api->data);
        },
        nullptr);
}

// Builds a new map on each call, so fetch it once before a loop rather than per medal. Medal 16 is
// found under "16"; null entries are left out.
std::optional<OVUserMedalCache::MedalDic> OVUserMedalCache::medalDic() const {
    if (!medalArray_ || medalArray_->empty()) return std::nullopt;
    MedalDic dic;
    for (const auto& medal : *medalArray_) {
        if (medal) dic[std::to_string(medal->medalId)] = medal;
    }
    return dic;
}

// A fixed table, independent of the catalogue; null tells the caller that the id has no colour of
// its own.
Ref<UIColor> OVUserMedalCache::getMedalNameColor(std::int64_t medalId) {
    switch (medalId) {
    case 16:
    case 17:
    case 18: return UIColor_HexString::colorWithHexString("0x3eb370");
    case 19:
    case 20: return UIColor_HexString::colorWithHexString("0x36a6fa");
    case 21: return UIColor_HexString::colorWithHexString("0x884898");
    case 22: return UIColor_HexString::colorWithHexString("0xff7404");
    default: return nullptr;
    }
}
