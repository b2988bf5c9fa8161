#include "news/OVInfoCacheUtil.h"

#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"

Ref<OVInfoCacheUtil> OVInfoCacheUtil::sharedInstance() {
    static const Ref<OVInfoCacheUtil> instance = New<OVInfoCacheUtil>();
    return instance;
}

std::string OVInfoCacheUtil::cacheKeyForCode(const std::string& code) { return "orvyn-information-" + code; }

Value OVInfoCacheUtil::getInfoDataWithCode(const std::string& code) const {
    auto entry = NSUserDefaults::standardUserDefaults()->dictionaryForKey(cacheKeyForCode(code));
    if (!entry.is_object() || !entry.contains(kInfoDataKey)) return nullptr;
    auto bytes = PropertyList::dataBytes(entry[kInfoDataKey]);
    if (!bytes) return nullptr;
    auto object = NSKeyedUnarchiver::unarchiveObjectWithData<ValueObject>(*bytes);
    if (!object || !object->value.is_object()) return nullptr;
    return object->value;
}

bool OVInfoCacheUtil::saveInfoData(const Value& data, const std::string& code) {
    if (!data.is_object()) return false;
    auto archived = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(data));
    if (archived.empty()) return false;
    Value entry = Value::object();
    entry[kInfoDataKey] = PropertyList::dataValue(archived);
    entry[kInfoDateKey] = PropertyList::dateValue(NSDate::now().timeIntervalSince1970());
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setDictionary(cacheKeyForCode(code), entry);
    return defaults->synchronize();
}
