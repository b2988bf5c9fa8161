#pragma once
// The feed cache: the last reply dictionary of each news-search channel, the
// weekly free-hero lists and the last reply of each message list, archived
// in the standard user defaults with the time they were saved. Every save
// replaces its entry whole; nothing removes entries.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class OVInfoCacheUtil : public NSObject {
public:
    static constexpr const char* kInfoDataKey = "infoDataKey";
    static constexpr const char* kInfoDateKey = "infoDateKey";
    static constexpr const char* kMessageDataKey = "messageDataKey";
    static constexpr const char* kMessageDateKey = "messageDateKey";
    static constexpr const char* kFreeHeroCode = "freeHero";
    // An entry older than this many whole minutes is due for a refresh.
    static constexpr std::int64_t kFreshMinutes = 10;

    static Ref<OVInfoCacheUtil> sharedInstance();

    // "orvyn-information-<code>" and "orvyn-message-<code>-<uid>".
    static std::string infoDataKeyForCode(const std::string& code);
    static std::string messageDataKeyForMessageCode(std::int64_t code, std::int64_t uid);

    // The stored dictionary; null when there is none or it cannot be read.
    Value getInfoDataWithCode(const std::string& code) const;
    // Stores a dictionary; anything else stores nothing and keeps the earlier
    // entry. False when nothing was stored.
    bool saveInfoData(const Value& data, const std::string& code);
    // True for an empty code, a missing or unreadable entry, or one saved
    // more than 10 whole minutes ago.
    bool shouldUpdateForInfoCode(const std::string& code) const;

    // {"heroZmOld", "heroZmNew", "heroZmVipOld", "heroZmVipNew", "update"};
    // a null argument leaves its key out.
    static Value genFreeHeroDataWithZmOld(const Value& zmOld, const Value& zmNew, const Value& zmVipOld,
                                          const Value& zmVipNew, const Value& update);
    bool saveFreeHeroData(const Value& data);
    Value getFreeHeroData() const;

    bool saveMessageData(const Value& data, std::int64_t code, std::int64_t uid);
    Value getMessageDataWithCode(std::int64_t code, std::int64_t uid) const;
};
