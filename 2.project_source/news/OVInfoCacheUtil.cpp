/*
 * Turns reply dictionaries into archived entries of the standard user defaults and back. Two
 * file-local helpers do the reading and writing for the public methods, which differ in the key
 * they build and the field names they pass. An entry is a dictionary of two fields, the archived
 * bytes and the time of saving. The free-hero lists go the same way as a channel, under a code of
 * their own. The freshness test looks at the saved time and leaves the bytes alone, so it costs no
 * unarchiving.
 */
#include "news/OVInfoCacheUtil.h"

#include <cmath>

#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

namespace {

// Each stage that can fail, from a missing entry to bytes that do not unarchive to a dictionary,
// ends in null, so callers have one case to test for.
Value infoCacheReadEntry(const std::string& key, const char* dataKey) {
    auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey(key);
    if (!entry.is_object() || !entry.contains(dataKey)) return nullptr;
    auto bytes = PropertyList::dataBytes(entry[dataKey]);
    if (!bytes) return nullptr;
    auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*bytes);
    if (!object || !object->value.is_object()) return nullptr;
    return object->value;
}

// The checks and the archiving come before the defaults are touched, so a refused or failed save
// leaves the earlier entry as it was. The result is that of synchronize.
bool infoCacheWriteEntry(const Value& data, const std::string& key, const char* dataKey, const char* dateKey) {
    if (!data.is_object()) return false;
    auto archived = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(data));
    if (archived.empty()) return false;
    Value entry = Value::object();
    entry[dataKey] = PropertyList::dataValue(archived);
    // Seconds since 1970, the same unit that shouldUpdateForInfoCode subtracts from the current
    // time.
    entry[dateKey] = PropertyList::dateValue(NSDate::now().timeIntervalSince1970());
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDictionary(key, entry);
    return defaults->synchronize();
}

}  // namespace

Ref<OVInfoCacheUtil> OVInfoCacheUtil::sharedInstance() {
    static const Ref<OVInfoCacheUtil> instance = New<OVInfoCacheUtil>();
    return instance;
}

std::string OVInfoCacheUtil::infoDataKeyForCode(const std::string& code) { return "orvyn-information-" + code; }

std::string OVInfoCacheUtil::messageDataKeyForMessageCode(std::int64_t code, std::int64_t uid) {
    return "orvyn-message-" + std::to_string(code) + "-" + std::to_string(uid);
}

Value OVInfoCacheUtil::getInfoDataWithCode(const std::string& code) const {
    return infoCacheReadEntry(infoDataKeyForCode(code), kInfoDataKey);
}

bool OVInfoCacheUtil::saveInfoData(const Value& data, const std::string& code) {
    return infoCacheWriteEntry(data, infoDataKeyForCode(code), kInfoDataKey, kInfoDateKey);
}

bool OVInfoCacheUtil::shouldUpdateForInfoCode(const std::string& code) const {
    if (code.empty()) return true;
    auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey(infoDataKeyForCode(code));
    if (!entry.is_object() || !entry.contains(kInfoDateKey)) return true;
    auto saved = PropertyList::dateSeconds(entry[kInfoDateKey]);
    if (!saved || !std::isfinite(*saved)) return true;
    // Whole minutes, truncated toward zero: a date in the future stays fresh.
    const double minutes = std::trunc((NSDate::now().timeIntervalSince1970() - *saved) / 60.0);
    // Saved 659 seconds ago gives 10.98, truncated to 10, which is still fresh; 660 seconds gives
    // 11 and is due.
    return minutes > static_cast<double>(kFreshMinutes);
}

Value OVInfoCacheUtil::genFreeHeroDataWithZmOld(const Value& zmOld, const Value& zmNew, const Value& zmVipOld,
                                                const Value& zmVipNew, const Value& update) {
    Value out = Value::object();
    // Pointers to the arguments, so a dictionary is copied just once, when it is stored in the
    // result.
    const std::pair<const char*, const Value*> fields[] = {
        {"heroZmOld", &zmOld}, {"heroZmNew", &zmNew}, {"heroZmVipOld", &zmVipOld}, {"heroZmVipNew", &zmVipNew},
        {"update", &update}};
    for (const auto& [key, value] : fields) {
        if (!value->is_null()) out[key] = *value;
    }
    return out;
}

// The key becomes "orvyn-information-freeHero", so shouldUpdateForInfoCode(kFreeHeroCode) also
// tells the age of these lists.
bool OVInfoCacheUtil::saveFreeHeroData(const Value& data) { return saveInfoData(data, kFreeHeroCode); }

Value OVInfoCacheUtil::getFreeHeroData() const { return getInfoDataWithCode(kFreeHeroCode); }

bool OVInfoCacheUtil::saveMessageData(const Value& data, std::int64_t code, std::int64_t uid) {
    return infoCacheWriteEntry(data, messageDataKeyForMessageCode(code, uid), kMessageDataKey, kMessageDateKey);
}

Value OVInfoCacheUtil::getMessageDataWithCode(std::int64_t code, std::int64_t uid) const {
    return infoCacheReadEntry(messageDataKeyForMessageCode(code, uid), kMessageDataKey);
}
