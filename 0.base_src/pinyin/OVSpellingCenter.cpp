/*
 * Computes the full and short spelling of a text and remembers the results in a bounded cache that
 * survives restarts. A lookup tries the cache, computes on a miss, inserts the result and
 * schedules a delayed save on the main queue. The cache map and order_, which lists the texts from
 * oldest to newest, must hold the same keys and are guarded by mutex_. The shared instance has a
 * separate mutex.
 */
#include "pinyin/OVSpellingCenter.h"

#include "core/DispatchQueue.h"
#include "core/Sandbox.h"
#include "foundation/StringUtil.h"
#include "pinyin/OVPinyinConverter.h"
#include "pinyin/OVSpellingCacheArchive.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"

namespace {

std::mutex& spellingCenterMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<OVSpellingCenter>& sharedSpellingCenter() {
    static Ref<OVSpellingCenter> center;
    return center;
}

}  // namespace

Ref<OVSpellingCenter> OVSpellingCenter::sharedCenter() {
    std::lock_guard lock(spellingCenterMutex());
    auto& center = sharedSpellingCenter();
    if (!center) center = New<OVSpellingCenter>();
    return center;
}

void OVSpellingCenter::resetSharedCenterForTesting() {
    std::lock_guard lock(spellingCenterMutex());
    sharedSpellingCenter().reset();
}

// Loading happens during construction, before another thread can have the object, so insertLocked
// is called there without mutex_.
OVSpellingCenter::OVSpellingCenter() : filepath_((Sandbox::documents() / "sc").string()) { loadCache(); }

void OVSpellingCenter::loadCache() {
    const auto archive = NSKeyedUnarchiver::unarchiveObjectWithFile<OVSpellingCacheArchive>(filepath_);
    if (!archive) return;
    // Relies on the archive holding as many units as texts. Inserting oldest first restores the
    // old order.
    for (std::size_t i = 0; i < archive->texts.size(); ++i) insertLocked(archive->texts[i], archive->units[i]);
}

void OVSpellingCenter::insertLocked(const std::string& text, const Ref<OVSpellingUnit>& unit) {
    // Two threads may compute the same text at once; the second insert is dropped, as a repeated
    // key in order_ would break the eviction.
    if (cache_.count(text)) return;
    order_.push_back(text);
    cache_[text] = CacheEntry{unit, std::prev(order_.end())};
    // Eviction goes by time of insertion; a cache hit does not move a text back.
    while (cache_.size() > kSpellingCacheLimit) {
        cache_.erase(order_.front());
        order_.pop_front();
    }
}

Ref<OVSpellingUnit> OVSpellingCenter::spellingForString(std::string_view text) {
    if (text.empty()) return nullptr;
    const std::string key(text);
    {
        std::lock_guard lock(mutex_);
        const auto it = cache_.find(key);
        if (it != cache_.end()) return it->second.unit;
    }
    // Computed without the lock, so a conversion does not hold up other lookups.
    auto unit = calcSpellingOfString(text);
    // An empty spelling, as when the pinyin table is not loaded, is returned but not cached, so
    // the next call tries again.
    if (unit->fullSpelling.empty() || unit->shortSpelling.empty()) return unit;
    {
        std::lock_guard lock(mutex_);
        insertLocked(key, unit);
    }
    // Called after the lock is released, because scheduleSave takes mutex_ itself.
    scheduleSave();
    return unit;
}

std::optional<std::string> OVSpellingCenter::firstLetter(std::string_view text) {
    const auto unit = spellingForString(text);
    if (!unit || unit->fullSpelling.empty()) return std::nullopt;
    return str::firstCharacter(unit->fullSpelling);
}

Ref<OVSpellingUnit> OVSpellingCenter::calcSpellingOfString(std::string_view text) const {
    const auto converter = OVPinyinConverter::sharedInstance();
    std::string full;
    std::string initials;
    const std::u16string units = str::utf8ToUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::size_t length = 1;
        // A surrogate pair takes two units and must be converted as one character.
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) length = 2;
        // Converting one character at a time gives access to each initial: if the table holds
        // "zhong" and "guo", the full spelling is "zhongguo" and the short one "zg".
        const std::string pinyin = converter->toPinyin(str::utf16ToUtf8(std::u16string_view(units).substr(i, length)));
        i += length - 1;
        if (pinyin.empty()) continue;
        full += pinyin;
        initials += str::utf16Substring(pinyin, 0, 1);
    }
    return New<OVSpellingUnit>(str::lowercase(full), str::lowercase(initials));
}

bool OVSpellingCenter::saveSpellingCache() {
    auto archive = New<OVSpellingCacheArchive>();
    {
        std::lock_guard lock(mutex_);
        // Cleared under the same lock as the snapshot, so a text inserted later schedules a save
        // of its own.
        saveScheduled_ = false;
        for (const auto& text : order_) {
            archive->texts.push_back(text);
            archive->units.push_back(cache_.at(text).unit);
        }
    }
    // The file is written from the snapshot with the lock released, so lookups go on meanwhile.
    return NSKeyedArchiver::archiveRootObject(archive, filepath_);
}

std::size_t OVSpellingCenter::cachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

void OVSpellingCenter::scheduleSave() {
    {
        std::lock_guard lock(mutex_);
        // Inserts made while a save is pending share it.
        if (saveScheduled_) return;
        saveScheduled_ = true;
    }
    // The weak reference lets the center go away before the delay ends; the save is then skipped.
    DispatchQueue::main()->after(kSpellingSaveDelay, [weak = weakSelf<OVSpellingCenter>()] {
        if (const auto self = weak.lock()) self->saveSpellingCache();
    });
}
