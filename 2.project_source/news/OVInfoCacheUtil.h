#pragma once
// The news cache: the last reply dictionary of each channel code, archived in
// the standard user defaults with the time it was saved. Entries never
// expire; a new save replaces the previous one.
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVInfoCacheUtil : public NSObject {
public:
    static constexpr const char* kInfoDataKey = "infoDataKey";
    static constexpr const char* kInfoDateKey = "infoDateKey";

    static Ref<OVInfoCacheUtil> sharedInstance();

    // The user-defaults key of a channel code's entry.
    static std::string cacheKeyForCode(const std::string& code);

    // The stored dictionary; null when there is none or it cannot be read.
    Value getInfoDataWithCode(const std::string& code) const;
    // Stores a dictionary (anything else is ignored); false when it was not stored.
    bool saveInfoData(const Value& data, const std::string& code);
};
